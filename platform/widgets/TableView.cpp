/*
 * Lays out the rows of one section in a scroll area whose vertical scroll bar is hidden but still
 * holds the offset. reloadData asks for the row count and the heights, and stores the running row
 * tops in m_rowTops. layoutRows then keeps m_visible holding a cell for each row in sight: it
 * fetches new cells from the data source and moves cells that leave sight to m_reusable or deletes
 * them. The selection is kept as an index path, apart from the cells, and each cell gets its
 * selected look when it is placed. Clicks and keys go through rowAt and userSelected, which tells
 * the delegate.
 */
#include "platform/widgets/TableView.h"

#include "platform/widgets/TouchScrolling.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QScroller>

TableViewCell::TableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent)
    , m_reuseIdentifier(reuseIdentifier) {
    // The cell draws its own background, and only when it is selected.
    setAttribute(Qt::WA_StyledBackground, false);
}

// animated is ignored; the look changes at once.
void TableViewCell::setSelected(bool selected, bool) {
    m_selected = selected;
    update();
}

void TableViewCell::paintEvent(QPaintEvent*) {
    if (!m_selected)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xD9, 0xD9, 0xD9));
}

TableView::TableView(QWidget* parent)
    : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // As on the phone, the rows take the whole width; the wheel, the keys and the scroll bar's value scroll.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Although hidden, the vertical bar still holds the range and value that layoutRows reads as
    // the offset.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // Each wheel or arrow step on the bar scrolls by 20.
    verticalScrollBar()->setSingleStep(20);
    TouchScrolling::enable(this);
}

void TableView::reloadData() {
    // Recycled cells go to the reuse queue or are deleted, so the data source can dequeue them for
    // the new rows.
    for (auto it = m_visible.keyBegin(); it != m_visible.keyEnd(); ++it)
        recycle(*it);
    m_visible.clear();
    m_selectedRow.reset();
    // Example: three rows of the default 44 give tops {0, 44, 88, 132}.
    m_rowTops = {0};
    const int rows = numberOfRowsInSection(0);
    for (int row = 0; row < rows; ++row) {
        TableViewDelegate* delegate = m_delegate.get();
        const qreal height = delegate ? delegate->tableViewHeightForRowAtIndexPath(this, {0, row}) : 44;
        m_rowTops.append(m_rowTops.last() + height);
    }
    // With no rows this sets the keyboard's row to -1.
    if (m_currentRow >= rows)
        m_currentRow = rows - 1;
    layoutRows();
}

TableViewCell* TableView::dequeueReusableCellWithIdentifier(const QString& identifier) {
    // Entries whose cell has been destroyed are null; they are dropped until a live one turns up.
    while (m_reusable.contains(identifier)) {
        QPointer<TableViewCell> cell = m_reusable.take(identifier);
        if (!cell)
            continue;
        cell->prepareForReuse();
        return cell;
    }
    return nullptr;
}

int TableView::numberOfRowsInSection(int section) const {
    TableViewDataSource* dataSource = m_dataSource.get();
    // A negative count reads as 0. The const_cast is needed because the data source takes a
    // non-const table.
    return dataSource ? std::max(0, dataSource->tableViewNumberOfRowsInSection(const_cast<TableView*>(this),
                                                                               section))
                      : 0;
}

TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& indexPath) const {
    // Only rows in sight have cells, so every other row gives null.
    return indexPath.section == 0 ? m_visible.value(indexPath.row).data() : nullptr;
}

QList<TableViewCell*> TableView::visibleCells() const {
    QList<int> rows = m_visible.keys();
    // Hash order is arbitrary, so sorting puts the cells in order from top to bottom.
    std::sort(rows.begin(), rows.end());
    QList<TableViewCell*> cells;
    for (int row : rows)
        cells.append(m_visible.value(row));
    return cells;
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath& indexPath) const {
    // A row needs both its own top and the next one, so the last valid row is size - 2.
    if (indexPath.section != 0 || indexPath.row < 0 || indexPath.row + 1 >= m_rowTops.size())
        return {};
    const qreal top = m_rowTops[indexPath.row];
    return QRectF(0, top, contentsRect().width(), m_rowTops[indexPath.row + 1] - top);
}

void TableView::selectRowAtIndexPath(const IndexPath& indexPath, bool animated) {
    // Only one row is selected at a time, so the old row is unpainted first.
    if (m_selectedRow)
        deselectRowAtIndexPath(*m_selectedRow, animated);
    m_selectedRow = indexPath;
    // A row out of sight gets its look when layoutRows makes its cell.
    if (TableViewCell* cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(true, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated) {
    if (m_selectedRow == indexPath)
        m_selectedRow.reset();
    if (TableViewCell* cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(false, animated);
}

void TableView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    layoutRows();
}

// The deltas are ignored: the cells are placed again from the scroll bar's value instead of being
// scrolled.
void TableView::scrollContentsBy(int, int) {
    layoutRows();
}

// Places the rows in sight, asking the data source for the ones that came into sight and putting those that
// left it aside for reuse.
void TableView::layoutRows() {
    const qreal contentHeight = m_rowTops.last();
    // The frame's inside rather than the viewport: a hidden table learns its viewport's size only when shown.
    const QSize visible = contentsRect().size();
    const int viewportHeight = visible.height();
    // Example: ten rows 44 high make 440 of content, so in a view 300 high the range is 0 to 140.
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(contentHeight)) - viewportHeight));
    verticalScrollBar()->setPageStep(viewportHeight);
    const int offset = verticalScrollBar()->value();

    const int rows = int(m_rowTops.size()) - 1;
    QList<int> inSight;
    for (int row = 0; row < rows; ++row) {
        // A row is in sight when it overlaps the band from the offset up to, but not including,
        // offset plus height. With offset 100 in that example, rows 2 to 9 are in sight, since row
        // 9 starts at 396.
        if (m_rowTops[row + 1] > offset && m_rowTops[row] < offset + viewportHeight)
            inSight.append(row);
    }
    const QList<int> shown = m_visible.keys();
    for (int row : shown) {
        if (!inSight.contains(row)) {
            recycle(row);
            m_visible.remove(row);
        }
    }
    TableViewDataSource* dataSource = m_dataSource.get();
    for (int row : inSight) {
        QPointer<TableViewCell> cell = m_visible.value(row);
        if (!cell && dataSource) {
            cell = dataSource->tableViewCellForRowAtIndexPath(this, {0, row});
            // A row the data source leaves empty is asked for again at the next layout.
            if (!cell)
                continue;
            cell->setParent(viewport());
            // A reused cell may still carry another row's look, so its selection is set for this
            // row.
            cell->setSelected(m_selectedRow == IndexPath{0, row}, false);
            m_visible.insert(row, cell);
        }
        if (!cell)
            continue;
        cell->setGeometry(
            QRectF(0, m_rowTops[row] - offset, visible.width(), m_rowTops[row + 1] - m_rowTops[row])
                .toRect());
        cell->show();
    }
}

void TableView::recycle(int row) {
    QPointer<TableViewCell> cell = m_visible.value(row);
    if (!cell)
        return;
    cell->hide();
    // A cell without an identifier can never be dequeued, so it is deleted.
    if (cell->reuseIdentifier().isEmpty())
        cell->deleteLater();
    else
        m_reusable.insert(cell->reuseIdentifier(), cell);
}

std::optional<int> TableView::rowAt(qreal contentY) const {
    // Each row spans its top up to, but not including, the next top, so a point on a boundary
    // belongs to the lower row. Points above the first row or past the content give none.
    for (int row = 0; row + 1 < m_rowTops.size(); ++row) {
        if (contentY >= m_rowTops[row] && contentY < m_rowTops[row + 1])
            return row;
    }
    return std::nullopt;
}

void TableView::mousePressEvent(QMouseEvent* event) {
    // A finger put down on a list still gliding from a flick only stops it, as on a phone.
    const bool stopsAFlick = QScroller::hasScroller(viewport()) &&
                             QScroller::scroller(viewport())->state() == QScroller::Scrolling;
    // Adding the offset turns the press position into content coordinates.
    m_pressedRow = stopsAFlick ? std::nullopt : rowAt(event->position().y() + verticalScrollBar()->value());
    // The offset is kept so that the release can tell whether the list scrolled in between.
    m_pressedOffset = verticalScrollBar()->value();
    event->accept();
}

void TableView::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<int> row = rowAt(event->position().y() + verticalScrollBar()->value());
    // A finger that scrolled the list carried its row along: it stays over that row without choosing it.
    const bool scrolled = verticalScrollBar()->value() != m_pressedOffset;
    // A press that stopped a flick has no row, so its release chooses nothing.
    if (event->button() == Qt::LeftButton && row && row == m_pressedRow && !scrolled)
        userSelected(*row);
    m_pressedRow.reset();
}

void TableView::keyPressEvent(QKeyEvent* event) {
    const int rows = int(m_rowTops.size()) - 1;
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (rows == 0)
            return;
        // Starting from -1, either key lands on row 0; the clamp holds the row at the ends.
        m_currentRow = std::clamp(m_currentRow + (event->key() == Qt::Key_Down ? 1 : -1), 0, rows - 1);
        // Moving with the keys selects the row without telling the delegate; Return does that.
        selectRowAtIndexPath({0, m_currentRow}, false);
        // The view scrolls just enough to show the whole row: it aligns the row's top when the row
        // is above, and its bottom when it is below.
        if (m_rowTops[m_currentRow] < verticalScrollBar()->value())
            verticalScrollBar()->setValue(int(m_rowTops[m_currentRow]));
        else if (m_rowTops[m_currentRow + 1] > verticalScrollBar()->value() + contentsRect().height())
            verticalScrollBar()->setValue(int(std::ceil(m_rowTops[m_currentRow + 1])) -
                                          contentsRect().height());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_currentRow >= 0 && m_currentRow < rows)
            userSelected(m_currentRow);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void TableView::userSelected(int row) {
    // The clicked row also becomes the keyboard's row, so the arrow keys continue from it.
    m_currentRow = row;
    selectRowAtIndexPath({0, row}, false);
    if (TableViewDelegate* delegate = m_delegate.get())
        delegate->tableViewDidSelectRowAtIndexPath(this, {0, row});
}
