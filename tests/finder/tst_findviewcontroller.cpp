/*
 * Tests the store-finder screen against a ScreenTestBench, which supplies a scripted SOAP service
 * and a delegate holding the position and connection state. Stores come in two ways: as queued XML
 * answers to GetStoreLocations, or as store-location notifications posted straight to the screen.
 * Answers of type BRENNOR fill the partner list, and any other type fills the chain list. The
 * selected segment decides which list reaches the map. Further tests cover the location permission
 * paths, the call button and callouts, pin reuse, and the notice shown for failures.
 */
#include "finder/FindViewController.h"
#include "platform/core/Configuration.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/StringTable.h"
#include "platform/maps/CalloutView.h"
#include "platform/maps/LocationServices.h"
#include "platform/widgets/ActivityIndicator.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ContentNotice.h"
#include "platform/widgets/SegmentedControl.h"
#include "service/RedireNotifications.h"
#include "service/RequestType.h"
#include "tests/support/FakeOpener.h"
#include "tests/support/LabelsShowing.h"
#include "tests/support/ScreenTestBench.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Trondheim is where init places the device. Bergen stands for a position left by an earlier
// opening.
const LocationCoordinate trondheim{63.4305, 10.3951};
const LocationCoordinate bergen{60.3929, 5.3242};

// Brace-initialised with an id and a name, a store gets the default phone, no car wash and the
// Trondheim position.
struct Store {
    QString id;
    QString name;
    QString phone = QStringLiteral("22417020");
    bool wash = false;
    LocationCoordinate at = trondheim;
};

// Builds a GetStoreLocations answer of the given type. Each store's id also forms its address, so
// {"1", "Korvo Torget"} gets "Gate 1". Car wash is written as TRUE or FALSE, and the location as
// "latitude,longitude".
QString storesAnswer(const QString& type, const QList<Store>& stores) {
    QString result = QStringLiteral("<Stores xmlns=\"\"><stores type=\"%1\"/>").arg(type);
    for (const Store& store : stores)
        result +=
            QStringLiteral("<store id=\"%1\" name=\"%2\" address=\"Gate %1\" telephone=\"%3\" wash=\"%4\" "
                           "location=\"%5,%6\"/>")
                .arg(store.id, store.name, store.phone, store.wash ? "TRUE" : "FALSE")
                .arg(store.at.latitude)
                .arg(store.at.longitude);
    return result + QStringLiteral("</Stores>");
}

// Counts only store pins, so the position marker is left out. Sorted, so the expected lists are
// written alphabetically, whatever order the pins were added in.
QStringList storeNamesOnMap(MapView* map) {
    QStringList names;
    for (const std::shared_ptr<MapAnnotation>& annotation : map->annotations()) {
        if (std::dynamic_pointer_cast<StoreAnnotation>(annotation))
            names.append(annotation->title());
    }
    names.sort();
    return names;
}

bool near(double a, double b, double tolerance) {
    return std::abs(a - b) <= tolerance;
}

// Same position within 1e-6 degrees on both axes.
bool at(const LocationCoordinate& a, const LocationCoordinate& b) {
    return near(a.latitude, b.latitude, 1e-6) && near(a.longitude, b.longitude, 1e-6);
}

} // namespace

class TestFindViewController : public QObject {
    Q_OBJECT

private slots:
    // Every test starts with the device in Trondheim and location access allowed. Opened URLs are
    // recorded so tests can read them from openedUrls.
    void init() {
        m_bench = std::make_unique<ScreenTestBench>();
        Configuration configuration = Configuration::current();
        configuration.latitude = trondheim.latitude; // where the device is
        configuration.longitude = trondheim.longitude;
        Configuration::setCurrent(configuration);
        LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
        Application::shared().setRecordsOpenedUrls(true);
    }
    // The screen is destroyed before the bench it was opened with.
    void cleanup() {
        m_finder.reset();
        m_bench.reset();
    }

    void bothTypesAreAskedForAndEachAnswerFillsItsOwnList() {
        // Answers are queued in order: the first request gets the chain's stores and the second
        // the partner's.
        m_bench->service().answerSoap(QStringLiteral("GetStoreLocations"),
                                      storesAnswer("KRV", {{"1", "Korvo Torget"}, {"2", "Korvo Solsiden"}}));
        m_bench->service().answerSoap(QStringLiteral("GetStoreLocations"),
                                      storesAnswer("BRENNOR", {{"3", "Brennor Moholt"}}));
        FindViewController& finder = open();
        QVERIFY(m_bench->service().waitForRequests(QStringLiteral("GetStoreLocations"), 2));
        const QList<ScriptedService::Request> requests =
            m_bench->service().requestsFor(QStringLiteral("GetStoreLocations"));
        QCOMPARE(requests.at(0).parameter(QStringLiteral("Type")), QStringLiteral("KRV"));
        QCOMPARE(requests.at(1).parameter(QStringLiteral("Type")), QStringLiteral("BRENNOR"));
        // The indicator runs while the answers are outstanding.
        QVERIFY(finder.loading()->isAnimating());

        // QTRY polls because the answers arrive asynchronously.
        QTRY_COMPARE(finder.partnerStores().size(), 1);
        QCOMPARE(finder.chainStores().size(), 2);
        // With the chain's stores chosen, the partner's never reach the map.
        QCOMPARE(storeNamesOnMap(finder.map()), (QStringList{"Korvo Solsiden", "Korvo Torget"}));
        QVERIFY(!finder.loading()->isAnimating() && finder.loading()->isHidden());
        // The title label stays hidden once the stores have arrived.
        QVERIFY(finder.nearestStoreTitleLabel()->isHidden());
    }

    void choosingASegmentClearsThePinsAndShowsTheNewOnesOnlyWithTheirAnswer() {
        FindViewController& finder = openWithStores();
        m_bench->service().answerSoap(
            QStringLiteral("GetStoreLocations"),
            storesAnswer("BRENNOR", {{"3", "Brennor Moholt"}, {"4", "Brennor Ila"}}));
        // Segment 1 is the partner list. updateMap is called with the selector, as the control's
        // action would be.
        finder.selector()->setSelectedSegmentIndex(1);
        finder.updateMap(finder.selector());
        // The old pins go at once, and the label and indicator show a search in progress until the
        // new answer comes.
        QVERIFY(storeNamesOnMap(finder.map()).isEmpty());
        QCOMPARE(finder.nearestStoreTitleLabel()->text(), QStringLiteral("Leter etter din nærmeste butikk…"));
        QVERIFY(finder.loading()->isAnimating());
        // Switching asks again: the third request is for BRENNOR.
        QVERIFY(m_bench->service().waitForRequests(QStringLiteral("GetStoreLocations"), 3));
        QCOMPARE(m_bench->service()
                     .requestsFor(QStringLiteral("GetStoreLocations"))
                     .at(2)
                     .parameter(QStringLiteral("Type")),
                 QStringLiteral("BRENNOR"));
        QTRY_COMPARE(storeNamesOnMap(finder.map()), (QStringList{"Brennor Ila", "Brennor Moholt"}));
    }

    // Steps, in the order they come: "K" an answer with the chain's stores, "B" one with the partner's,
    // "0" and "1" the segment chosen.
    void theMapShowsEachStoreOfTheChosenListOnce_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("shown");
        const QStringList chain{"Korvo Solsiden", "Korvo Torget"};
        const QStringList partner{"Brennor Moholt"};
        // The partner segment is chosen before any answer. Two identical partner answers must
        // still leave one pin.
        QTest::newRow("partner chosen before the first answers") << "1KBB" << partner;
        QTest::newRow("away and straight back before the answers") << "10KBBK" << chain;
        QTest::newRow("away and straight back after the answers") << "KB10BK" << chain;
        QTest::newRow("the shown list answered again") << "KBK" << chain;
        QTest::newRow("the other list answered again, then chosen") << "KBK1B" << partner;
        // Trace: the chain answers and shows, the partner is chosen and answers, the chain is
        // chosen again and the partner answers once more, then the chain answers late. The map
        // must hold the chain's two stores once each.
        QTest::newRow("back to the chain while its answer is late") << "K1B0BK" << chain;
    }
    void theMapShowsEachStoreOfTheChosenListOnce() {
        QFETCH(QString, steps);
        QFETCH(QStringList, shown);
        // Requests are never answered, so only the posted notifications fill the lists, in exactly
        // the order of the steps.
        m_bench->service().withholdAnswers(QStringLiteral("GetStoreLocations"));
        FindViewController& finder = open();
        for (const QChar step : steps) {
            if (step == u'K' || step == u'B') {
                // Each post builds new annotations. A store shown twice would therefore appear as
                // an extra pin, not as the same one again.
                postStores(step == u'B' ? QStringLiteral("BRENNOR") : QStringLiteral("KRV"),
                           step == u'B' ? QStringList{"Brennor Moholt"}
                                        : QStringList{"Korvo Torget", "Korvo Solsiden"});
            } else {
                // digitValue turns the step's "0" or "1" into the segment index.
                finder.selector()->setSelectedSegmentIndex(step.digitValue());
                finder.updateMap(finder.selector());
            }
        }
        // The sorted names must match exactly, so any duplicated pin fails.
        QCOMPARE(storeNamesOnMap(finder.map()), shown);
    }

    void anAnswerOfAnyOtherTypeFillsTheChainList_data() {
        QTest::addColumn<QVariant>("type");
        QTest::newRow("missing") << QVariant();
        // The matching is exact and case-sensitive: "KORVO STORE", "brennor" and a missing type
        // all go to the chain list.
        QTest::newRow("the service's default") << QVariant(QStringLiteral("KORVO STORE"));
        QTest::newRow("lower case") << QVariant(QStringLiteral("brennor"));
    }
    void anAnswerOfAnyOtherTypeFillsTheChainList() {
        QFETCH(QVariant, type);
        FindViewController& finder = openWithStores();
        StoreAnnotation store;
        store.setName(QStringLiteral("Korvo Ny"));
        QVariantMap userInfo{{StoresAnnotationArrayKey, QVariant::fromValue(QList<StoreAnnotation>{store})}};
        if (type.isValid())
            userInfo.insert(StoreTypeKey, type);
        // Posted straight to the screen. It replaces the chain list with one store and leaves the
        // partner list from openWithStores alone.
        NotificationCenter::defaultCenter().postNotification(RedireStoreLocationsNotification, {}, userInfo);
        QCOMPARE(finder.chainStores().size(), 1);
        QCOMPARE(finder.chainStores().first()->name(), QStringLiteral("Korvo Ny"));
        QCOMPARE(finder.partnerStores().size(), 1);
    }

    void theCallButtonIsOnlyOnAnIPhone_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("button");
        // Only the exact model string of the first row gets a call button. The case difference and
        // the longer name fail.
        QTest::newRow("iPhone") << "iPhone" << true;
        QTest::newRow("iPod touch") << "iPod touch" << false;
        QTest::newRow("lower case") << "iphone" << false;
        QTest::newRow("longer name") << "iPhone Simulator" << false;
    }
    void theCallButtonIsOnlyOnAnIPhone() {
        QFETCH(QString, model);
        QFETCH(bool, button);
        setModel(model);
        FindViewController& finder = openWithStores();
        AnnotationView* view = finder.map()->viewForAnnotation(finder.chainStores().first().get());
        QVERIFY(view);
        QCOMPARE(qobject_cast<QPushButton*>(view->rightCalloutAccessoryView()) != nullptr, button);
    }

    void theCallButtonCallsTheStore_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QList<QUrl>>("opened");
        QTest::newRow("digits") << "73501020" << QList<QUrl>{QUrl("tel:+4773501020")};
        // Spaces are removed and +47 is put in front, so "73 50 10 20" is called as
        // tel:+4773501020.
        QTest::newRow("with spaces") << "73 50 10 20" << QList<QUrl>{QUrl("tel:+4773501020")};
    }
    void theCallButtonCallsTheStore() {
        QFETCH(QString, phone);
        QFETCH(QList<QUrl>, opened);
        setModel(QStringLiteral("iPhone"));
        Store store{"1", "Korvo Torget"};
        store.phone = phone;
        FindViewController& finder = openWithStores({store});
        AnnotationView* view = finder.map()->viewForAnnotation(finder.chainStores().first().get());
        const QList<QUrl> before = Application::shared().openedUrls();
        // A click at the top middle of the pin, 6 pixels down, selects it and opens the callout.
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->width() / 2, 6));
        QVERIFY(finder.map()->calloutView()->isVisible());
        QTest::mouseClick(view->rightCalloutAccessoryView(), Qt::LeftButton);
        // Only URLs opened after the click are compared.
        QCOMPARE(Application::shared().openedUrls().mid(before.size()), opened);
    }

    // A desktop that cannot call shows the number to copy; one that can is handed the number to call.
    void withoutAPhoneProgramTheNumberCanBeCopied_data() {
        QTest::addColumn<FakeOpener::Behaviour>("desktop");
        QTest::addColumn<bool>("fallback");
        QTest::newRow("nothing calls") << FakeOpener::Behaviour::HandlesNothing << true;
        QTest::newRow("a program calls") << FakeOpener::Behaviour::Handles << false;
    }
    void withoutAPhoneProgramTheNumberCanBeCopied() {
        QFETCH(FakeOpener::Behaviour, desktop);
        QFETCH(bool, fallback);
        FakeOpener opener(desktop);
        // Recording is off, so opening the number reaches the FakeOpener.
        Application::shared().setRecordsOpenedUrls(false);
        setModel(QStringLiteral("iPhone"));
        Store store{"1", "Korvo Torget"};
        store.phone = QStringLiteral("73 50 10 20");
        FindViewController& finder = openWithStores({store});
        AnnotationView* view = finder.map()->viewForAnnotation(finder.chainStores().first().get());
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->width() / 2, 6));
        QTest::mouseClick(view->rightCalloutAccessoryView(), Qt::LeftButton);
        // The tel: address is always handed over. Whether a fallback follows depends only on the
        // opener's answer.
        QTRY_COMPARE(opener.openedAddresses(), QStringList{QStringLiteral("tel:+4773501020")});
        if (!fallback) {
            // After the opener's answer there must be no alert at all.
            QTest::qWait(300); // the opener's answer
            QVERIFY(AlertView::visibleAlerts().isEmpty());
            return;
        }
        QTRY_COMPARE(AlertView::visibleAlerts().size(), 1);
        AlertView* alert = AlertView::visibleAlerts().first();
        QVERIFY(alert->message().contains(QStringLiteral("73 50 10 20")));
        QGuiApplication::clipboard()->clear();
        // Button index 1 copies the number as written, spaces included.
        alert->dismissWithClickedButtonIndex(1);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("73 50 10 20"));
    }

    void theCarWashIsShownOnEveryUseOfAPin() {
        // Only the first store has a car wash, so only its callout gets an image on the left.
        Store washing{"1", "Korvo Vask", "1", true};
        FindViewController& finder = openWithStores({washing, {"2", "Korvo Tørr"}});
        auto viewOf = [&](int index) {
            return finder.map()->viewForAnnotation(finder.chainStores().at(index).get());
        };
        QVERIFY(qobject_cast<ImageView*>(viewOf(0)->leftCalloutAccessoryView()));
        QVERIFY(!viewOf(1)->leftCalloutAccessoryView());

        // The washing store's pin goes back for reuse and serves a store without a car wash: no symbol.
        AnnotationView* washingView = viewOf(0);
        // Removing the pin returns its view for reuse. The newcomer, which has no car wash, must
        // get that same view with the image cleared.
        finder.map()->removeAnnotation(finder.chainStores().at(0));
        StoreAnnotation dry;
        dry.setName(QStringLiteral("Korvo Ny"));
        dry.setCoordinate(trondheim);
        auto newcomer = std::make_shared<StoreAnnotation>(dry);
        finder.map()->addAnnotation(newcomer);
        QCOMPARE(finder.map()->viewForAnnotation(newcomer.get()), washingView);
        QVERIFY(!washingView->leftCalloutAccessoryView());
    }

    void aStoresCalloutShowsItsNameAndAddressAsWritten() {
        FindViewController& finder = openWithStores();
        // The name and the address both carry markup. The two labels showing them are expected to
        // show the text as written, tags included.
        const QString marked = QStringLiteral("Bø <b>Torg</b>");
        StoreAnnotation store;
        store.setName(marked);
        store.setAddress(marked);
        store.setCoordinate(trondheim);
        auto pin = std::make_shared<StoreAnnotation>(store);
        finder.map()->addAnnotation(pin);
        finder.map()->selectAnnotation(pin);
        QVERIFY(finder.map()->calloutView()->isVisible());
        QCOMPARE(labelsShowing(marked, finder.map()),
                 (QStringList{"QLabel: as written", "QLabel: as written"}));
    }

    void withoutAPositionTheWholeWorldThenTheFirstFixZoomsIn() {
        // Opened without viewWillAppear. The map starts at full world width, then the first
        // position arrives at Trondheim and the map zooms in to a span of 0.1 around it.
        FindViewController& finder = open(false);
        QVERIFY(near(finder.map()->visibleMapRect().width(), MapGeometry::worldSize, 1));
        QTRY_VERIFY(at(m_bench->delegate().currentLocation(), trondheim));
        QTRY_VERIFY(!finder.map()->isAnimating());
        const CoordinateRegion region = finder.map()->region();
        QVERIFY(near(region.center.latitude, trondheim.latitude, 1e-3));
        QVERIFY(near(std::min(region.span.latitudeDelta, region.span.longitudeDelta), 0.1, 1e-6));
    }

    void aPositionFromAnEarlierOpeningPlacesTheMap() {
        // A position from an earlier opening centres the map on Bergen. The new position is
        // stored, but the map does not move.
        m_bench->delegate().setCurrentLocation(bergen);
        FindViewController& finder = open(false);
        QVERIFY(near(finder.map()->centerCoordinate().latitude, bergen.latitude, 1e-3));
        QVERIFY(near(finder.map()->centerCoordinate().longitude, bergen.longitude, 1e-3));
        // The fix is kept for the run, but the map stays where it was placed.
        QTRY_VERIFY(at(m_bench->delegate().currentLocation(), trondheim));
        QVERIFY(near(finder.map()->centerCoordinate().latitude, bergen.latitude, 1e-3));
    }

    void centringBeforeAnyPositionDoesNothing() {
        // With access denied no position ever arrives, so centring leaves the visible rectangle as
        // it was.
        LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::Denied);
        FindViewController& finder = open(false);
        const MapRect before = finder.map()->visibleMapRect();
        finder.centerToUsersLocation();
        QCOMPARE(finder.map()->visibleMapRect(), before);
    }

    // Without access to the position the stores are still shown, on a map of Norway without the position
    // marker, with a line that says why and a button that asks again: whether the person refused earlier
    // (the screen opened again) or just now.
    void deniedShowsTheStoresOnNorwayAndTheWayToAllow_data() {
        QTest::addColumn<bool>("refusedJustNow");
        QTest::newRow("refused earlier") << false;
        QTest::newRow("refused when asked") << true;
    }
    void deniedShowsTheStoresOnNorwayAndTheWayToAllow() {
        QFETCH(bool, refusedJustNow);
        // With NotDetermined, opening the screen shows the permission alert, and button 0 refuses
        // it.
        LocationServices::shared().setAuthorizationStatus(refusedJustNow ? AuthorizationStatus::NotDetermined
                                                                         : AuthorizationStatus::Denied);
        // Both store types are asked for: an answer without stores for the second would count as the
        // chain's list and empty it.
        m_bench->service().answerSoap(QStringLiteral("GetStoreLocations"),
                                      storesAnswer("KRV", {{"1", "Korvo Torget"}}));
        m_bench->service().answerSoap(QStringLiteral("GetStoreLocations"), storesAnswer("BRENNOR", {}));
        FindViewController& finder = open();
        if (refusedJustNow) {
            QCOMPARE(AlertView::visibleAlerts().size(), 1);
            AlertView::visibleAlerts().first()->dismissWithClickedButtonIndex(0); // "Ikke tillat"
        }
        QTRY_VERIFY(finder.notice()->isVisible());
        QVERIFY(AlertView::visibleAlerts().isEmpty());
        QVERIFY(finder.map()->isVisible());
        QVERIFY(!finder.map()->showsUserLocation());
        QVERIFY(finder.locateButton()->isHidden());
        QCOMPARE(finder.notice()->messageLabel()->text(),
                 localizedString(QStringLiteral("finder.position.denied.text")));
        QCOMPARE(finder.notice()->actionButton()->text(), QStringLiteral("Bruk posisjonen min"));
        // Over the map, leaving the store types above it free.
        QVERIFY(finder.notice()->y() >= finder.map()->y());
        // One point far south and one far north must both lie inside the visible map.
        for (const LocationCoordinate& town :
             {LocationCoordinate{58.15, 8.0}, LocationCoordinate{69.65, 18.96}})
            QVERIFY(finder.map()->rect().contains(finder.map()->convertCoordinate(town).toPoint()));
        QTRY_COMPARE(storeNamesOnMap(finder.map()), QStringList{"Korvo Torget"});
    }

    void allowingAfterADenialAsksAgainAndShowsThePosition() {
        LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::Denied);
        FindViewController& finder = open();
        // The notice's button asks again, and button 1 of the alert allows access. The notice then
        // goes, and the position and location updates come back.
        finder.notice()->actionButton()->click();
        QCOMPARE(AlertView::visibleAlerts().size(), 1);
        AlertView::visibleAlerts().first()->dismissWithClickedButtonIndex(1); // "Tillat"
        QCOMPARE(LocationManager::authorizationStatus(), AuthorizationStatus::AuthorizedWhenInUse);
        QVERIFY(finder.notice()->isHidden());
        QVERIFY(finder.map()->showsUserLocation());
        QVERIFY(!finder.locateButton()->isHidden());
        QVERIFY(finder.locationManager()->isUpdatingLocation());
    }

    void theManagersOtherErrorsChangeNothing() {
        FindViewController& finder = open();
        const QString status = finder.nearestStoreTitleLabel()->text();
        // An error with code 0 in the location domain leaves the map, the notice and the status
        // text as they were.
        finder.locationManagerDidFailWithError(finder.locationManager(), {LocationErrorDomain, 0, {}});
        QVERIFY(finder.map()->isVisible());
        QVERIFY(finder.notice()->isHidden());
        QCOMPARE(finder.nearestStoreTitleLabel()->text(), status);
    }

    void withoutNetworkNothingIsAsked() {
        // The delegate reports connection status 0. The screen then shows the network message,
        // hides the map, and after 100 ms still has sent no request.
        m_bench->delegate().setConnectionStatus(0);
        FindViewController& finder = open();
        QCOMPARE(finder.nearestStoreTitleLabel()->text(),
                 QStringLiteral("Applikasjonen trenger nettverksforbindelse"));
        QVERIFY(finder.map()->isHidden());
        QVERIFY(!finder.loading()->isAnimating());
        QTest::qWait(100);
        QVERIFY(m_bench->service().requestsFor(QStringLiteral("GetStoreLocations")).isEmpty());
    }

    // The service refuses both store types; "Prøv igjen" asks again and the stores the answer brings end
    // the notice.
    void aFailedRequestSaysSoAndTriesAgain() {
        const QString operation = QStringLiteral("GetStoreLocations");
        const QByteArray fault =
            ScriptedService::soapFault(QStringLiteral("soap:Server"), QStringLiteral("Feil"));
        // One 500 fault for each of the two store types.
        m_bench->service().answer(operation, fault, 500);
        m_bench->service().answer(operation, fault, 500);
        FindViewController& finder = open();
        QTRY_VERIFY(finder.notice()->isVisible());
        QVERIFY(!finder.loading()->isAnimating());
        QVERIFY(storeNamesOnMap(finder.map()).isEmpty());
        // The notice text is a fixed prefix followed by the localized refusal text.
        QCOMPARE(finder.notice()->messageLabel()->text(),
                 QStringLiteral("Fant ikke butikkene nå. ") +
                     localizedString(QStringLiteral("common.failure.refused")));
        QCOMPARE(finder.notice()->actionButton()->text(), QStringLiteral("Prøv igjen"));

        // Counted before retrying, so the wait expects exactly two more requests.
        const int asked = m_bench->service().requestsFor(operation).size();
        m_bench->service().answerSoap(operation, storesAnswer("KRV", {{"1", "Korvo Torget"}}));
        m_bench->service().answerSoap(operation, storesAnswer("BRENNOR", {{"3", "Brennor Moholt"}}));
        finder.notice()->actionButton()->click();
        // The notice hides as soon as the button is clicked, before any answer arrives.
        QVERIFY(finder.notice()->isHidden());
        QVERIFY(m_bench->service().waitForRequests(operation, asked + 2));
        QTRY_COMPARE(storeNamesOnMap(finder.map()), QStringList{"Korvo Torget"});
        QVERIFY(finder.notice()->isHidden());
    }

private:
    // Sized like the phone's screen and shown. With appear false, viewWillAppear is not called, as
    // the location tests need.
    FindViewController& open(bool appear = true) {
        m_finder = std::make_unique<FindViewController>();
        QWidget* view = m_finder->view();
        view->resize(320, 568);
        view->show();
        if (appear)
            m_finder->viewWillAppear(false);
        return *m_finder;
    }

    // Opened, with the chain's stores on the map (and an empty partner list), every pin in place.
    FindViewController& openWithStores(const QList<Store>& stores = {{"1", "Korvo Torget"},
                                                                     {"2", "Korvo Solsiden"}}) {
        // The chain answer holds the given stores and the partner answer one store, queued in the
        // order the screen asks for them.
        m_bench->service().answerSoap(QStringLiteral("GetStoreLocations"), storesAnswer("KRV", stores));
        m_bench->service().answerSoap(QStringLiteral("GetStoreLocations"),
                                      storesAnswer("BRENNOR", {{"9", "Brennor Ila"}}));
        FindViewController& finder = open();
        // QTRY_COMPARE returns from the function it sits in when it fails. The void lambda keeps
        // that return out of this function, which returns a reference.
        [&] { QTRY_COMPARE(finder.partnerStores().size(), 1); }();
        // A region of 0.1 around Trondheim, where every test store lies, so each pin has a view.
        finder.map()->setRegion({trondheim, {0.1, 0.1}});
        return finder;
    }

    // A store-location answer as the service client announces it: new annotations every time.
    static void postStores(const QString& type, const QStringList& names) {
        // Every store is placed at Trondheim.
        QList<StoreAnnotation> stores;
        for (const QString& name : names) {
            StoreAnnotation store;
            store.setName(name);
            store.setCoordinate(trondheim);
            stores.append(store);
        }
        NotificationCenter::defaultCenter().postNotification(
            RedireStoreLocationsNotification, {},
            {{StoresAnnotationArrayKey, QVariant::fromValue(stores)}, {StoreTypeKey, type}});
    }

    // The model stays in the shared configuration after the test; init does not reset it.
    void setModel(const QString& model) {
        Configuration configuration = Configuration::current();
        configuration.deviceModel = model;
        Configuration::setCurrent(configuration);
    }

    std::unique_ptr<ScreenTestBench> m_bench;
    std::unique_ptr<FindViewController> m_finder;
};

QTEST_MAIN(TestFindViewController)
#include "tst_findviewcontroller.moc"
