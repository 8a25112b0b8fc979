/*
 * Tests the table view's cell recycling, row geometry, mouse and keyboard selection and shrinking
 * on reload, using a 100-row source of 77-pixel rows that counts every cell it has to create. Each
 * test builds a 320x300 table, sets its source (and in two tests also its delegate), and calls
 * reloadData before checking anything.
 */
#include "platform/widgets/TableView.h"

#include <QScrollBar>
#include <QtTest>

namespace {

class Rows : public QObject, public TableViewDataSource, public TableViewDelegate {
public:
    int rows = 100;
    int made = 0;
    QList<int> selected;

    int tableViewNumberOfRowsInSection(TableView*, int) override { return rows; }
    // Asks the table for a reusable "row" cell first, and only on a miss creates one and bumps
    // made, so made counts the cells the table keeps alive rather than the rows shown. The row is
    // stored as a property so tests can read which row a cell displays.
    TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& indexPath) override {
        TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        if (!cell) {
            cell = new TableViewCell(QStringLiteral("row"));
            ++made;
        }
        cell->setProperty("row", indexPath.row);
        return cell;
    }
    qreal tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) override { return 77; }
    void tableViewDidSelectRowAtIndexPath(TableView*, const IndexPath& indexPath) override {
        selected.append(indexPath.row);
    }
};

} // namespace

class TestTableView : public QObject {
    Q_OBJECT

private slots:
    void makesRowsInSightAndReusesThem() {
        Rows rows;
        TableView table;
        table.resize(320, 300);
        table.setDataSource(&rows);
        table.setDelegate(&rows);
        table.reloadData();
        QCOMPARE(table.visibleCells().size(), 4); // 300 / 77, rounded up
        // Scrolling by 77 * 50 puts the top of row 50 exactly at the top of the viewport, so it is
        // the first visible cell and its rect starts at y 3850.
        table.verticalScrollBar()->setValue(77 * 50);
        QCOMPARE(table.visibleCells().first()->property("row").toInt(), 50);
        QCOMPARE(table.rectForRowAtIndexPath({0, 50}), QRectF(0, 77 * 50, 320, 77));
        // At the maximum the last row, 99, is in view.
        table.verticalScrollBar()->setValue(table.verticalScrollBar()->maximum());
        QCOMPARE(table.visibleCells().last()->property("row").toInt(), 99);
        // About four rows fit at once, so six cells at most means the 100 rows were served by
        // reused cells rather than one cell each.
        QVERIFY(rows.made <= 6);
    }

    void clickAndReturnSelectRows() {
        Rows rows;
        TableView table;
        table.resize(320, 300);
        table.setDataSource(&rows);
        table.setDelegate(&rows);
        table.reloadData();
        table.show();
        // y 87 falls inside row 1 (77 to 154), so the click selects row 1; Down then moves to row
        // 2 and Return selects it, giving the delegate 1 then 2.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, QPoint(100, 77 + 10));
        QTest::keyClick(&table, Qt::Key_Down);
        QTest::keyClick(&table, Qt::Key_Return);
        QCOMPARE(rows.selected, (QList<int>{1, 2}));
        QVERIFY(table.cellForRowAtIndexPath({0, 2})->isSelected());
    }

    void reloadWithFewerRowsDropsTheRest() {
        Rows rows;
        TableView table;
        table.resize(320, 300);
        table.setDataSource(&rows);
        table.reloadData();
        // After the second reload only row 0 exists, so asking for row 1 must give null instead of
        // a leftover cell.
        rows.rows = 1;
        table.reloadData();
        QCOMPARE(table.visibleCells().size(), 1);
        QVERIFY(!table.cellForRowAtIndexPath({0, 1}));
    }
};

QTEST_MAIN(TestTableView)
#include "tst_tableview.moc"
