/*
 * Builds one review row from its generated form. It shows a store's title and rating through
 * RatingPresentation and paints a separator along the bottom edge.
 */
#include "rating/AllReviewsTableViewCell.h"

#include "rating/RatingPresentation.h"
#include "ui_AllReviewsTableViewCell.h"

#include <QPainter>

const QString AllReviewsTableViewCell::cellIdentifier = QStringLiteral("allReviewsCellIdentifier");

AllReviewsTableViewCell::AllReviewsTableViewCell(QWidget* parent)
    : TableViewCell(cellIdentifier, parent)
    , m_ui(std::make_unique<Ui::AllReviewsTableViewCell>()) {
    m_ui->setupUi(this);
    m_ratingImages = RatingPresentation::cupViewsIn(this);
}

AllReviewsTableViewCell::~AllReviewsTableViewCell() = default;

void AllReviewsTableViewCell::setStoreItem(const Store& store) {
    m_storeItem = store;
    m_ui->storeTitleLabel->setText(store.title);
    RatingPresentation::showStoreRating(store, m_ui->reviewCountLabel, m_ui->ratingLabel, m_ratingImages);
}

void AllReviewsTableViewCell::setSelected(bool, bool animated) {
    // Whatever selection is asked for, the base is told false, so a touched row never keeps the
    // selected look.
    TableViewCell::setSelected(false, animated);
}

QLabel* AllReviewsTableViewCell::storeTitleLabel() const {
    return m_ui->storeTitleLabel;
}

QLabel* AllReviewsTableViewCell::reviewCountLabel() const {
    return m_ui->reviewCountLabel;
}

QLabel* AllReviewsTableViewCell::ratingLabel() const {
    return m_ui->ratingLabel;
}

void AllReviewsTableViewCell::paintEvent(QPaintEvent* event) {
    TableViewCell::paintEvent(event);
    QPainter painter(this);
    // A one-pixel light gray line on the bottom pixel row, starting 12 pixels from the left: in a
    // cell 320 wide it spans x 12 to 319.
    painter.fillRect(QRect(12, height() - 1, width() - 12, 1), QColor(0xDD, 0xDD, 0xDD));
}
