#pragma once

#include "platform/core/WeakDelegate.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QMultiHash>
#include <QPointer>
#include <QWidget>

#include <optional>

class TableView;

// A row's place in a table. The tables of this app have one section.
struct IndexPath {
    int section = 0;
    int row = 0;

    bool operator==(const IndexPath&) const = default;
};

// One row of a table. A row that scrolls out of sight waits under its reuse identifier until the table
// hands it out again for another row.
class TableViewCell : public QWidget {
    Q_OBJECT
public:
    explicit TableViewCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    void setReuseIdentifier(const QString& identifier) { m_reuseIdentifier = identifier; }

    bool isSelected() const { return m_selected; }
    // Shows the row as selected (a gray background) or not.
    virtual void setSelected(bool selected, bool animated);
    // Called by the table before the row is handed out again.
    virtual void prepareForReuse() {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_reuseIdentifier;
    bool m_selected = false;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int tableViewNumberOfRowsInSection(TableView* tableView, int section) = 0;
    // A reused row (dequeueReusableCellWithIdentifier) or a new one; the table takes ownership.
    virtual TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView,
                                                          const IndexPath& indexPath) = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
        Q_UNUSED(tableView);
        Q_UNUSED(indexPath);
        return 44;
    }
    virtual void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
        Q_UNUSED(tableView);
        Q_UNUSED(indexPath);
    }
};

// The phone's table: a scrolling column of rows that its data source makes, only for the rows in sight,
// reusing the rows that left it. A click on a row, or Return on the current row (the arrow keys move it),
// selects the row and tells the delegate.
class TableView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TableView(QWidget* parent = nullptr);

    TableViewDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }
    TableViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(TableViewDelegate* delegate) { m_delegate = delegate; }

    // Asks the data source again for the number of rows and the rows in sight.
    void reloadData();
    // A row waiting for reuse under the identifier, or null when there is none.
    TableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier);

    int numberOfRowsInSection(int section) const;
    // The row shown for the index path while it is in sight, else null.
    TableViewCell* cellForRowAtIndexPath(const IndexPath& indexPath) const;
    QList<TableViewCell*> visibleCells() const;
    // In the table's content, whose top is the first row's.
    QRectF rectForRowAtIndexPath(const IndexPath& indexPath) const;

    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selectedRow; }
    void selectRowAtIndexPath(const IndexPath& indexPath, bool animated);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layoutRows();
    void recycle(int row);
    std::optional<int> rowAt(qreal contentY) const;
    void userSelected(int row);

    WeakDelegate<TableViewDataSource> m_dataSource;
    WeakDelegate<TableViewDelegate> m_delegate;
    QList<qreal> m_rowTops; // one more than rows: the last is the content's height
    QHash<int, QPointer<TableViewCell>> m_visible;
    QMultiHash<QString, QPointer<TableViewCell>> m_reusable;
    std::optional<IndexPath> m_selectedRow;
    int m_currentRow = -1; // the keyboard's row
    std::optional<int> m_pressedRow;
    int m_pressedOffset = 0;
};
