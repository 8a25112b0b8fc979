#pragma once

#include "storage/Store.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class ImageView;
class QLabel;
class QWidget;

// How a store's coffee rating reads wherever it is shown (the review rows, the progression screen, the map's
// badges): the same number, review count and cups everywhere.
namespace RatingPresentation {

// What a rating text picks out (the minutes and cups left, the verdict): a dark amber, readable on the
// screens' white and light grey where the chain's yellow is not.
inline const QColor emphasisColor(0x7A, 0x4F, 0x00);

enum class Cup { Empty, Half, Full };
constexpr int cupCount = 5;

// "%2.1f" with the decimal sign of the interface language: 4.26 reads "4,3" in Norwegian and "4.3" in
// English, 3 reads "3,0" or "3.0".
QString formattedRating(double rating);

// The five cups of an average: full up to its whole part; the next one full above a fraction of 0.75, half
// above 0.25 and below 0.75, and empty at exactly 0.75.
std::array<Cup, cupCount> cups(float rating);

struct ReviewSummary {
    QString reviewCount; // "Ingen vurderinger ennå", "1 vurdering", "12 vurderinger"
    QString rating;      // "-" without reviews
};
// Nothing for a negative count: whatever was shown stays.
std::optional<ReviewSummary> reviewSummary(float rating, qint64 reviewCount);

// The two-month average and count of the store into the labels, and its cups into the cup views.
void showStoreRating(const Store& store, QLabel* reviewCountLabel, QLabel* ratingLabel,
                     const QList<ImageView*>& cupViews);
// The cup views of a layout: its image views tagged 1 to 5, in tag order.
QList<ImageView*> cupViewsIn(QWidget* layoutRoot);

} // namespace RatingPresentation
