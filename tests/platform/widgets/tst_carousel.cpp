/*
 * Tests Carousel, a scrolling strip of item views in the CoverFlow layout that gets its items from
 * a data source and reports to a delegate. Items plays both roles: it gives a count and a fixed
 * item width, builds or refills views while counting how many it built, and logs index updates and
 * selections. init() resets the data and shows a fresh 320 by 300 carousel before each test, so
 * every test starts at index 0 with ten items. The checks cover scrolling and view reuse, drags
 * and swipes that settle or spring back, taps, wheel and keys, reloading with fewer items, and
 * painting only when something changed.
 */
#include "platform/widgets/Carousel.h"
#include "tests/support/Fingers.h"
#include "tests/support/PaintCounter.h"

#include <QtTest>

namespace {

class Items : public CarouselDataSource, public CarouselDelegate {
public:
    int count = 10;
    int created = 0;
    QList<int> reportedIndexes;
    QList<int> selected;

    int numberOfItemsInCarousel(Carousel*) override { return count; }
    // Refills the view the carousel hands back when there is one and counts only new ones in
    // created; either way the view is stamped with its index so tests can check what it shows.
    QWidget* carouselViewForItemAtIndex(Carousel*, int index, QWidget* reusingView) override {
        QWidget* view = reusingView;
        if (!view) {
            view = new QWidget;
            view->resize(100, 150);
            ++created;
        }
        view->setProperty("index", index);
        return view;
    }
    qreal carouselItemWidth(Carousel*) override { return 120; }
    void carouselDidSelectItemAtIndex(Carousel*, int index) override { selected.append(index); }
    void carouselCurrentItemIndexUpdated(Carousel* carousel) override {
        reportedIndexes.append(carousel->currentItemIndex());
    }
};

} // namespace

class TestCarousel : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // The Items member is reset in place rather than replaced, so the pointers given to the
        // carousel below keep pointing at it.
        m_items = Items();
        m_carousel = std::make_unique<Carousel>();
        m_carousel->resize(320, 300);
        m_carousel->setType(Carousel::Type::CoverFlow);
        m_carousel->setDelegate(&m_items);
        m_carousel->setDataSource(&m_items);
        m_carousel->show();
        // Waits until the window is on screen so geometry and painting are real before the test
        // begins.
        QVERIFY(QTest::qWaitForWindowExposed(m_carousel.get()));
    }

    void scrollingReportsEveryNewIndexAndReusesViews() {
        QCOMPARE(m_carousel->currentItemIndex(), 0);
        for (int index = 1; index < 10; ++index)
            m_carousel->scrollToItemAtIndex(index, false);
        // The list starts with 0, reported while the carousel was set up, and each scroll then
        // adds one entry.
        QCOMPARE(m_items.reportedIndexes, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        // At the last item only 8 and 9 are visible; with at most four views built for ten items,
        // views leaving sight must be reused.
        QCOMPARE(m_carousel->indexesForVisibleItems(), QList<int>({8, 9}));
        QVERIFY2(m_items.created <= 4, qPrintable(QString::number(m_items.created)));
        // Every view in sight shows the item it stands for.
        for (int index : m_carousel->indexesForVisibleItems())
            QCOMPARE(m_carousel->itemViewAtIndex(index)->property("index").toInt(), index);
    }

    void aDragComesToRestOnAnItem() {
        const QPoint centre = m_carousel->rect().center();
        QTest::mousePress(m_carousel.get(), Qt::LeftButton, {}, centre);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(m_carousel.get(), centre - QPoint(step * 8, 0), 20);
        QTest::qWait(150); // held still: no momentum
        QTest::mouseRelease(m_carousel.get(), Qt::LeftButton, {}, centre - QPoint(80, 0));
        QTRY_VERIFY(!m_carousel->isScrolling());
        // An 80-pixel drag is two thirds of a 120-pixel item, and the strip settles on item 1;
        // scrollOffset counts in items, so it is exactly 1.0.
        QCOMPARE(m_carousel->scrollOffset(), 1.0);
        QCOMPARE(m_carousel->currentItemIndex(), 1);
        // The centred item is live at rest.
        QVERIFY(m_carousel->itemViewAtIndex(1)->isVisible());
    }

    void aDragPastTheEndSpringsBack() {
        const QPoint centre = m_carousel->rect().center();
        QTest::mousePress(m_carousel.get(), Qt::LeftButton, {}, centre);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(m_carousel.get(), centre + QPoint(step * 30, 0), 20);
        // Dragged right from the first item, ten steps of 30 pixels, the offset goes below zero
        // but stays short of bounceDistance(), so overscroll is held back rather than followed.
        QVERIFY(m_carousel->scrollOffset() < 0);
        QVERIFY(m_carousel->scrollOffset() > -m_carousel->bounceDistance());
        QTest::mouseRelease(m_carousel.get(), Qt::LeftButton, {}, centre + QPoint(300, 0));
        QTRY_VERIFY(!m_carousel->isScrolling());
        // On release it springs back to rest exactly on the first item.
        QCOMPARE(m_carousel->scrollOffset(), 0.0);
    }

    void tappingASideItemSelectsAndCentresIt() {
        m_carousel->scrollToItemAtIndex(3, false);
        const QPoint right = m_carousel->rect().center() + QPoint(80, 0);
        // Centred on item 3, the point 80 pixels right of centre falls on item 4.
        QCOMPARE(m_carousel->indexOfItemAt(right), 4);
        QTest::mouseClick(m_carousel.get(), Qt::LeftButton, {}, right);
        // The selection is reported at once, while centring the tapped item takes time, hence
        // QTRY.
        QCOMPARE(m_items.selected, QList<int>{4});
        QTRY_COMPARE(m_carousel->currentItemIndex(), 4);
        // Tapping the centred item selects it again.
        QTest::mouseClick(m_carousel.get(), Qt::LeftButton, {}, m_carousel->rect().center());
        QCOMPARE(m_items.selected, QList<int>({4, 4}));
    }

    void aSwipeMovesTheCarouselAndSettlesOnAnItem_data() {
        QTest::addColumn<int>("startIndex");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("lowestIndex");
        QTest::addColumn<int>("highestIndex");
        // Columns give the starting item, the swipe's horizontal distance and the range of indexes
        // the carousel may settle in.
        QTest::newRow("to the left: on to later items") << 3 << -150 << 4 << 9;
        QTest::newRow("to the right: back to earlier items") << 3 << 150 << 0 << 2;
        QTest::newRow("past the start: springs back") << 0 << 150 << 0 << 0;
    }
    void aSwipeMovesTheCarouselAndSettlesOnAnItem() {
        QFETCH(int, startIndex);
        QFETCH(int, dx);
        QFETCH(int, lowestIndex);
        QFETCH(int, highestIndex);
        m_carousel->scrollToItemAtIndex(startIndex, false);
        const QPoint centre = m_carousel->rect().center();
        Fingers::swipe(m_carousel.get(), centre, centre + QPoint(dx, 0));
        QTRY_VERIFY(!m_carousel->isScrolling());
        QVERIFY2(m_carousel->currentItemIndex() >= lowestIndex &&
                     m_carousel->currentItemIndex() <= highestIndex,
                 qPrintable(QString::number(m_carousel->currentItemIndex())));
        // At rest the offset equals the current index exactly, never a point between two items.
        QCOMPARE(m_carousel->scrollOffset(), qreal(m_carousel->currentItemIndex()));
        // A swipe, unlike a tap, selects nothing.
        QVERIFY(m_items.selected.isEmpty());
    }

    void aTapOnASideItemSelectsIt() {
        m_carousel->scrollToItemAtIndex(3, false);
        Fingers::tap(m_carousel.get(), m_carousel->rect().center() + QPoint(80, 0));
        QCOMPARE(m_items.selected, QList<int>{4});
        QTRY_COMPARE(m_carousel->currentItemIndex(), 4);
    }

    void wheelAndKeysStepOneItem() {
        // An angle delta of -120, one standard wheel notch, moves one item on, as does one Right
        // key press.
        QWheelEvent wheel(QPointF(160, 150), m_carousel->mapToGlobal(QPointF(160, 150)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_carousel.get(), &wheel);
        QTRY_COMPARE(m_carousel->currentItemIndex(), 1);
        QTest::keyClick(m_carousel.get(), Qt::Key_Right);
        QTRY_COMPARE(m_carousel->currentItemIndex(), 2);
        QTRY_VERIFY(!m_carousel->isScrolling());
        QCOMPARE(m_carousel->scrollOffset(), 2.0);
        // Enter and Space tap the centred item.
        QTest::keyClick(m_carousel.get(), Qt::Key_Return);
        QTest::keyClick(m_carousel.get(), Qt::Key_Space);
        QCOMPARE(m_items.selected, QList<int>({2, 2}));
    }

    void reloadKeepsTheIndexInsideTheList() {
        // From the last item, reloading with four items pulls the index back to 3 and reports it;
        // with no items the index becomes -1 and nothing is visible.
        m_carousel->scrollToItemAtIndex(9, false);
        m_items.count = 4;
        m_carousel->reloadData();
        QCOMPARE(m_carousel->currentItemIndex(), 3);
        QCOMPARE(m_items.reportedIndexes.last(), 3);
        m_items.count = 0;
        m_carousel->reloadData();
        QCOMPARE(m_carousel->currentItemIndex(), -1);
        QVERIFY(m_carousel->indexesForVisibleItems().isEmpty());
    }

    void atRestNothingIsPainted() {
        m_carousel->scrollToItemAtIndex(3, true);
        QTRY_VERIFY(!m_carousel->isScrolling());
        QTest::qWait(100); // the frame that shows where the move ended
        // Counting starts only now; a carousel at rest must not keep repainting.
        const PaintCounter paints(m_carousel.get());
        QTest::qWait(1000);
        QCOMPARE(paints.count(), 0);
    }

    void aSideItemThatSaysItChangedIsDrawnAfresh() {
        const QPoint onSideItem = m_carousel->rect().center() + QPoint(80, 0);
        QCOMPARE(m_carousel->indexOfItemAt(onSideItem), 1);
        // Grabs the whole carousel and reads the pixel over the side item.
        const auto colourAt = [&] { return m_carousel->grab().toImage().pixelColor(onSideItem); };
        const QColor before = colourAt();
        QWidget* side = m_carousel->itemViewAtIndex(1);
        // A red child covering the side view changes what that view would paint, without telling
        // the carousel.
        auto* patch = new QWidget(side);
        patch->setGeometry(side->rect());
        QPalette red;
        red.setColor(QPalette::Window, Qt::red);
        patch->setPalette(red);
        patch->setAutoFillBackground(true);
        QCOMPARE(colourAt(), before); // the side item is drawn from the picture taken of it before

        const PaintCounter paints(m_carousel.get());
        // Told of a change in a child of the item view, the carousel must paint once more, now
        // showing the red.
        m_carousel->itemViewChanged(patch);
        QTRY_COMPARE(paints.count(), 1);
        const QColor after = colourAt();
        QVERIFY2(after.red() > 200 && after.green() < 60 && after.blue() < 60, qPrintable(after.name()));
    }

private:
    // Lives as long as the test object; the carousel keeps pointers to it as data source and
    // delegate.
    Items m_items;
    std::unique_ptr<Carousel> m_carousel;
};

QTEST_MAIN(TestCarousel)
#include "tst_carousel.moc"
