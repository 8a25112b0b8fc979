#pragma once

#include "platform/widgets/TableView.h"
#include "storage/Store.h"

#include <QList>

#include <memory>

class ImageView;
class QLabel;
namespace Ui {
class AllReviewsTableViewCell;
}

// One store in the lists of all reviews: its name, two-month review count and average, as a number and as
// five cups. A touched row opens the store's progression and never stays shown as selected.
class AllReviewsTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr int rowHeight = 77;
    static const QString cellIdentifier;

    explicit AllReviewsTableViewCell(QWidget* parent = nullptr);
    ~AllReviewsTableViewCell() override;

    const Store& storeItem() const { return m_storeItem; }
    void setStoreItem(const Store& store);
    // The list type the row was made for (near you, top rated, search).
    int cellType() const { return m_cellType; }
    void setCellType(int cellType) { m_cellType = cellType; }

    void setSelected(bool selected, bool animated) override;

    QLabel* storeTitleLabel() const;
    QLabel* reviewCountLabel() const;
    QLabel* ratingLabel() const;
    const QList<ImageView*>& ratingImages() const { return m_ratingImages; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<Ui::AllReviewsTableViewCell> m_ui;
    QList<ImageView*> m_ratingImages;
    Store m_storeItem;
    int m_cellType = 0;
};
