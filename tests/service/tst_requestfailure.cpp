/*
 * Checks, through the shared RedireServer and a ScriptedService that replies with a set body and
 * HTTP status, when a RedireRequestFailedNotification is posted and what its user info carries.
 * Each test puts a NotificationSpy on the failure name before sending, then sends through the send
 * helper, which maps a request type to the server call that issues it. Tests that expect an answer
 * wait until connectionsInFlight drops to zero before counting, so a late second announcement
 * would still be caught. init and cleanup give each test a fresh home, service and shared server,
 * with the member id "m1" stored under kUserIdKey.
 */
#include "platform/core/Configuration.h"
#include "platform/core/UserDefaults.h"
#include "service/ConnectionStorage.h"
#include "service/RedireNotifications.h"
#include "service/RedireServer.h"
#include "service/RequestType.h"
#include "storage/SettingsKeys.h"
#include "tests/support/NotificationSpy.h"
#include "tests/support/ScriptedService.h"
#include "tests/support/TestHome.h"

#include <QTcpServer>
#include <QtTest>

#include <memory>

// Every way a request can end without a usable answer is announced once, after the answer's own handling, so
// that a waiting screen can stop and tell the person; an answer that was read announces nothing.
class TestRequestFailure : public QObject {
    Q_OBJECT

private slots:
    // Each test gets a new home and service. The member id goes into the defaults after the new
    // home is made, and resetSharedServer drops any connection a previous test left running.
    void init() {
        m_home = std::make_unique<TestHome>();
        m_service = std::make_unique<ScriptedService>();
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("m1"), kUserIdKey);
        RedireServer::resetSharedServer();
    }
    // The server is reset before the service and home are destroyed, so no connection is still
    // running against them; this is the reverse of the order init builds them in.
    void cleanup() {
        RedireServer::resetSharedServer();
        m_service.reset();
        m_home.reset();
    }

    // Each row is one way an answer can fail to be read: an HTTP error page, an error element
    // inside a normal 200 envelope, a SOAP fault with status 500, bytes that are not UTF-8, bodies
    // that are not well-formed for list, registration and news requests, and JSON of the wrong
    // shape for the two rating calls. The type column is an int so send can switch on it.
    void answersThatAreNotReadAreAnnounced_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");

        const QByteArray error = ScriptedService::soapEnvelope(
            QStringLiteral("GetOffers"),
            QStringLiteral("<error xmlns=\"\" Id=\"42\" Message=\"Nope\" Source=\"Redire\"/>"));
        QTest::newRow("error status") << int(RequestTypeGetLoyaltyCards) << "GetLoyaltyCards"
                                      << QByteArray("<html><body>Bad gateway</body></html>") << 502;
        QTest::newRow("service error") << int(RequestTypeGetOffers) << "GetOffers" << error << 200;
        QTest::newRow("SOAP fault") << int(RequestTypeRegisterUser) << "RegisterUser"
                                    << ScriptedService::soapFault(QStringLiteral("soap:Server"),
                                                                  QStringLiteral("Boom"))
                                    << 500;
        QTest::newRow("not UTF-8") << int(RequestTypeGetPromotions) << "GetPromotions"
                                   << QByteArray("<a>\xff\xfe\xfd</a>") << 200;
        QTest::newRow("list answer not well-formed")
            << int(RequestTypeGetRewards) << "GetRewards" << QByteArray("this is not xml") << 200;
        QTest::newRow("registration answer not well-formed")
            << int(RequestTypeRegisterUser) << "RegisterUser" << QByteArray("garbage") << 200;
        QTest::newRow("news answer not well-formed")
            << int(RequestTypeGetNews) << "GetNews" << QByteArray("<html><body>Logg inn") << 200;
        // The rating state row sends a JSON array and the ratings row a lone object, so both parse
        // as JSON but not in the shape these requests are read as.
        QTest::newRow("rating state of the wrong shape")
            << int(RequestTypeGetRatingState) << "RatingState" << QByteArray("[1,2]") << 200;
        QTest::newRow("ratings of the wrong shape")
            << int(RequestTypeGetRatings) << "Ratings" << QByteArray("{\"ShopId\":1}") << 200;
    }
    void answersThatAreNotReadAreAnnounced() {
        QFETCH(int, type);
        QFETCH(QString, operation);
        QFETCH(QByteArray, body);
        QFETCH(int, status);

        // The spy is made before the reply is scripted and the request sent, so an announcement
        // posted early is not missed.
        NotificationSpy failures(RedireRequestFailedNotification);
        m_service->answer(operation, body, status);
        send(type);
        QVERIFY(failures.wait());
        // Waiting for no connections in flight lets any further announcement arrive before the
        // count is checked, which is what gives the count of one its meaning.
        QTRY_COMPARE(RedireServer::sharedServer().connectionsInFlight(), 0);
        QCOMPARE(failures.count(), 1);
        // The announcement names the request type that failed and a non-empty reason; for the
        // service error row the type read back is RequestTypeGetOffers.
        QCOMPARE(failures.last().userInfo.value(RequestFailedTypeKey).toInt(), type);
        QVERIFY(!failures.last().userInfo.value(RequestFailedReasonKey).toString().isEmpty());
        // The service answered: the connection is not to blame.
        QCOMPARE(failures.last().userInfo.value(RequestFailedAnsweredKey), QVariant(true));
    }

    // Observers append to a local list in the order notifications arrive; a SOAP fault to GetNews
    // must still post the news notification first and the failure after it.
    void failureComesAfterTheAnswersOwnNotification() {
        QStringList order;
        NotificationCenter& center = NotificationCenter::defaultCenter();
        center.addObserver(this, RedireNewsNotification, [&](const Notification&) { order << "news"; });
        center.addObserver(this, RedireRequestFailedNotification,
                           [&](const Notification&) { order << "failed"; });
        m_service->answer(QStringLiteral("GetNews"),
                          ScriptedService::soapFault(QStringLiteral("soap:Server"), QStringLiteral("x")),
                          500);
        send(RequestTypeGetNews);
        QTRY_COMPARE(order, (QStringList{"news", "failed"}));
        // The observers capture order by reference, so they are removed before the function
        // returns and the list goes away.
        center.removeObserver(this);
    }

    // Listening without a port asks the system for a free one; closing it leaves a known port with
    // nothing behind it, so a request there is refused at once instead of waiting.
    void refusedConnectionIsAnnounced() {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        // The SOAP endpoint in the current configuration is pointed at that closed local port;
        // only the port differs between runs.
        Configuration configuration = Configuration::current();
        configuration.soapEndpoint = QUrl(QStringLiteral("http://127.0.0.1:%1/Feed5/Korvo.asmx").arg(port));
        Configuration::setCurrent(configuration);

        NotificationSpy failures(RedireRequestFailedNotification);
        send(RequestTypeGetOffers);
        QVERIFY(failures.wait());
        QCOMPARE(failures.last().userInfo.value(RequestFailedTypeKey).toInt(), int(RequestTypeGetOffers));
        // No HTTP answer came, so the announcement marks the request as unanswered.
        QCOMPARE(failures.last().userInfo.value(RequestFailedAnsweredKey), QVariant(false));
    }

    void timeOutIsAnnounced() {
        // The transfer reports its time-out as this failure; waiting the real 30 seconds proves nothing more.
        RedireServer& server = RedireServer::sharedServer();
        NotificationSpy failures(RedireRequestFailedNotification);
        // The GetOffers request is started and stays in flight; the failure reported below belongs
        // to a second connection, and the announcement must carry that connection's type,
        // GetSplashAd, not the other's.
        server.requestDataOfType(RequestTypeGetOffers);
        QCOMPARE(server.connectionsInFlight(), 1);
        // addConnectionWithParameters takes the service name, the parameter names, a values list
        // in the same order and the request type; conn() of the returned connection is what
        // connectionDidFailWithError is given.
        RedireConnection* connection =
            server.addConnectionWithParameters({{RequestServiceKey, QStringLiteral("GetSplashAd")},
                                                {RequestKeysKey, QStringList{QStringLiteral("UserID")}},
                                                {RequestValuesKey, QVariantList{QStringLiteral("m1")}},
                                                {RequestTypeKey, int(RequestTypeGetSplashAd)}});
        // The error's message text becomes the announcement's reason unchanged, as the comparison
        // below checks.
        server.connectionDidFailWithError(
            connection->conn(),
            Error{QStringLiteral("NSURLErrorDomain"), -1001, QStringLiteral("The request timed out.")});
        QVERIFY(failures.wait()); // told in its turn, after the event loop comes back
        // Only one announcement arrives: the GetOffers connection still in flight has posted none.
        QCOMPARE(failures.count(), 1);
        QCOMPARE(failures.last().userInfo.value(RequestFailedTypeKey).toInt(), int(RequestTypeGetSplashAd));
        QCOMPARE(failures.last().userInfo.value(RequestFailedReasonKey).toString(),
                 QStringLiteral("The request timed out."));
        QCOMPARE(failures.last().userInfo.value(RequestFailedAnsweredKey), QVariant(false));
    }

    // The rows cover a coupon list with one coupon, a coupon list with none and a JSON rating
    // state; an empty list is still an answer that was read and must not count as a failure.
    void answersThatAreReadAnnounceNothing_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("notification");
        QTest::newRow("coupon list")
            << int(RequestTypeGetOffers) << "GetOffers"
            << ScriptedService::soapEnvelope(
                   QStringLiteral("GetOffers"),
                   QStringLiteral("<Coupons xmlns=\"\"><Coupon Id=\"1\" TypeId=\"147\"/></Coupons>"))
            << RedireOffersNotification;
        QTest::newRow("empty coupon list")
            << int(RequestTypeGetOffers) << "GetOffers"
            << ScriptedService::soapEnvelope(QStringLiteral("GetOffers"),
                                             QStringLiteral("<Coupons xmlns=\"\"/>"))
            << RedireOffersNotification;
        QTest::newRow("rating state")
            << int(RequestTypeGetRatingState) << "RatingState"
            << QByteArray("{\"RatingAvailable\":true,\"RemRatings\":3}") << RedireRatingStateNotification;
    }
    void answersThatAreReadAnnounceNothing() {
        QFETCH(int, type);
        QFETCH(QString, operation);
        QFETCH(QByteArray, body);
        QFETCH(QString, notification);
        NotificationSpy answered(notification);
        NotificationSpy failures(RedireRequestFailedNotification);
        m_service->answer(operation, body);
        send(type);
        // The answer's own notification proves the reply was read; draining in-flight connections
        // then gives any failure announcement time to appear before the count of zero is checked.
        QVERIFY(answered.wait());
        QTRY_COMPARE(RedireServer::sharedServer().connectionsInFlight(), 0);
        QCOMPARE(failures.count(), 0);
    }

private:
    // Types with their own server call are sent through it: registration with fixed mobile number,
    // birth date and postal code strings, rating state and ratings with no arguments; every other
    // type goes through requestDataOfType. A new row of such a type needs a case here.
    static void send(int type) {
        RedireServer& server = RedireServer::sharedServer();
        switch (type) {
        case RequestTypeRegisterUser:
            server.registerUserWithMobile(QStringLiteral("91234567"), QStringLiteral("01.01.1990"),
                                          QStringLiteral("0150"));
            break;
        case RequestTypeGetRatingState:
            server.requestRatingState();
            break;
        case RequestTypeGetRatings:
            server.requestRatings();
            break;
        default:
            server.requestDataOfType(type);
        }
    }

    // Owned for one test only: made in init and released in cleanup.
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedService> m_service;
};

// QTEST_MAIN provides the application and event loop that the replies and the announcements posted
// from it need.
QTEST_MAIN(TestRequestFailure)
#include "tst_requestfailure.moc"
