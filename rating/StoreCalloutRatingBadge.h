#pragma once

#include <QWidget>

#include <memory>

class QLabel;
namespace Ui {
class StoreCalloutRatingBadge;
}

// The small badge beside a store's name in a map pin's callout: the store's all-time average, "-" before
// its first review.
class StoreCalloutRatingBadge : public QWidget {
    Q_OBJECT
public:
    explicit StoreCalloutRatingBadge(QWidget* parent = nullptr);
    ~StoreCalloutRatingBadge() override;

    float rating() const { return m_rating; }
    void setRating(float rating);
    QLabel* ratingLabel() const;

private:
    std::unique_ptr<Ui::StoreCalloutRatingBadge> m_ui;
    float m_rating = 0;
};
