/*
 * Drives a table view and a scrolling text with touch gestures from Fingers, checking that a swipe
 * scrolls on with momentum without selecting anything, that a tap selects a row without scrolling,
 * and that a tap on a button inside the text clicks it exactly once. init builds a fresh 320x400
 * window with a margin-free vertical layout before every test, and cleanup destroys it. list() and
 * text() put their content into that layout, and showWindow must come after them so the content is
 * laid out when the window is shown and exposed. The Rows source is a member shared by all tests,
 * so its selection is cleared in init.
 */
#include "platform/widgets/TableView.h"
#include "platform/widgets/TouchScrolling.h"
#include "tests/support/Fingers.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// A hundred 60-pixel rows give 6000 pixels of content in a 400-pixel window, leaving room to
// scroll; cells carry no row data because only taps and scrolling are checked.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    QList<int> selected;

    int tableViewNumberOfRowsInSection(TableView*, int) override { return 100; }
    TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath&) override {
        TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        return cell ? cell : new TableViewCell(QStringLiteral("row"));
    }
    qreal tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) override { return 60; }
    void tableViewDidSelectRowAtIndexPath(TableView*, const IndexPath& indexPath) override {
        selected.append(indexPath.row);
    }
};

// Chooses which scrolling area the data-driven flick test runs on.
enum class Content { List, Text };

} // namespace

// Lists and texts under a finger on a touch screen: no mouse event is sent by the test.
class TestTouchScrolling : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_rows.selected.clear();
        m_window = std::make_unique<QWidget>();
        m_window->resize(320, 400);
        auto* layout = new QVBoxLayout(m_window.get());
        // Without margins the added area fills the whole window.
        layout->setContentsMargins(0, 0, 0, 0);
    }
    void cleanup() { m_window.reset(); }

    void aFlickScrollsOnWithMomentum_data() {
        QTest::addColumn<Content>("content");
        QTest::newRow("list") << Content::List;
        QTest::newRow("text") << Content::Text;
    }
    void aFlickScrollsOnWithMomentum() {
        QFETCH(Content, content);
        QAbstractScrollArea* area =
            content == Content::List ? static_cast<QAbstractScrollArea*>(list()) : text();
        showWindow();
        // Moving the finger up from y 300 to y 150 drags the content up, so the scroll value
        // rises.
        Fingers::swipe(area->viewport(), {160, 300}, {160, 150});
        // Momentum is judged as movement beyond this value, after the finger is lifted.
        const int atRelease = area->verticalScrollBar()->value();
        QVERIFY2(atRelease > 0, "the content did not follow the finger");
        // QTRY polls, giving the flick time to carry the content at least 50 pixels further on its
        // own.
        QTRY_VERIFY2(area->verticalScrollBar()->value() > atRelease + 50, "no momentum after the flick");
        // A swipe that starts on a row must not count as a tap on it.
        QVERIFY(m_rows.selected.isEmpty());
    }

    void aTapSelectsARow() {
        TableView* table = list();
        showWindow();
        // y 70 lies in row 1 (60 to 120), so the tap selects row 1, and the scroll value staying
        // at 0 shows the tap did not move the content.
        Fingers::tap(table->viewport(), {100, 60 + 10});
        QTRY_COMPARE(m_rows.selected, QList<int>{1});
        QCOMPARE(table->verticalScrollBar()->value(), 0);
    }

    void aTapPressesAButtonInsideAScrollingText() {
        QScrollArea* area = text();
        // The button is added after text() has already set up touch scrolling for the window.
        auto* button = new QPushButton(QStringLiteral("Les mer"));
        area->widget()->layout()->addWidget(button);
        showWindow();
        QSignalSpy clicked(button, &QPushButton::clicked);
        // Scrolls the button into the viewport so the tap lands on it.
        area->ensureWidgetVisible(button);
        Fingers::tap(button, button->rect().center());
        QTRY_COMPARE(clicked.size(), 1);
        // Waits after the first click to catch a second, delayed click from the same tap.
        QTest::qWait(100);
        QCOMPARE(clicked.size(), 1);
    }

private:
    // The table is parented to the window and gets its source and delegate before reloadData, so
    // it has rows before it joins the layout.
    TableView* list() {
        auto* table = new TableView(m_window.get());
        table->setDataSource(&m_rows);
        table->setDelegate(&m_rows);
        table->reloadData();
        m_window->layout()->addWidget(table);
        return table;
    }
    // A screen's scrolling text, made touch-scrollable as every screen's view is once loaded.
    QScrollArea* text() {
        auto* area = new QScrollArea(m_window.get());
        area->setWidgetResizable(true);
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        // Forty labels make the content taller than the 400-pixel window so there is something to
        // scroll.
        for (int paragraph = 0; paragraph < 40; ++paragraph)
            layout->addWidget(
                new QLabel(QStringLiteral("Avsnitt %1 av personvernerklæringen").arg(paragraph)));
        area->setWidget(content);
        m_window->layout()->addWidget(area);
        // Runs on the whole window only after the area has been added to it.
        TouchScrolling::enableWithin(m_window.get());
        return area;
    }
    void showWindow() {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    Rows m_rows;
    // Resetting it in cleanup deletes the window and every area and button parented under it.
    std::unique_ptr<QWidget> m_window;
};

QTEST_MAIN(TestTouchScrolling)
#include "tst_touchscrolling.moc"
