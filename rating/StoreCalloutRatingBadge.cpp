/*
 * A fixed-size badge built from a designer form that shows one rating as localized text, or a dash
 * while the rating is zero.
 */
#include "rating/StoreCalloutRatingBadge.h"

#include "rating/RatingPresentation.h"
#include "ui_StoreCalloutRatingBadge.h"

StoreCalloutRatingBadge::StoreCalloutRatingBadge(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::StoreCalloutRatingBadge>()) {
    m_ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    // Freezes the size the form gave, so longer text cannot grow the badge.
    setFixedSize(size());
    // A new badge shows the dash before any rating arrives.
    setRating(0);
}

StoreCalloutRatingBadge::~StoreCalloutRatingBadge() = default;

void StoreCalloutRatingBadge::setRating(float rating) {
    m_rating = rating;
    m_ui->ratingLabel->setText(rating == 0 ? QStringLiteral("-")
                                           : RatingPresentation::formattedRating(rating));
}

QLabel* StoreCalloutRatingBadge::ratingLabel() const {
    return m_ui->ratingLabel;
}
