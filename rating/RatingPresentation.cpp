/*
 * Turns a store's rating into what the screens show: a formatted average, a review count phrase
 * and the states of five cups, and pushes them into labels and image views. showStoreRating ties
 * the pieces together: reviewSummary supplies both label texts, cups picks each cup's state, and
 * cupViewsIn returns the views in tag order, so the view at index i shows cup i + 1. The three cup
 * picture names are among the files the picture drawing tool writes.
 */
#include "rating/RatingPresentation.h"

#include "platform/core/InterfaceLanguage.h"
#include "platform/core/StringTable.h"
#include "platform/widgets/ImageView.h"

#include <QLabel>

#include <cmath>

namespace RatingPresentation {

namespace {
// Every cup view gets one of these three as its image, and the full picture also as its
// highlighted image.
const QString emptyCupPicture = QStringLiteral("givePointsTabBar.png");
const QString fullCupPicture = QStringLiteral("givePointsTabBarHighlighted.png");
const QString halfCupPicture = QStringLiteral("halfRate.png");
} // namespace

QString formattedRating(double rating) {
    // %2.1f rounds to one decimal first, so 4.26 becomes "4.3", and only then is the point swapped
    // for the locale's decimal sign.
    return QString::asprintf("%2.1f", rating).replace(QLatin1Char('.'), interfaceLocale().decimalPoint());
}

std::array<Cup, cupCount> cups(float rating) {
    std::array<Cup, cupCount> result;
    // whole counts the full cups: for 3.6 it is 3, so tags 1 to 3 are full and the rest start
    // empty.
    const float whole = std::trunc(std::fabs(rating));
    for (int tag = 1; tag <= cupCount; ++tag)
        result[size_t(tag - 1)] = tag <= whole ? Cup::Full : Cup::Empty;
    // For 3.6 the fraction is about 0.6, between 0.25 and 0.75, so the fourth cup turns half; 3.8
    // would make it full, 3.2 leaves it empty.
    const float fraction = rating - whole;
    // An average above 5.25 would need a sixth cup: there is none to change.
    if (fraction > 0.25f && whole < cupCount) {
        // whole doubles as the array index of the first cup past the full ones.
        if (fraction > 0.75f)
            result[size_t(whole)] = Cup::Full;
        else if (fraction < 0.75f)
            result[size_t(whole)] = Cup::Half;
    }
    return result;
}

std::optional<ReviewSummary> reviewSummary(float rating, qint64 reviewCount) {
    if (reviewCount < 0)
        return std::nullopt;
    // A zero count shows the no-review text and a dash, whatever the average says.
    if (reviewCount == 0)
        return ReviewSummary{localizedString(QStringLiteral("common.review.none")), QStringLiteral("-")};
    // Only a count of exactly one takes the singular key; 12 reviews at 4.26 give "12" plus the
    // plural noun, and "4.3".
    const QString noun = localizedString(reviewCount == 1 ? QStringLiteral("common.review.singular")
                                                          : QStringLiteral("common.review.plural"));
    return ReviewSummary{QStringLiteral("%1 %2").arg(reviewCount).arg(noun), formattedRating(rating)};
}

void showStoreRating(const Store& store, QLabel* reviewCountLabel, QLabel* ratingLabel,
                     const QList<ImageView*>& cupViews) {
    // Narrowed to float once, so both labels and cups read the same value.
    const float rating = float(store.av2MonthRating);
    // Without a summary both labels keep their old text, yet the cups below are still redrawn.
    if (const std::optional<ReviewSummary> summary = reviewSummary(rating, store.tot2MonthRatings)) {
        reviewCountLabel->setText(summary->reviewCount);
        ratingLabel->setText(summary->rating);
    }
    const std::array<Cup, cupCount> shown = cups(rating);
    // A list shorter than five, or longer, is tolerated: only indices both sides have are set.
    for (int i = 0; i < cupViews.size() && i < cupCount; ++i) {
        ImageView* view = cupViews[i];
        const Cup cup = shown[size_t(i)];
        view->setImage(imageNamed(cup == Cup::Half   ? halfCupPicture
                                  : cup == Cup::Full ? fullCupPicture
                                                     : emptyCupPicture));
        view->setHighlightedImage(imageNamed(fullCupPicture));
        // Only full cups are highlighted, so half and empty views keep showing their own picture.
        view->setHighlighted(cup == Cup::Full);
    }
}

QList<ImageView*> cupViewsIn(QWidget* layoutRoot) {
    QList<ImageView*> views;
    // findChildren searches all descendants; a view without a tag reads 0 and is skipped.
    for (ImageView* view : layoutRoot->findChildren<ImageView*>()) {
        const int tag = view->property("tag").toInt();
        if (tag >= 1 && tag <= cupCount)
            views.append(view);
    }
    // Sorting puts tag 1 at index 0, matching the cups array; views with equal tags end in no set
    // order.
    std::sort(views.begin(), views.end(), [](const ImageView* a, const ImageView* b) {
        return a->property("tag").toInt() < b->property("tag").toInt();
    });
    return views;
}

} // namespace RatingPresentation
