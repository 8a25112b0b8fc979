/*
 * Drives the all-reviews screen against a ScreenTestBench whose service the tests give canned
 * answers by request name. A test seeds stores into the database and into the "Ratings" answer,
 * opens the screen, waits for its ratings notification and then feeds it a user position through
 * the map delegate call. The tests check the three segments: nearest stores with map pins at index
 * 0, all stores by two-month average with the map hidden at 1, and search at 2. They also check
 * the location-error notice, the distance ordering and row selection. init and cleanup give each
 * test its own bench.
 */
#include "platform/maps/MapView.h"
#include "platform/widgets/SearchBar.h"
#include "platform/widgets/SegmentedControl.h"
#include "rating/AllReviewsTableViewCell.h"
#include "rating/AllReviewsViewController.h"
#include "rating/ProgressionScreenViewController.h"
#include "rating/StoreCalloutRatingBadge.h"
#include "service/RedireNotifications.h"
#include "service/RedireServer.h"
#include "storage/Database.h"
#include "tests/support/NotificationSpy.h"
#include "tests/support/ScreenTestBench.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QtTest>

#include <memory>

namespace {

// Every distance is measured from this position; seeded stores stand north of it on its longitude.
const LocationCoordinate member{59.9139, 10.7522};

// Store i stands i hundredths of a degree north of the member, so store 1 is the nearest; its average
// grows with i.
Store ratable(int i) {
    Store store;
    // Ids start at 1001, so the nearest store, ratable(1), is 1001, as the selection test expects.
    store.storeID = 1000 + i;
    store.title = QStringLiteral("Korvo Store %1").arg(i);
    store.addressTitle = QStringLiteral("Storgata %1, Oslo").arg(i);
    store.latitude = member.latitude + i * 0.01;
    store.longitude = member.longitude;
    // Store 25 gets 4.5, the highest average, and store 1 gets 2.1; the all-time average and the
    // review count are the same for every store.
    store.av2MonthRating = 2 + i * 0.1;
    store.avRating = 3;
    store.tot2MonthRatings = 4;
    store.isRatable = true;
    return store;
}

// Builds the JSON array the ratings request is answered with: one object per store, holding its
// id, name, both averages and both counts; totRatings is whatever the store holds.
QByteArray ratingsAnswer(const QList<Store>& stores) {
    QJsonArray answer;
    for (const Store& store : stores) {
        answer.append(QJsonObject{{"ShopId", store.storeID},
                                  {"ShopName", store.title},
                                  {"AvRating", store.avRating},
                                  {"Av2MonthRating", store.av2MonthRating},
                                  {"TotRatings", store.totRatings},
                                  {"Tot2MonthRatings", store.tot2MonthRatings}});
    }
    return QJsonDocument(answer).toJson();
}

QStringList titles(const QList<Store>& stores) {
    QStringList result;
    for (const Store& store : stores)
        result.append(store.title);
    return result;
}

} // namespace

class TestAllReviewsViewController : public QObject {
    Q_OBJECT

    // Stores them, and has the service answer the ratings with them.
    void seed(QList<Store> stores) {
        QVERIFY(Database::shared().saveStores(stores));
        QList<Store> answered;
        for (const Store& store : stores) {
            // Untitled or unratable stores are saved but left out of the ratings answer.
            if (store.isRatable && !store.title.isNull())
                answered.append(store);
        }
        m_bench->service().answer(QStringLiteral("Ratings"), ratingsAnswer(answered));
    }
    // Opens the screen and waits for the ratings answer that follows both store-location answers.
    std::unique_ptr<AllReviewsViewController> open() {
        NotificationSpy ratings(RedireRatingsNotification);
        auto screen = std::make_unique<AllReviewsViewController>();
        screen->view()->resize(320, 431);
        // QVERIFY returns from the function it fails in, which must return void, so it sits in a
        // lambda; a failure still fails the test while open goes on to return the screen.
        [&] { QVERIFY(ratings.wait()); }();
        return screen;
    }
    // Sets the map's user location and then calls the delegate method directly, as the map would
    // on an update; it defaults to the member's position.
    void locate(AllReviewsViewController& screen, const LocationCoordinate& where = member) {
        MapView* map = screen.reviewsMapView();
        map->userLocation()->setLocation(where);
        screen.mapViewDidUpdateUserLocation(map, map->userLocation());
    }
    static int storePinsOnMap(const AllReviewsViewController& screen) {
        int pins = 0;
        for (const auto& annotation : screen.reviewsMapView()->annotations())
            pins += std::dynamic_pointer_cast<StoreAnnotation>(annotation) != nullptr;
        return pins;
    }

private slots:
    void init() { m_bench = std::make_unique<ScreenTestBench>(); }
    void cleanup() { m_bench.reset(); }

    void asksForRatingsAtTheSecondLocationAnswer() {
        seed({ratable(1)});
        const auto screen = open();
        QCOMPARE(m_bench->service().requestsFor(QStringLiteral("GetStoreLocations")).size(), 2);
        QCOMPARE(m_bench->service().requestsFor(QStringLiteral("Ratings")).size(), 1);
        NotificationSpy locations(RedireStoreLocationsNotification);
        // Another store-locations notification after opening must not raise a second ratings
        // request; the 50 ms wait gives it the chance to.
        NotificationCenter::defaultCenter().postNotification(RedireStoreLocationsNotification);
        QTest::qWait(50);
        QCOMPARE(m_bench->service().requestsFor(QStringLiteral("Ratings")).size(), 1);
    }

    void nearYouTenOfTwentyFiveTopRatedAll() {
        QList<Store> stores;
        // The stores are seeded farthest first, so a nearest-first order must come from sorting by
        // distance.
        for (int i = 25; i >= 1; --i)
            stores.append(ratable(i));
        seed(stores);
        const auto screen = open();
        locate(*screen);
        QCOMPARE(screen->currentViewType(), 0);
        // Of 25 stores, near you lists ten in rows 77 high, and only those ten get pins.
        QCOMPARE(screen->tableViewNumberOfRowsInSection(screen->reviewsTableView(), 0), 10);
        QCOMPARE(screen->reviewsTableView()->rectForRowAtIndexPath({0, 0}).height(), 77.0);
        QCOMPARE(titles(screen->nearestStores()->mid(0, 2)), (QStringList{"Korvo Store 1", "Korvo Store 2"}));
        QCOMPARE(storePinsOnMap(*screen), 10);
        // The top-rated list may not exist before its segment is chosen; if it does, it holds all
        // 25.
        QVERIFY(!screen->topRatedStores() || screen->topRatedStores()->size() == 25);

        screen->topSegmentedControl()->setSelectedSegmentIndex(1);
        screen->topSegmentedControlValueChanged();
        QCOMPARE(screen->tableViewNumberOfRowsInSection(screen->reviewsTableView(), 0), 25);
        // Store 25 has the top average, 4.5, so it leads, and its row is of cell type 1.
        QCOMPARE(screen->topRatedStores()->first().title, QStringLiteral("Korvo Store 25"));
        QVERIFY(screen->reviewsMapView()->isHidden());
        // With the map hidden, the table fills the whole content view.
        QCOMPARE(screen->reviewsTableView()->geometry(), screen->contentView()->rect());
        const auto* firstRow =
            qobject_cast<AllReviewsTableViewCell*>(screen->reviewsTableView()->cellForRowAtIndexPath({0, 0}));
        QVERIFY(firstRow);
        QCOMPARE(firstRow->storeTitleLabel()->text(), QStringLiteral("Korvo Store 25"));
        QCOMPARE(firstRow->cellType(), 1);
    }

    void aRatingsAnswerSortsAgainAndKeepsOnePinPerStore() {
        QList<Store> stores{ratable(1), ratable(2), ratable(3)};
        seed(stores);
        const auto screen = open();
        locate(*screen);
        screen->topSegmentedControl()->setSelectedSegmentIndex(1);
        screen->topSegmentedControlValueChanged();
        // Before the new answer, store 3 leads at 2.3.
        QCOMPARE(screen->topRatedStores()->first().title, QStringLiteral("Korvo Store 3"));

        // At 4.9, store 1 should lead once this ratings answer is applied.
        stores[0].av2MonthRating = 4.9;
        // Both calls wait for one transfer: they are identical and made while the first is under way.
        m_bench->service().answer(QStringLiteral("Ratings"), ratingsAnswer(stores));
        NotificationSpy ratings(RedireRatingsNotification);
        RedireServer::sharedServer().requestRatings();
        RedireServer::sharedServer().requestRatings();
        QVERIFY(ratings.wait(2));
        QCOMPARE(screen->topRatedStores()->first().title, QStringLiteral("Korvo Store 1"));
        screen->topSegmentedControl()->setSelectedSegmentIndex(0);
        screen->topSegmentedControlValueChanged();
        // Three stores still give three pins after the ratings answer, so the reload adds none
        // twice.
        QCOMPARE(storePinsOnMap(*screen), 3);
    }

    // A store's badge on the map and its row under the map tell one number: the two-month average the rows
    // show, rounded alike, not the all-time one beside it.
    void mapBadgeAgreesWithTheRow_data() {
        QTest::addColumn<double>("twoMonths");
        QTest::addColumn<double>("allTime");
        QTest::newRow("all-time average a tenth lower") << 4.8 << 4.7;
        QTest::newRow("a half-tenth rounds alike") << 4.75 << 4.75;
        // With no reviews in two months the row reads "-", so the badge must too, rather than show
        // the all-time 3,9.
        QTest::newRow("no review in two months") << 0.0 << 3.9;
    }
    void mapBadgeAgreesWithTheRow() {
        QFETCH(double, twoMonths);
        QFETCH(double, allTime);
        Store store = ratable(1);
        store.av2MonthRating = twoMonths;
        store.avRating = allTime;
        // A zero average goes with zero reviews, so that case takes the row's no-review path.
        store.tot2MonthRatings = twoMonths == 0 ? 0 : 12;
        seed({store});
        const auto screen = open();
        locate(*screen);
        const auto* row =
            qobject_cast<AllReviewsTableViewCell*>(screen->reviewsTableView()->cellForRowAtIndexPath({0, 0}));
        QVERIFY(row);
        QCOMPARE(screen->storePins().size(), 1);
        AnnotationView* pin =
            screen->mapViewViewForAnnotation(screen->reviewsMapView(), screen->storePins().first());
        // The badge is the pin view's left callout accessory.
        const auto* badge = qobject_cast<StoreCalloutRatingBadge*>(pin->leftCalloutAccessoryView());
        QVERIFY(badge);
        QCOMPARE(badge->ratingLabel()->text(), row->ratingLabel()->text());
        if (!pin->parent()) // a view of its own, not one the map keeps for reuse
            delete pin;
    }

    void untitledAndUnratableStoresInNoList() {
        Store untitled = ratable(2);
        untitled.title = QString();
        Store unratable = ratable(3);
        unratable.isRatable = false;
        seed({ratable(1), untitled, unratable});
        const auto screen = open();
        // Only the titled, ratable store is listed, though all three are in the database.
        QCOMPARE(titles(screen->allStores()), QStringList{"Korvo Store 1"});
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<bool>("noResultsShown");
        // Search ignores case and matches the address as well as the name.
        QTest::newRow("lower case finds a capitalised address")
            << "storgata 2" << QStringList{"Korvo Store 2"} << false;
        QTest::newRow("name") << "STORE 1" << QStringList{"Korvo Store 1"} << false;
        // Text that matches nothing gives an empty result and shows the notice instead of rows.
        QTest::newRow("no match") << "Bergen" << QStringList{} << true;
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QFETCH(bool, noResultsShown);
        seed({ratable(1), ratable(2)});
        const auto screen = open();
        // The screen is shown so that the isVisible checks on the bar and the notice can pass.
        screen->view()->show();
        screen->topSegmentedControl()->setSelectedSegmentIndex(2);
        screen->topSegmentedControlValueChanged();
        SearchBar* bar = screen->reviewsSearchBar();
        QVERIFY(bar->isVisible());
        bar->setText(text);
        QVERIFY(!screen->searchResults()); // typing does not search
        screen->searchBarSearchButtonClicked(bar);
        QCOMPARE(titles(*screen->searchResults()), found);
        QCOMPARE(screen->tableViewNumberOfRowsInSection(screen->reviewsTableView(), 0), found.size());
        QCOMPARE(screen->reviewsNearYouLabel()->isVisible(), noResultsShown);
        if (noResultsShown) {
            QLabel* notice = screen->reviewsNearYouLabel();
            QCOMPARE(notice->text(), QStringLiteral("Ingen butikker passer søket ditt"));
            // Seen, not hidden under the empty table, and not white on its white rows.
            QCOMPARE(screen->contentView()->childAt(notice->geometry().center()), notice);
            QVERIFY(notice->palette().color(QPalette::WindowText).lightness() < 128);
        }

        // Clearing the text drops the results, hides the notice and empties the table at once.
        bar->setText(QString());
        QVERIFY(!screen->searchResults());
        QVERIFY(!screen->reviewsNearYouLabel()->isVisible());
        QCOMPARE(screen->tableViewNumberOfRowsInSection(screen->reviewsTableView(), 0), 0);
    }

    // A cleared search must stay empty when its tab is left and chosen again, rather than bring
    // back the earlier result.
    void aClearedSearchListsNothingAfterATabSwitch() {
        seed({ratable(1), ratable(2)});
        const auto screen = open();
        screen->view()->show();
        SegmentedControl* tabs = screen->topSegmentedControl();
        tabs->setSelectedSegmentIndex(2);
        screen->topSegmentedControlValueChanged();
        SearchBar* bar = screen->reviewsSearchBar();
        bar->setText(QStringLiteral("Store 1"));
        screen->searchBarSearchButtonClicked(bar);
        bar->setText(QString());

        tabs->setSelectedSegmentIndex(1);
        screen->topSegmentedControlValueChanged();
        tabs->setSelectedSegmentIndex(2);
        screen->topSegmentedControlValueChanged();
        QCOMPARE(screen->tableViewNumberOfRowsInSection(screen->reviewsTableView(), 0), 0);
        QVERIFY(!screen->reviewsNearYouLabel()->isVisible());
    }

    void locationErrorNoticeOnTheTablesCentre() {
        seed({ratable(1)});
        const auto screen = open();
        screen->view()->show();
        // A position at {0,0} followed by a failed locate makes the notice take the table's place.
        screen->reviewsMapView()->userLocation()->setLocation({0, 0});
        screen->mapViewDidFailToLocateUserWithError(screen->reviewsMapView(), Error{{}, 0, {}});
        QLabel* notice = screen->noLocationServiceLabel();
        const TableView* table = screen->reviewsTableView();
        QVERIFY(notice->isVisible());
        QVERIFY(!table->isVisible());
        QCOMPARE(notice->x(), 0);
        // The notice is centred on the table: its top is the table's top plus half the table's
        // height minus half its own, rounded.
        QCOMPARE(notice->y(), qRound(table->y() + table->height() * 0.5 - notice->height() * 0.5));

        screen->topSegmentedControl()->setSelectedSegmentIndex(1);
        screen->topSegmentedControlValueChanged();
        // The notice belongs only to near you; top rated shows the table again.
        QVERIFY(!notice->isVisible());
        QVERIFY(table->isVisible());
    }

    // compareByDistance returns -1, 0 or 1; a store at latitude and longitude 0 has no position
    // and sorts after any store that has one.
    void nearestComparison_data() {
        QTest::addColumn<double>("aLatitude");
        QTest::addColumn<double>("bLatitude");
        QTest::addColumn<int>("order");
        QTest::newRow("nearer first") << 59.92 << 59.95 << -1;
        QTest::newRow("farther after") << 59.95 << 59.92 << 1;
        QTest::newRow("same place equal") << 59.93 << 59.93 << 0;
        QTest::newRow("no position last") << 0.0 << 59.95 << 1;
        QTest::newRow("before no position") << 59.95 << 0.0 << -1;
        QTest::newRow("both without position equal") << 0.0 << 0.0 << 0;
    }
    void nearestComparison() {
        QFETCH(double, aLatitude);
        QFETCH(double, bLatitude);
        QFETCH(int, order);
        Store a, b;
        a.latitude = aLatitude;
        // A missing position sets both coordinates to 0; otherwise the store stands on the
        // member's longitude, so latitude alone sets the distance.
        a.longitude = aLatitude == 0 ? 0 : member.longitude;
        b.latitude = bLatitude;
        b.longitude = bLatitude == 0 ? 0 : member.longitude;
        QCOMPARE(AllReviewsViewController::compareByDistance(a, b, member), order);
    }

    void touchedRowOpensTheProgressionAndIsNotLeftSelected() {
        seed({ratable(1)});
        const auto screen = open();
        screen->view()->show();
        locate(*screen);
        TableView* table = screen->reviewsTableView();
        // Selecting the first row, store 1001, must present its progression screen and leave no
        // row selected.
        screen->tableViewDidSelectRowAtIndexPath(table, {0, 0});
        auto* progression = qobject_cast<ProgressionScreenViewController*>(screen->presentedViewController());
        QVERIFY(progression);
        QCOMPARE(progression->storeItem().storeID, 1001);
        QVERIFY(!table->indexPathForSelectedRow());
        // Dismissed without animation before the screen is released at the end of the test.
        screen->dismissViewControllerAnimated(false);
    }

private:
    // Created fresh in init for each test and released in cleanup.
    std::unique_ptr<ScreenTestBench> m_bench;
};

QTEST_MAIN(TestAllReviewsViewController)
#include "tst_allreviewsviewcontroller.moc"
