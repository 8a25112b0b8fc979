/*
 * Tests the progression screen of one store. Each test gets a fresh ScreenTestBench from init(),
 * and cleanup() drops it; the request tests program its simulated service before opening the
 * screen. open() sets the sample store on a new screen and makes its view exist. The tests then
 * read labels, cup images, the graph and the activity indicator through the screen's accessors.
 * Weekly statistics reach the graph in one of two ways: saved up front with storeWeeks, or
 * answered by the service.
 */
#include "platform/widgets/ActivityIndicator.h"
#include "platform/widgets/ImageView.h"
#include "rating/ProgressionGraphView.h"
#include "rating/ProgressionScreenViewController.h"
#include "storage/Database.h"
#include "tests/support/LabelsShowing.h"
#include "tests/support/ScreenTestBench.h"

#include <QAbstractButton>
#include <QLabel>
#include <QtTest>

#include <memory>

namespace {

// Store 42 is the id that the graph and request tests save weeks for and expect to find in the
// request path.
Store majorstuen() {
    Store store;
    store.storeID = 42;
    store.title = QStringLiteral("Korvo Store Majorstuen");
    // The first test expects 3.6 to read as "3,6", with three highlighted cups and the half-cup
    // picture on the fourth; a single rating picks the singular "1 vurdering".
    store.av2MonthRating = 3.6;
    store.tot2MonthRatings = 1;
    return store;
}

// Saves one StoreStats row per (week, average) pair for the given store. A failed save fails the
// test, but QVERIFY returns only from this helper, so the caller keeps running.
void storeWeeks(qint64 storeID, const QList<std::pair<int, double>>& weeks) {
    QList<StoreStats> stats;
    for (const auto& [week, average] : weeks)
        stats.append(StoreStats{0, storeID, week, average, 3});
    QVERIFY(Database::shared().saveStoreStats(stats));
}

} // namespace

class TestProgressionScreenViewController : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgressionScreenViewController> open(const Store& store = majorstuen()) {
        auto screen = std::make_unique<ProgressionScreenViewController>();
        screen->setStoreItem(store);
        // Asking for the view makes it exist, so the accessors the tests call next have something
        // to return.
        screen->view();
        return screen;
    }

private slots:
    // A fresh bench per test keeps answers programmed by one test from reaching the next.
    void init() { m_bench = std::make_unique<ScreenTestBench>(); }
    void cleanup() { m_bench.reset(); }

    void showsTheStoreBeforeAnyStatistics() {
        const auto screen = open();
        QCOMPARE(screen->topBarTitleLabel()->text(), QStringLiteral("Korvo Store Majorstuen"));
        QCOMPARE(screen->storeTitleLabel()->text(), QStringLiteral("Korvo Store Majorstuen"));
        QCOMPARE(screen->reviewCountLabel()->text(), QStringLiteral("1 vurdering"));
        QCOMPARE(screen->ratingLabel()->text(), QStringLiteral("3,6"));
        QList<bool> full;
        for (const ImageView* cup : screen->ratingImages())
            full.append(cup->isHighlighted());
        QCOMPARE(full, (QList<bool>{true, true, true, false, false}));
        QCOMPARE(screen->ratingImages()[3]->image().toImage(),
                 imageNamed(QStringLiteral("halfRate.png")).toImage());
        // Before any statistics arrive, the graph is empty and the indicator still runs.
        QVERIFY(screen->graphView()->ratingsList().isEmpty());
        QVERIFY(screen->activityIndicator()->isAnimating());
        QVERIFY(!screen->progressionTitleLabel()->text().isEmpty());
    }

    void theStoreNameIsShownAsWritten() {
        Store marked = majorstuen();
        // The markup must reach both title labels unchanged rather than being rendered.
        marked.title = QStringLiteral("Bø <b>Torg</b>");
        const auto screen = open(marked);
        QCOMPARE(labelsShowing(marked.title, screen->view()),
                 (QStringList{"storeTitleLabel: as written", "topBarTitleLabel: as written"}));
    }

    void graphTakesTheEightNewestWeeks_data() {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QList<int>>("shown"); // newest first
        QTest::newRow("three weeks") << QList<int>{10, 11, 12} << QList<int>{12, 11, 10};
        // Twelve stored weeks show only the eight newest, from 12 down to 5.
        QTest::newRow("twelve weeks")
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12} << QList<int>{12, 11, 10, 9, 8, 7, 6, 5};
        // Weeks 8 and 10 give two neighbouring points, and no entry is made for week 9.
        QTest::newRow("a week without statistics leaves no gap") << QList<int>{8, 10} << QList<int>{10, 8};
    }
    void graphTakesTheEightNewestWeeks() {
        QFETCH(QList<int>, stored);
        QFETCH(QList<int>, shown);
        QList<std::pair<int, double>> weeks;
        // Each average is derived from its week, so each point names its week: week 12 gives 3.0.
        for (int week : stored)
            weeks.append({week, week / 4.0});
        storeWeeks(42, weeks);
        // Week 13 of store 43 is newer than any week of store 42, so it would show first if the
        // screen did not keep to its own store.
        storeWeeks(43, {{13, 5.0}}); // another store's week
        const auto screen = open();
        QList<double> expected;
        for (int week : shown)
            expected.append(week / 4.0);
        QCOMPARE(screen->graphView()->ratingsList(), expected);
        // The week numbers must follow the same newest-first order as the averages.
        QCOMPARE(screen->graphView()->weekNumbers(), shown);
    }

    void asksForTheStoresWeeksAndReloadsOnAnyAnswer() {
        // The answer is programmed before open(), so the screen's first request finds it.
        m_bench->service().answer(
            QStringLiteral("StoreStats"),
            R"({"ShopId": 42, "WeekRatings": [{"WeekNr": 20, "AvgRating": 4.5, "Count": 6}]})");
        const auto screen = open();
        QVERIFY(m_bench->service().waitForRequests(QStringLiteral("StoreStats"), 1));
        // The request's path must hold the store id 42.
        QVERIFY(
            m_bench->service().requestsFor(QStringLiteral("StoreStats")).first().url.path().contains("/42/"));
        QTRY_VERIFY(!screen->activityIndicator()->isAnimating());
        QCOMPARE(screen->graphView()->ratingsList(), QList<double>{4.5});
    }

    void failedRequestStopsTheIndicator() {
        // An empty body with status 500 must still stop the indicator.
        m_bench->service().answer(QStringLiteral("StoreStats"), "", 500);
        const auto screen = open();
        QTRY_VERIFY(!screen->activityIndicator()->isAnimating());
    }

    void closeButtonDismisses() {
        ViewController presenter;
        auto* screen = new ProgressionScreenViewController;
        screen->setStoreItem(majorstuen());
        // The presenter's view is shown so the presentation can take place; the test waits for the
        // transition to end before checking.
        presenter.view()->show();
        presenter.presentViewController(screen, false);
        QTRY_VERIFY(!presenter.isTransitioning());
        QCOMPARE(presenter.presentedViewController(), screen);
        screen->topBarCloseButton()->click();
        // The close button leads to a dismissal, which the test waits for.
        QTRY_VERIFY(!presenter.presentedViewController());
    }

private:
    std::unique_ptr<ScreenTestBench> m_bench;
};

QTEST_MAIN(TestProgressionScreenViewController)
#include "tst_progressionscreenviewcontroller.moc"
