/*
 * Exercises RedireServer, the shared server object, against a ScriptedService that records each
 * request and replays answers scripted per operation. init creates a fresh TestHome and
 * ScriptedService for every test, and cleanup destroys them. A test scripts answers, saves a
 * member id if it wants requests sent at once, and triggers calls on RedireServer::sharedServer().
 * It then waits on a NotificationSpy, or polls connectionsInFlight until it reaches zero, and
 * checks Database, UserDefaults, captured DebugLog lines and the recorded requests. Each
 * data-driven test pairs a _data method that lists rows with a method that QFETCHes them.
 */
#include "platform/core/DebugLog.h"
#include "platform/core/Device.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/Application.h"
#include "service/RedireNotifications.h"
#include "service/RedireServer.h"
#include "service/RequestType.h"
#include "service/ServiceAnswer.h"
#include "storage/Database.h"
#include "storage/SettingsKeys.h"
#include "tests/support/NotificationSpy.h"
#include "tests/support/ScriptedService.h"
#include "tests/support/TestHome.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <ctime>
#include <limits>
#include <memory>

namespace {

// Joins the elements with no separator inside a Coupons element whose default namespace is empty.
// For example, coupons({coupon(1, 147)}) gives <Coupons xmlns=""><Coupon Id="1" TypeId="147"
// /></Coupons>, and coupons({}) gives an empty list element.
QString coupons(const QStringList& elements) {
    return QStringLiteral("<Coupons xmlns=\"\">%1</Coupons>").arg(elements.join(QString()));
}

// Builds one self-closing Coupon element. The extra text is pasted in raw after the two
// attributes, so it must already be valid, escaped attribute XML, as in the large-answer test with
// &amp;. With no extra, only a space is left before the closing "/>".
QString coupon(int id, int type, const QString& extra = {}) {
    return QStringLiteral("<Coupon Id=\"%1\" TypeId=\"%2\" %3/>").arg(id).arg(type).arg(extra);
}

// Returns the CPU time this thread has used, in microseconds, not wall time, so sleeping, waiting
// on the disk or being descheduled adds nothing. For example, 2 s and 500000 ns give 2000000 + 500
// = 2000500.
qint64 threadCpuUs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// Stores a member id under kUserIdKey and synchronizes the defaults. The tests that call this
// first expect their requests to go out at once with that id as UserID, rather than being held
// behind InitializeApp.
void saveMemberId(const QString& id) {
    UserDefaults::standardUserDefaults().setObject(id, kUserIdKey);
    UserDefaults::standardUserDefaults().synchronize();
}

} // namespace

// Each private slot is one test. The lower-case init and cleanup slots are run by Qt Test around
// every test function.
class TestRedireServer : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test, so no scripted answer, recorded request or home state carries over
    // from the previous test.
    void init() {
        m_home = std::make_unique<TestHome>();
        m_service = std::make_unique<ScriptedService>();
    }
    // Tears down in the reverse order of init: the service first, then the home.
    void cleanup() {
        m_service.reset();
        m_home.reset();
    }

    // No member id is saved here. The server must hold requests until InitializeApp returns an id,
    // then send them in the order they were asked, each carrying that id, and store the id in the
    // defaults.
    void firstStartHoldsRequestsUntilTheIdentifierArrives() {
        NotificationSpy news(RedireNewsNotification);
        RedireServer& server = RedireServer::sharedServer();
        QVERIFY(!server.isServerReady());
        server.requestDataOfType(RequestTypeGetNews);
        server.requestDataOfType(RequestTypeGetOffers);
        // Both requests are queued, and neither has reached the service yet.
        QCOMPARE(server.heldRequests(), 2);

        // The answers are scripted only after the requests were held. The test then relies on the
        // InitializeApp answer releasing the queue, and on GetNews being answered next.
        m_service->answerSoap(QStringLiteral("InitializeApp"), QStringLiteral("member-7"));
        m_service->answerSoap(QStringLiteral("GetNews"),
                              QStringLiteral("<News xmlns=\"\"><item id=\"1\"/></News>"));
        QVERIFY(news.wait());

        const QList<ScriptedService::Request> requests = m_service->requests();
        // By the time the news notification arrives, three requests are recorded: InitializeApp,
        // GetNews and GetOffers.
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests.at(0).operation, QStringLiteral("InitializeApp"));
        // The first-start call identifies the device through the InstanceId parameter.
        QCOMPARE(requests.at(0).parameter(QStringLiteral("InstanceId")), Device::identifier());
        QVERIFY(m_service->waitForRequests(QStringLiteral("GetOffers"), 1));
        QCOMPARE(m_service->requests().at(1).operation, QStringLiteral("GetNews"));
        QCOMPARE(m_service->requests().at(2).operation, QStringLiteral("GetOffers"));
        // mid(1) skips InitializeApp, so every released request is checked for the new id.
        for (const auto& request : m_service->requests().mid(1))
            QCOMPARE(request.parameter(QStringLiteral("UserID")), QStringLiteral("member-7"));
        QCOMPARE(server.userId(), QStringLiteral("member-7"));
        QCOMPARE(UserDefaults::standardUserDefaults().stringForKey(kUserIdKey), QStringLiteral("member-7"));
        QCOMPARE(server.heldRequests(), 0);
        // The 100 ms pause gives any duplicate send time to show up before the count is checked
        // again.
        QTest::qWait(100);
        QCOMPARE(m_service->requests().size(), 3); // each held request once
    }

    // No InitializeApp answer is scripted. The call still finishes, since connectionsInFlight
    // drops to 0, but the server stays not ready and keeps new requests held.
    void emptyIdentifierKeepsTheSessionWaiting() {
        RedireServer& server = RedireServer::sharedServer();
        QVERIFY(m_service->waitForRequests(QStringLiteral("InitializeApp"), 1));
        QTRY_COMPARE(server.connectionsInFlight(), 0);
        QVERIFY(!server.isServerReady());
        server.requestDataOfType(RequestTypeGetOffers);
        QCOMPARE(server.heldRequests(), 1);
        // A short wait shows that GetOffers is not sent late.
        QTest::qWait(50);
        QCOMPARE(m_service->requestsFor(QStringLiteral("GetOffers")).size(), 0);
    }

    // InitializeApp first fails with a 503 HTML page. The held GetNews must survive the failure,
    // and the next time the app becomes active a single retry is started.
    void failedStartIsRetriedWhenTheAppBecomesActive() {
        m_service->answer(QStringLiteral("InitializeApp"), "<html>no network</html>", 503);
        RedireServer& server = RedireServer::sharedServer();
        server.requestDataOfType(RequestTypeGetNews);
        QTRY_COMPARE(server.connectionsInFlight(), 0);
        QVERIFY(!server.isServerReady());

        m_service->answerSoap(QStringLiteral("InitializeApp"), QStringLiteral("member-8"));
        // The notification is posted twice on purpose. The in-flight count checked right
        // afterwards shows that the second post starts no second InitializeApp.
        NotificationCenter::defaultCenter().postNotification(ApplicationDidBecomeActiveNotification);
        NotificationCenter::defaultCenter().postNotification(ApplicationDidBecomeActiveNotification);
        QCOMPARE(server.connectionsInFlight(), 1); // one question at a time
        QVERIFY(m_service->waitForRequests(QStringLiteral("GetNews"), 1));
        QCOMPARE(
            m_service->requestsFor(QStringLiteral("GetNews")).first().parameter(QStringLiteral("UserID")),
            QStringLiteral("member-8"));
        // Two requests in total: the failed one and exactly one retry.
        QCOMPARE(m_service->requestsFor(QStringLiteral("InitializeApp")).size(), 2);

        QTRY_COMPARE(server.connectionsInFlight(), 0);
        // Once the session has an id, becoming active again sends nothing new.
        NotificationCenter::defaultCenter().postNotification(ApplicationDidBecomeActiveNotification);
        QCOMPARE(server.connectionsInFlight(), 0); // a ready session asks nothing
    }

    // Each row scripts one refused answer and gives the log line it must produce and whether a
    // notification follows. A news request is announced with a null object, while a failed offers
    // request posts nothing.
    void refusedAnswers_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notification");
        QTest::addColumn<int>("posted"); // -1 nothing, 0 without object
        QTest::addColumn<QString>("logLine");

        // A SOAP fault is expected in the log as "Fault: <code> - <string>".
        const QByteArray fault =
            ScriptedService::soapFault(QStringLiteral("soap:Server"), QStringLiteral("Boom"));
        // A service error inside the result is expected in the log as "Error (<Id>): <Source> -
        // <Message>", here with status 200.
        const QByteArray error = ScriptedService::soapEnvelope(
            QStringLiteral("GetNews"),
            QStringLiteral("<error xmlns=\"\" Id=\"42\" Message=\"Nope\" Source=\"Redire\"/>"));
        QTest::newRow("news fault posts without object")
            << int(RequestTypeGetNews) << "GetNews" << fault << 500 << RedireNewsNotification << 0
            << "Fault: soap:Server - Boom";
        QTest::newRow("news service error") << int(RequestTypeGetNews) << "GetNews" << error << 200
                                            << RedireNewsNotification << 0 << "Error (42): Redire - Nope";
        QTest::newRow("offers fault posts nothing")
            << int(RequestTypeGetOffers) << "GetOffers" << fault << 500 << RedireOffersNotification << -1
            << "Fault: soap:Server - Boom";
        // A non-SOAP 500 page counts as a failed transfer. It is logged with its HTTP status and
        // announced to no one, not even for news.
        QTest::newRow("news error page is a failed transfer")
            << int(RequestTypeGetNews) << "GetNews" << QByteArray("<html><body>Server Error</body></html>")
            << 500 << RedireNewsNotification << -1 << "Connection error: HTTP status 500";
    }
    // A member id is saved first, so the scripted request goes out at once instead of being held
    // behind InitializeApp.
    void refusedAnswers() {
        QFETCH(int, type);
        QFETCH(QString, operation);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, notification);
        QFETCH(int, posted);
        QFETCH(QString, logLine);

        saveMemberId(QStringLiteral("m1"));
        // The capture collects the log lines written while it exists. On failure, all of them are
        // printed to show what was logged instead.
        DebugLog::Capture log;
        NotificationSpy spy(notification);
        m_service->answer(operation, body, status);
        RedireServer& server = RedireServer::sharedServer();
        server.requestDataOfType(type);
        // The check waits for the transfer to end, not for a notification, because some rows post
        // none.
        QTRY_COMPARE(server.connectionsInFlight(), 0);
        QVERIFY2(log.contains(logLine), qPrintable(log.lines().join(QLatin1Char('\n'))));
        if (posted < 0) {
            QCOMPARE(spy.count(), 0);
        } else {
            QCOMPARE(spy.count(), 1);
            QVERIFY(spy.last().object.isNull());
        }
    }

    // The 500 body holds both a SOAP fault and a service error. The exact list comparison shows
    // that only the error line is logged and the fault line is left out.
    void errorAndFaultLogOnlyTheError() {
        saveMemberId(QStringLiteral("m1"));
        DebugLog::Capture log;
        m_service->answer(
            QStringLiteral("GetOffers"),
            "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
            "<faultcode>c</faultcode><faultstring>s</faultstring></soap:Fault>"
            "<error Id=\"3\" Message=\"m\" Source=\"x\"/></soap:Body></soap:Envelope>",
            500);
        RedireServer& server = RedireServer::sharedServer();
        server.requestDataOfType(RequestTypeGetOffers);
        QTRY_COMPARE(server.connectionsInFlight(), 0);
        QCOMPARE(log.lines(), QStringList{QStringLiteral("Error (3): x - m")});
    }

    // Every row is an answer that must not replace the offers list. The rows are: text that is not
    // XML, a result that is not XML, an XHTML page with an input named Coupon, an envelope for
    // another operation, an empty body, and an envelope cut off after 200 bytes.
    void brokenCouponAnswerKeepsTheList_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("body not xml") << QByteArray("this is not xml");
        QTest::newRow("result not xml") << ScriptedService::soapEnvelope(
            QStringLiteral("GetOffers"), QStringLiteral("Service unavailable"));
        QTest::newRow("login page in XHTML")
            << QByteArray("<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"><body>"
                          "<form><input name=\"Coupon\"/></form></body></html>");
        QTest::newRow("another operation's answer")
            << ScriptedService::soapEnvelope(QStringLiteral("GetPromotions"), coupons({coupon(7, 143)}));
        QTest::newRow("empty body") << QByteArray();
        QTest::newRow("truncated") << ScriptedService::soapEnvelope(QStringLiteral("GetOffers"),
                                                                    coupons({coupon(7, 147)}))
                                          .left(200);
    }
    // A good answer first fills the list with two offers. The broken answer that follows must post
    // no second offers notification and must leave both offers in place.
    void brokenCouponAnswerKeepsTheList() {
        QFETCH(QByteArray, body);
        saveMemberId(QStringLiteral("m1"));
        NotificationSpy offers(RedireOffersNotification);
        RedireServer& server = RedireServer::sharedServer();
        m_service->answerSoap(QStringLiteral("GetOffers"), coupons({coupon(1, 147), coupon(2, 148)}));
        server.requestDataOfType(RequestTypeGetOffers);
        QVERIFY(offers.wait());
        QCOMPARE(server.arrayOffers()->size(), 2);

        m_service->answer(QStringLiteral("GetOffers"), body);
        server.requestDataOfType(RequestTypeGetOffers);
        QTRY_COMPARE(server.connectionsInFlight(), 0);
        // The count stays at 1, so the broken answer is not announced.
        QCOMPARE(offers.count(), 1);
        QCOMPARE(server.arrayOffers()->size(), 2);
    }

    // An empty Coupons list is a valid answer. It is announced and stored as an engaged, empty
    // list, which differs from a list that was never loaded.
    void emptyCouponAnswerIsAnnounced() {
        saveMemberId(QStringLiteral("m1"));
        NotificationSpy rewards(RedireRewardsNotification);
        m_service->answerSoap(QStringLiteral("GetRewards"), coupons({}));
        RedireServer::sharedServer().requestDataOfType(RequestTypeGetRewards);
        QVERIFY(rewards.wait());
        QVERIFY(RedireServer::sharedServer().arrayRewards().has_value());
        QCOMPARE(RedireServer::sharedServer().arrayRewards()->size(), 0);
    }

    // Saves one badge that matches coupon(5, 146) before the answer, with its flag false. The
    // answer then lists coupon 9 twice and coupon 5 once.
    void duplicateCouponsInOneAnswerGetTwoFlags() {
        saveMemberId(QStringLiteral("m1"));
        Database& database = Database::shared();
        QList<BadgesData> existing{BadgesData{0, 5, 146, false}};
        database.saveBadges(existing);

        NotificationSpy all(RedireAllCouponsNotification);
        m_service->answerSoap(QStringLiteral("GetAllCoupons"),
                              coupons({coupon(9, 145), coupon(9, 145), coupon(5, 146)}));
        RedireServer::sharedServer().requestDataOfType(RequestTypeGetAllCoupons);
        QVERIFY(all.wait());
        // All three records reach the notification, the duplicate included.
        QCOMPARE(all.last().object.value<ElementRecords>().size(), 3);
        const QList<BadgesData> badges = database.fetchAllBadges();
        // Three badges: two rows for the duplicated coupon 9, and the saved row for coupon 5,
        // which is not added a second time.
        QCOMPARE(badges.size(), 3);
        QCOMPARE(database.countNewBadges({145}), 2);
        // Coupon 5's flag stays false, taken from the saved row rather than reset by the answer.
        QCOMPARE(database.countNewBadges({146}), 0); // an existing flag keeps its value
    }

    // Covers both ends of a shared transfer: a successful answer and a 503 failure, each with the
    // notification its callers should get.
    void identicalRequestsInFlightGoOutOnce_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notification");
        QTest::newRow("answered") << 200 << RedireAllCouponsNotification;
        QTest::newRow("failed") << 503 << RedireRequestFailedNotification;
    }
    // Two identical GetAllCoupons calls made while the first is in flight share one transfer. Only
    // one answer is scripted for it, yet each caller still gets its own notification. GetNews is a
    // different call, so it is sent separately.
    void identicalRequestsInFlightGoOutOnce() {
        QFETCH(int, status);
        QFETCH(QString, notification);
        saveMemberId(QStringLiteral("m1"));
        NotificationSpy told(notification);
        m_service->answer(QStringLiteral("GetAllCoupons"),
                          status == 200 ? ScriptedService::soapEnvelope(QStringLiteral("GetAllCoupons"),
                                                                        coupons({coupon(1, 145)}))
                                        : QByteArray("<html>busy</html>"),
                          status);
        RedireServer& server = RedireServer::sharedServer();
        server.requestDataOfType(RequestTypeGetAllCoupons);
        server.requestDataOfType(RequestTypeGetAllCoupons);
        server.requestDataOfType(RequestTypeGetNews); // another call goes out as always
        // wait(2) waits until the spy has seen two notifications, one for each GetAllCoupons
        // caller.
        QVERIFY(told.wait(2));
        QTRY_COMPARE(server.connectionsInFlight(), 0);
        QTest::qWait(50);
        QCOMPARE(m_service->requestsFor(QStringLiteral("GetAllCoupons")).size(), 1);
        QCOMPARE(m_service->requestsFor(QStringLiteral("GetNews")).size(), 1);
        QCOMPARE(told.count(), 2); // both callers told
        // Badges are saved only when the shared transfer succeeded.
        QCOMPARE(Database::shared().fetchAllBadges().size(), status == 200 ? 1 : 0);
    }

    void largeAnswerLeavesTheMainThreadFree() {
        saveMemberId(QStringLiteral("m1"));
        // About 1 MB of coupons, asked for twice as the home does when it opens.
        QStringList elements;
        // 4500 coupons whose TypeId cycles through six values starting at 143. Each coupon carries
        // escaped text, a URL and an Expires date, which together push the answer past 800 KiB.
        for (int i = 0; i < 4500; ++i)
            elements << coupon(
                i, 143 + i % 6,
                QStringLiteral("AmountLeft=\"3\" Text=\"Kaffe &amp; bolle %1\" SubText=\"Gjelder i "
                               "alle butikker\" Url=\"http://127.0.0.1:9/%1.png\" Version=\"2\" "
                               "Expires=\"31.12.2030 23:59:00\" Universe=\"KAFFE\"")
                    .arg(i));
        const QByteArray list =
            ScriptedService::soapEnvelope(QStringLiteral("GetAllCoupons"), coupons(elements));
        // Guards the premise of the test. If the generated answer shrank, the timing comparison
        // would no longer measure a large answer.
        QVERIFY(list.size() > 800 * 1024);
        m_service->answer(QStringLiteral("GetAllCoupons"), list);
        m_service->answer(QStringLiteral("GetAllCoupons"), list);
        NotificationSpy all(RedireAllCouponsNotification);
        // Opening the database here keeps its start-up cost out of the gaps measured below.
        Database::shared(); // opened at launch, as the app does
        // What reading the answer alone costs this build on this machine.
        const qint64 readingStarted = threadCpuUs();
        // The baseline: the CPU time this thread needs to parse the whole answer in one go.
        QVERIFY(ServiceAnswer(QString::fromUtf8(list), list).hasResult(QStringLiteral("GetAllCoupons")));
        const qint64 reading = threadCpuUs() - readingStarted;

        // The main thread's own time between two turns of its event loop (waits for the disk and for the
        // other programs of a busy machine are no work of ours), against the time reading the answer takes:
        // the main thread applies what was read in pieces, each shorter than the reading.
        qint64 lastTick = threadCpuUs();
        qint64 longest = 0;
        QTimer watch;
        // A 1 ms timer fires on each free turn of the event loop. The gap it records is the
        // longest stretch of main-thread CPU time spent without returning to the loop.
        watch.setInterval(1);
        connect(&watch, &QTimer::timeout, this, [&] {
            const qint64 now = threadCpuUs();
            longest = std::max(longest, now - lastTick);
            lastTick = now;
        });
        RedireServer& server = RedireServer::sharedServer();
        server.requestDataOfType(RequestTypeGetAllCoupons);
        server.requestDataOfType(RequestTypeGetAllCoupons);
        // Reset after the requests are made, so the CPU time spent starting them is not counted as
        // a gap.
        lastTick = threadCpuUs();
        watch.start();
        // Waits for two notifications, one for each call, with a 20 s timeout because of the
        // answer's size.
        QVERIFY(all.wait(2, 20000));
        QTRY_COMPARE_WITH_TIMEOUT(server.connectionsInFlight(), 0, 20000);
        QCOMPARE(Database::shared().fetchAllBadges().size(), 4500);
        // Every main-thread stretch must be shorter than a full parse, which shows the answer is
        // not read in one piece on the main thread.
        QVERIFY2(longest < reading, qPrintable(QStringLiteral("the main thread worked %1 us without a break; "
                                                              "reading the answer takes %2 us")
                                                   .arg(longest)
                                                   .arg(reading)));
    }

    // Logging out drops the member's transfers, forgets the id and starts a new InitializeApp.
    // Requests made after that are held until the new id arrives.
    void logOutAbandonsTransfersAndHoldsNewRequests() {
        saveMemberId(QStringLiteral("old"));
        RedireServer& server = RedireServer::sharedServer();
        NotificationSpy offers(RedireOffersNotification);
        NotificationSpy loggedOut(RedireUserLoggedOutNotification);
        server.requestDataOfType(RequestTypeGetOffers);
        // The offers request is in flight before logOut is called.
        QCOMPARE(server.connectionsInFlight(), 1);
        server.logOut();
        QCOMPARE(loggedOut.count(), 1);
        QCOMPARE(server.connectionsInFlight(), 1); // only the new InitializeApp
        QVERIFY(server.userId().isNull());

        server.requestDataOfType(RequestTypeGetPromotions);
        QCOMPARE(server.heldRequests(), 1);
        m_service->answerSoap(QStringLiteral("InitializeApp"), QStringLiteral("new-id"));
        QVERIFY(m_service->waitForRequests(QStringLiteral("GetPromotions"), 1));
        QCOMPARE(m_service->requestsFor(QStringLiteral("GetPromotions"))
                     .first()
                     .parameter(QStringLiteral("UserID")),
                 QStringLiteral("new-id"));
        QTRY_COMPARE(server.connectionsInFlight(), 0);
        // The offers transfer was dropped, so its notification never arrives.
        QCOMPARE(offers.count(), 0); // the abandoned answer was never read
    }

    // Five saved offers: two expired a minute and half a minute ago, one expires in an hour, one
    // has an Expires value that is not in the dd.MM.yyyy HH:mm:ss format, and one has no Expires
    // at all. Only the dated, expired ones are dropped, and the pruned list is written back to the
    // defaults.
    void cleanupDropsExpiredSavedCoupons() {
        const QString format = QStringLiteral("dd.MM.yyyy HH:mm:ss");
        const QDateTime now = QDateTime::currentDateTime();
        const QVariantList saved{
            QVariantMap{{QStringLiteral("Id"), "1"},
                        {QStringLiteral("Expires"), now.addSecs(-60).toString(format)}},
            QVariantMap{{QStringLiteral("Id"), "2"},
                        {QStringLiteral("Expires"), now.addSecs(-30).toString(format)}},
            QVariantMap{{QStringLiteral("Id"), "3"},
                        {QStringLiteral("Expires"), now.addSecs(3600).toString(format)}},
            QVariantMap{{QStringLiteral("Id"), "4"}, {QStringLiteral("Expires"), QStringLiteral("soon")}},
            QVariantMap{{QStringLiteral("Id"), "5"}}};
        UserDefaults::standardUserDefaults().setObject(saved, kCachedOffersKey);
        saveMemberId(QStringLiteral("m1"));

        const std::optional<RedireCouponList> loaded =
            RedireServer::sharedServer().loadDataFromCache(kCachedOffersKey);
        QVERIFY(loaded);
        QStringList ids;
        for (const auto& coupon : *loaded)
            ids << coupon->ID();
        // Entries whose expiry is unreadable or absent are kept, not treated as expired.
        QCOMPARE(ids, (QStringList{"3", "4", "5"}));
        QCOMPARE(UserDefaults::standardUserDefaults().arrayForKey(kCachedOffersKey).size(), 3);
    }

    // The saved list ends in a plain string instead of a map. Loading then returns no value and
    // leaves the defaults untouched, even the entry dated in 2000, which has expired.
    void savedListNotEndingInAMapIsNotLoaded() {
        const QVariantList saved{
            QVariantMap{{QStringLiteral("Expires"), QStringLiteral("01.01.2000 00:00:00")}},
            QStringLiteral("junk")};
        UserDefaults::standardUserDefaults().setObject(saved, kCachedRewardsKey);
        saveMemberId(QStringLiteral("m1"));
        QVERIFY(!RedireServer::sharedServer().loadDataFromCache(kCachedRewardsKey));
        QCOMPARE(UserDefaults::standardUserDefaults().arrayForKey(kCachedRewardsKey), saved);
    }

    // The answer holds a stores element with the type, two stores sharing id 12, one store with an
    // empty id and one with no id. Both id-12 stores are kept, and the two without a usable id are
    // dropped.
    void storeLocationsKeepDuplicatesAndSkipMissingIds() {
        saveMemberId(QStringLiteral("m1"));
        NotificationSpy spy(RedireStoreLocationsNotification);
        m_service->answerSoap(
            QStringLiteral("GetStoreLocations"),
            QStringLiteral("<Stores xmlns=\"\"><stores type=\"BRENNOR\"/>"
                           "<store id=\"12\" name=\"A\" location=\"59.91, 10.75\" wash=\"TRUE\"/>"
                           "<store id=\"12\" name=\"B\" location=\"1,2,3\" wash=\"true\"/>"
                           "<store id=\"\" name=\"C\"/><store name=\"D\"/></Stores>"));
        RedireServer::sharedServer().getStoresLocationsForType(QStringLiteral("BRENNOR"));
        QVERIFY(spy.wait());
        // The notification's userInfo carries the requested store type and one annotation for each
        // store kept.
        QCOMPARE(spy.last().userInfo.value(StoreTypeKey).toString(), QStringLiteral("BRENNOR"));
        QCOMPARE(spy.last().userInfo.value(StoresAnnotationArrayKey).value<QList<StoreAnnotation>>().size(),
                 2);

        const QList<Store> stores = Database::shared().fetchAllStores();
        QCOMPARE(stores.size(), 2);
        QCOMPARE(stores.at(0).title, QStringLiteral("A"));
        // "59.91, 10.75" is split at the comma into latitude and longitude, with the space after
        // the comma tolerated.
        QCOMPARE(stores.at(0).latitude, 59.91);
        QCOMPARE(stores.at(0).longitude, 10.75);
        QVERIFY(stores.at(0).wash);
        // The second store has a three-part location and is expected at latitude 0 and without
        // wash.
        QCOMPARE(stores.at(1).latitude, 0.0);
        QVERIFY(!stores.at(1).wash);
    }

    // Stores 1 and 2 are saved as ratable. The ratings answer renames and rates store 1, leaves
    // out store 2, lists shop 3 twice and has one entry with no ShopId.
    void ratingsMarkMissingStoresUnratable() {
        saveMemberId(QStringLiteral("m1"));
        QList<Store> stored{Store{}, Store{}};
        stored[0].storeID = 1;
        stored[0].title = QStringLiteral("Gammel");
        stored[0].isRatable = true;
        stored[1].storeID = 2;
        stored[1].title = QStringLiteral("Borte");
        stored[1].isRatable = true;
        Database::shared().saveStores(stored);

        NotificationSpy spy(RedireRatingsNotification);
        m_service->answer(QStringLiteral("Ratings"),
                          R"([{"ShopId":1,"ShopName":"Ny","AvRating":4.25,"Av2MonthRating":3.5,"TotRatings":8,
                              "Tot2MonthRatings":2},{"ShopId":3,"ShopName":"X"},{"ShopId":3,"ShopName":"Y"},
                              {"ShopName":"no id"}])");
        RedireServer::sharedServer().requestRatings();
        QVERIFY(spy.wait());
        const QList<Store> stores = Database::shared().fetchAllStores();
        // Four stores: the updated store 1, the kept store 2 and both shop-3 entries. The entry
        // without an id adds none.
        QCOMPARE(stores.size(), 4);
        QCOMPARE(stores.at(0).title, QStringLiteral("Ny"));
        QCOMPARE(stores.at(0).avRating, 4.25);
        QVERIFY(stores.at(0).isRatable);
        // A saved store missing from the answer keeps its title but can no longer be rated.
        QVERIFY(!stores.at(1).isRatable);
        QCOMPARE(stores.at(1).title, QStringLiteral("Borte"));
        // Three ratable stores: store 1 and the two shop-3 rows.
        QCOMPARE(Database::shared().ratableStores().size(), 3);
    }

    // Each row pairs a broken Ratings answer with a broken RatingState answer. The rows cover text
    // that is not JSON, the shape of another operation, values of the wrong JSON type, counts sent
    // as strings, fractions where whole numbers are needed, values too large for 64 bits or for an
    // int, and an array with a non-object member.
    void brokenRatingAnswersChangeNothing_data() {
        QTest::addColumn<QByteArray>("ratings");
        QTest::addColumn<QByteArray>("state");
        QTest::newRow("not JSON") << QByteArray("{not json") << QByteArray("[1,2]");
        QTest::newRow("another operation's answer")
            << QByteArray(R"({"ShopId":1,"WeekRatings":[]})") << QByteArray(R"({"Bonus":true})");
        QTest::newRow("members of the wrong type")
            << QByteArray(R"([{"ShopId":"1"}])") << QByteArray(R"({"RatingAvailable":"yes"})");
        QTest::newRow("a count that is not a number")
            << QByteArray(R"([{"ShopId":1,"Tot2MonthRatings":"3.7"}])")
            << QByteArray(R"({"RatingAvailable":true,"Epoch":"1000"})");
        QTest::newRow("fraction where a number is counted")
            << QByteArray(R"([{"ShopId":1.5}])") << QByteArray(R"({"RatingAvailable":true,"RatingId":7.5})");
        QTest::newRow("beyond 64 bits") << QByteArray(R"([{"ShopId":18446744073709551616}])")
                                        << QByteArray(R"({"RatingAvailable":true,"EpochTTL":1e300})");
        QTest::newRow("count beyond an int")
            << QByteArray(R"([{"ShopId":1},7])")
            << QByteArray(R"({"RatingAvailable":true,"RemRatings":4294967296})");
    }
    // A saved store and a saved rating state of two remaining ratings must survive every row
    // unchanged. Both notifications are still posted, and the state notification carries a null
    // object.
    void brokenRatingAnswersChangeNothing() {
        QFETCH(QByteArray, ratings);
        QFETCH(QByteArray, state);
        saveMemberId(QStringLiteral("m1"));
        QList<Store> stored{Store{}};
        stored[0].storeID = 1;
        stored[0].title = QStringLiteral("Butikk");
        stored[0].isRatable = true;
        Database::shared().saveStores(stored);
        RatingState allowance;
        allowance.remRatings = 2;
        allowance.ratingAvailable = true;
        Database::shared().saveRatingState(allowance);

        NotificationSpy ratingsSpy(RedireRatingsNotification);
        NotificationSpy stateSpy(RedireRatingStateNotification);
        m_service->answer(QStringLiteral("Ratings"), ratings);
        m_service->answer(QStringLiteral("RatingState"), state);
        RedireServer::sharedServer().requestRatings();
        RedireServer::sharedServer().requestRatingState();
        QVERIFY(ratingsSpy.wait());
        QVERIFY(stateSpy.wait());
        QVERIFY(stateSpy.last().object.isNull());
        const QList<Store> stores = Database::shared().fetchAllStores();
        QCOMPARE(stores.size(), 1);
        QVERIFY(stores.first().isRatable);
        QCOMPARE(stores.first().title, QStringLiteral("Butikk"));
        QCOMPARE(Database::shared().lastRatingState()->remRatings, 2);
        QVERIFY(Database::shared().lastRatingState()->ratingAvailable);
    }

    // A JSON number with a fraction or an exponent is read by its whole part, truncated toward
    // zero. For example, 3.7 gives 3, -3.7 gives -3, 3.75e1 gives 37, and 1700000000.75 gives
    // 1700000000. The same digits sent as a JSON string are refused, as in the broken-ratings
    // rows.
    void decimalCountsAndSecondsReadByTheirWholePart_data() {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<qint64>("read");
        QTest::newRow("a fraction") << QByteArray("3.7") << Q_INT64_C(3);
        QTest::newRow("a whole decimal") << QByteArray("3.0") << Q_INT64_C(3);
        QTest::newRow("with an exponent") << QByteArray("3.75e1") << Q_INT64_C(37);
        QTest::newRow("below zero") << QByteArray("-3.7") << Q_INT64_C(-3);
        QTest::newRow("seconds of the epoch") << QByteArray("1700000000.75") << Q_INT64_C(1700000000);
    }
    void decimalCountsAndSecondsReadByTheirWholePart() {
        QFETCH(QByteArray, number);
        QFETCH(qint64, read);
        saveMemberId(QStringLiteral("m1"));
        NotificationSpy ratings(RedireRatingsNotification);
        NotificationSpy state(RedireRatingStateNotification);
        NotificationSpy stats(RedireStoreStatsNotification);
        // Every count and time in seconds of the three answers carries the number.
        const auto withNumber = [&number](const char* answer) {
            return QByteArray(answer).replace("@", number);
        };
        m_service->answer(
            QStringLiteral("Ratings"),
            withNumber(R"([{"ShopId":12,"ShopName":"A","TotRatings":@,"Tot2MonthRatings":@}])"));
        m_service->answer(QStringLiteral("RatingState"),
                          withNumber(R"({"RatingAvailable":true,"RatingId":7,"NoRatings":@,"RemRatings":@,
                                                 "Epoch":@,"EpochTTL":@})"));
        m_service->answer(
            QStringLiteral("StoreStats"),
            withNumber(R"({"ShopId":12,"WeekRatings":[{"WeekNr":40,"AvgRating":4.5,"Count":@}]})"));
        RedireServer::sharedServer().requestRatings();
        QVERIFY(ratings.wait());
        RedireServer::sharedServer().requestRatingState();
        QVERIFY(state.wait());
        RedireServer::sharedServer().requestStoreStats(12);
        QVERIFY(stats.wait());

        const QList<Store> stores = Database::shared().fetchAllStores();
        QCOMPARE(stores.size(), 1);
        QCOMPARE(stores.first().totRatings, read);
        QCOMPARE(stores.first().tot2MonthRatings, read);
        const RatingState saved = *Database::shared().lastRatingState();
        QVERIFY(saved.ratingAvailable);
        // noRatings and remRatings are int fields, so the expected value is narrowed to match
        // them.
        QCOMPARE(saved.noRatings, int(read));
        QCOMPARE(saved.remRatings, int(read));
        QCOMPARE(saved.epoch, read);
        QCOMPARE(saved.epochTTL, read);
        const QList<StoreStats> weeks = Database::shared().storeStats(12, true);
        QCOMPARE(weeks.size(), 1);
        QCOMPARE(weeks.first().count, read);
    }

    // 9007199254740993 is 2^53 + 1, which a double cannot hold. The ids must still come out exact,
    // and so must the qint64 minimum and maximum, both when stored and in the notification's map.
    void numbersBeyondDoublePrecisionStayExact() {
        saveMemberId(QStringLiteral("m1"));
        NotificationSpy ratings(RedireRatingsNotification);
        NotificationSpy state(RedireRatingStateNotification);
        m_service->answer(
            QStringLiteral("Ratings"),
            R"([{"ShopId":9007199254740993,"ShopName":"A"},{"ShopId":9007199254740992,"ShopName":"B"}])");
        m_service->answer(
            QStringLiteral("RatingState"),
            R"({"RatingAvailable":true,"RatingId":9007199254740993,"ShopId":-9223372036854775808,
                              "Epoch":9223372036854775807})");
        RedireServer::sharedServer().requestRatings();
        QVERIFY(ratings.wait());
        RedireServer::sharedServer().requestRatingState();
        QVERIFY(state.wait());
        const QList<Store> stores = Database::shared().fetchAllStores();
        QCOMPARE(stores.size(), 2);
        QCOMPARE(stores.at(0).storeID, Q_INT64_C(9007199254740993));
        QCOMPARE(stores.at(1).storeID, Q_INT64_C(9007199254740992));
        const RatingState saved = *Database::shared().lastRatingState();
        QCOMPARE(saved.ratingId, Q_INT64_C(9007199254740993));
        QCOMPARE(saved.shopId, std::numeric_limits<qint64>::min());
        QCOMPARE(saved.epoch, std::numeric_limits<qint64>::max());
        QCOMPARE(state.last().object.toMap().value(QStringLiteral("RatingId")).toLongLong(),
                 Q_INT64_C(9007199254740993));
    }

    // TimeToLive has seven fractional digits and no zone. It must be read as UTC and kept to the
    // millisecond, so .1234567 becomes 123 ms.
    void ratingStateIsStored() {
        saveMemberId(QStringLiteral("m1"));
        NotificationSpy spy(RedireRatingStateNotification);
        m_service->answer(QStringLiteral("RatingState"),
                          R"({"RatingAvailable":true,"TimeToLive":"2026-12-11T13:45:10.1234567","RatingId":77,
                              "ShopId":12,"NoRatings":1,"RemRatings":2,"Epoch":1000,"EpochTTL":6400,"ShopName":"Sentrum"})");
        RedireServer::sharedServer().requestRatingState();
        QVERIFY(spy.wait());
        QCOMPARE(spy.last().object.toMap().value(QStringLiteral("RatingId")).toInt(), 77);
        const RatingState state = *Database::shared().lastRatingState();
        QVERIFY(state.ratingAvailable);
        QCOMPARE(state.timeToLive, QDateTime(QDate(2026, 12, 11), QTime(13, 45, 10, 123), QTimeZone::utc()));
        QCOMPARE(state.ratingId, 77);
        QCOMPARE(state.remRatings, 2);
        QCOMPARE(state.epochTTL, 6400);
        QCOMPARE(state.shopName, QStringLiteral("Sentrum"));

        const ScriptedService::Request request =
            m_service->requestsFor(QStringLiteral("RatingState")).first();
        // The parameters travel as path segments: app id, member id, universe, then a signature.
        // The query only asks for JSON.
        QVERIFY(request.url.path().startsWith(
            QStringLiteral("/v1/RatingState/AppId/app_KRV/UserID/m1/Universe/KAFFE/Signature/")));
        QCOMPARE(request.url.query(), QStringLiteral("format=json"));
    }

    // Saves one stored week 40 for shop 12 before the answer. The answer updates week 40 to 4.5
    // and 9, and adds week 41 twice. A second, empty answer must then remove nothing.
    void weeklyStatsMatchBeforeTheAnswer() {
        saveMemberId(QStringLiteral("m1"));
        QList<StoreStats> existing{StoreStats{0, 12, 40, 3.0, 5}};
        Database::shared().saveStoreStats(existing);
        NotificationSpy spy(RedireStoreStatsNotification);
        m_service->answer(QStringLiteral("StoreStats"),
                          R"({"ShopId":12,"WeekRatings":[{"WeekNr":40,"AvgRating":4.5,"Count":9},
                              {"WeekNr":41,"AvgRating":2,"Count":1},{"WeekNr":41,"AvgRating":3,"Count":2}]})");
        m_service->answer(QStringLiteral("StoreStats"), R"({"ShopId":12,"WeekRatings":[]})");
        RedireServer::sharedServer().requestStoreStats(12);
        QVERIFY(spy.wait());
        const QList<StoreStats> weeks = Database::shared().storeStats(12, true);
        // Three rows: the updated week 40 and both week-41 entries.
        QCOMPARE(weeks.size(), 3);
        QCOMPARE(weeks.at(0).avgRating, 4.5);
        QCOMPARE(weeks.at(0).count, 9);

        RedireServer::sharedServer().requestStoreStats(12);
        // wait(2) waits for the second notification overall, the one for the empty answer.
        QVERIFY(spy.wait(2));
        QCOMPARE(Database::shared().storeStats(12, true).size(), 3);
    }

    // The call's arguments map into the JSON body: 77 becomes RatingId, 5 becomes Rating and 12
    // becomes ShopId, and the saved member id becomes UserId. The Bonus flag in the answer reaches
    // the notification as a map.
    void rateProductSendsItsJsonBody() {
        NotificationSpy spy(RedireRateProductNotification);
        saveMemberId(QStringLiteral("m1"));
        m_service->answer(QStringLiteral("RateProduct"), R"({"Bonus":true})");
        RedireServer::sharedServer().requestRateProductWithRatingId(77, 5, 12);
        QVERIFY(spy.wait());
        QVERIFY(spy.last().object.toMap().value(QStringLiteral("Bonus")).toBool());
        const ScriptedService::Request request =
            m_service->requestsFor(QStringLiteral("RateProduct")).first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.url.path(), QStringLiteral("/v1/RateProduct"));
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        QCOMPARE(body.value(QStringLiteral("UserId")).toString(), QStringLiteral("m1"));
        QCOMPARE(body.value(QStringLiteral("ShopId")).toInt(), 12);
        QCOMPARE(body.value(QStringLiteral("RatingId")).toInt(), 77);
        QCOMPARE(body.value(QStringLiteral("Rating")).toInt(), 5);
    }

    // Each row lists the user attributes of a GetUserInfo answer, plus the phone and postal code
    // expected afterwards and whether an alert is shown. The saved values before the answer are
    // 12345678, 01.02.1990 and 0301.
    void userInfo_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("postCode");
        QTest::addColumn<bool>("alert");
        QTest::newRow("same birthday")
            << R"(MobileNumber="99887766" DateOfBirth="01.02.1990" PostCode="0150")"
            << "99887766"
            << "0150" << false;
        QTest::newRow("empty phone keeps the saved one, empty postal code clears")
            << R"(MobileNumber="" DateOfBirth="01.02.1990" PostCode="")"
            << "12345678"
            << "" << false;
        QTest::newRow("no postal code keeps the member's") << R"(MobileNumber="" DateOfBirth="")"
                                                           << "12345678"
                                                           << "0301" << false;
        // A birth date different from the saved one is shown in an alert. This row also has no
        // MobileNumber attribute, so the saved phone stays.
        QTest::newRow("other birthday is announced") << R"(DateOfBirth="03.04.1985" PostCode="0301")"
                                                     << "12345678"
                                                     << "0301" << true;
    }
    void userInfo() {
        QFETCH(QString, user);
        QFETCH(QString, phone);
        QFETCH(QString, postCode);
        QFETCH(bool, alert);
        UserDefaults& defaults = UserDefaults::standardUserDefaults();
        defaults.setObject(QStringLiteral("12345678"), kPhoneKey);
        defaults.setObject(QStringLiteral("01.02.1990"), kDobKey);
        defaults.setObject(QStringLiteral("0301"), kPostCodeKey);
        saveMemberId(QStringLiteral("m1"));

        NotificationSpy spy(RedireGetUserInfoNotification);
        m_service->answerSoap(QStringLiteral("GetUserInfo"),
                              QStringLiteral("<Users xmlns=\"\"><user UserID=\"m1\" %1/></Users>").arg(user));
        RedireServer::sharedServer().requestDataOfType(RequestTypeGetUserInfo);
        QVERIFY(spy.wait());
        QCOMPARE(defaults.stringForKey(kPhoneKey), phone);
        QCOMPARE(defaults.stringForKey(kPostCodeKey), postCode);
        // The server's in-memory user info must agree with what was saved to the defaults.
        QCOMPARE(RedireServer::sharedServer().dictUserInfo()->value(kPostCodeKey).toString(), postCode);
        QCOMPARE(AlertView::visibleAlerts().size(), alert ? 1 : 0);
        if (alert) {
            QCOMPARE(AlertView::visibleAlerts().first()->title(), QStringLiteral("Obs!"));
            QVERIFY(AlertView::visibleAlerts().first()->message().contains(QStringLiteral("03.04.1985")));
            // Dismissing the alert keeps it from counting as a visible alert in later tests.
            AlertView::visibleAlerts().first()->dismissWithClickedButtonIndex(0);
        }
    }

    // Only a confirming result, either an empty result in a full envelope or a bare self-closing
    // result element, saves the new code 0150. A text result is a refusal and is announced with
    // that text. Every other body keeps 0301 and is announced with a null object.
    void postalCodeUpdate_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("savedCode");
        QTest::addColumn<int>("announced"); // 0 without object, 1 with the refusal text
        const QByteArray confirmed = ScriptedService::soapEnvelope(QStringLiteral("UpdateUserSettings"), {});
        QTest::newRow("confirmed") << confirmed << "0150" << 0;
        QTest::newRow("self-closing result confirms")
            << QByteArray("<Envelope><Body><UpdateUserSettingsResult/></Body></Envelope>") << "0150" << 0;
        QTest::newRow("refused") << ScriptedService::soapEnvelope(QStringLiteral("UpdateUserSettings"),
                                                                  QStringLiteral("Ukjent postnummer"))
                                 << "0301" << 1;
        QTest::newRow("garbage") << QByteArray("garbage") << "0301" << 0;
        QTest::newRow("XHTML") << QByteArray("<html xmlns=\"http://www.w3.org/1999/xhtml\"><body/></html>")
                               << "0301" << 0;
        QTest::newRow("empty body") << QByteArray() << "0301" << 0;
        // Cutting 30 bytes off the end removes the envelope's closing tags.
        QTest::newRow("truncated") << confirmed.left(confirmed.size() - 30) << "0301" << 0;
        QTest::newRow("another operation's answer")
            << ScriptedService::soapEnvelope(QStringLiteral("GetNews"), {}) << "0301" << 0;
    }
    void postalCodeUpdate() {
        QFETCH(QByteArray, body);
        QFETCH(QString, savedCode);
        QFETCH(int, announced);
        UserDefaults& defaults = UserDefaults::standardUserDefaults();
        defaults.setObject(QStringLiteral("12345678"), kPhoneKey);
        defaults.setObject(QStringLiteral("01.02.1990"), kDobKey);
        defaults.setObject(QStringLiteral("0301"), kPostCodeKey);
        saveMemberId(QStringLiteral("m1"));

        NotificationSpy updated(RedireUserUpdatedNotification);
        m_service->answer(QStringLiteral("UpdateUserSettings"), body);
        RedireServer& server = RedireServer::sharedServer();
        // The call reports true once the update is sent. The saved code changes only after the
        // answer is read.
        QVERIFY(server.updateUserPostalCode(QStringLiteral("0150")));
        QTRY_COMPARE(server.connectionsInFlight(), 0);
        QCOMPARE(defaults.stringForKey(kPostCodeKey), savedCode);
        // Reloading the defaults shows that a rejected answer did not leave the new code stored
        // while the in-memory value was rolled back.
        UserDefaults::resetStandardUserDefaults(); // what reached the disk
        QCOMPARE(UserDefaults::standardUserDefaults().stringForKey(kPostCodeKey), savedCode);
        QCOMPARE(server.dictUserInfo()->value(kPostCodeKey).toString(), savedCode);
        // Exactly one update notification in every row, whether it succeeded, was refused or was
        // unreadable.
        QCOMPARE(updated.count(), 1);
        QCOMPARE(updated.last().object.isNull(), announced == 0);
        if (announced == 1)
            QCOMPARE(updated.last().object.toString(), QStringLiteral("Ukjent postnummer"));
    }

    // Plain-text results must have their XML entities decoded. In the splash URL &amp; becomes &,
    // and in the coupon text &#x2615; becomes the character U+2615.
    void plainTextResultsAreDecoded() {
        saveMemberId(QStringLiteral("m1"));
        NotificationSpy splash(RedireSplashAdNotification);
        NotificationSpy giveAway(RedireCouponForFriendNotification);
        m_service->answerSoap(QStringLiteral("GetSplashAd"),
                              QStringLiteral("http://bilder.example/splash?w=320&amp;h=480"));
        m_service->answerSoap(QStringLiteral("GetCouponForFriend"),
                              QStringLiteral("Kaffe &amp; bolle &#x2615;"));
        RedireServer::sharedServer().requestDataOfType(RequestTypeGetSplashAd);
        RedireServer::sharedServer().getCouponForFriend(QStringLiteral("5"));
        QVERIFY(splash.wait());
        QVERIFY(giveAway.wait());
        QCOMPARE(splash.last().object.toString(), QStringLiteral("http://bilder.example/splash?w=320&h=480"));
        QCOMPARE(giveAway.last().object.toString(), QStringLiteral("Kaffe & bolle \u2615"));
    }

    // 8 gives "GetPromotios", exactly as written. 0 gives an engaged but empty string, which
    // differs from 18, where no name exists and no value is returned.
    void requestTypeNames() {
        QCOMPARE(requestTypeName(8), std::optional<QString>(QStringLiteral("GetPromotios")));
        QCOMPARE(requestTypeName(0), std::optional<QString>(QStringLiteral("")));
        QVERIFY(!requestTypeName(18));
    }

private:
    // Rebuilt in init and released in cleanup for every test.
    std::unique_ptr<TestHome> m_home;
    // Records every request the server sends and answers it from the scripted queue for its
    // operation.
    std::unique_ptr<ScriptedService> m_service;
};

// Generates main, which runs every private slot as a test. The moc include is needed because this
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestRedireServer)
#include "tst_redireserver.moc"
