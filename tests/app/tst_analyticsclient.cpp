/*
 * Checks how AnalyticsClient delivers sessions to a test push backend and what that backend ends
 * up storing for this device. Each test gets a fresh TestHome and starts with the app active; the
 * client reads its time from m_now through a lambda, so advancing m_now between state changes
 * moves its clock without waiting. Sessions are awaited with QTRY until the client's outbox is
 * empty, then counted and inspected on the backend. cleanup() restores the configuration captured
 * in initTestCase() and the active state, so a test that changes endpoints or backgrounds the app
 * leaves nothing behind.
 */
#include "app/AnalyticsClient.h"
#include "platform/core/Configuration.h"
#include "platform/core/DebugLog.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Reachability.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/Application.h"
#include "push/PushBackend.h"
#include "storage/SettingsKeys.h"
#include "tests/support/PushTestBackend.h"
#include "tests/support/TestHome.h"

#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>
#include <QtTest>

#include <memory>

// Analytics sessions on the push backend, as the backend stores them: one per launch and per return after
// half an hour, each once however often it is sent, none with a wrong key, nothing of the member.
class TestAnalyticsClient : public QObject {
    Q_OBJECT

private:
    static inline const QString kKey = QStringLiteral("KORVOANALYTICSKEY001");
    std::unique_ptr<TestHome> m_home;
    PushTestBackend m_backend;
    QDateTime m_now;
    Configuration m_configuration;

    std::unique_ptr<AnalyticsClient> client() {
        // The lambda reads m_now at each call, so a later change to m_now takes effect on a client
        // already made.
        return std::make_unique<AnalyticsClient>(nullptr, [this] { return m_now; });
    }

    QJsonArray storedSessions() const { return m_backend.analyticsEvents(Device::identifier()); }

    static void setAnalyticsUrl(const QUrl& url) {
        Configuration configuration = Configuration::current();
        configuration.analyticsUrl = url;
        Configuration::setCurrent(configuration);
    }

    static QUrl unreachableServer() {
        QTcpServer server;
        // The server listens on a free local port and is destroyed when this returns, so nothing
        // listens at the address handed out.
        server.listen(QHostAddress::LocalHost);
        return QUrl(QStringLiteral("http://127.0.0.1:%1/parse").arg(server.serverPort()));
    }

    static void connectionCameBack() {
        // Posts the reachability change with a monitor as its object; the offline test expects the
        // client to retry on it.
        std::unique_ptr<Reachability> monitor(Reachability::reachabilityForInternetConnection());
        NotificationCenter::defaultCenter().postNotification(kReachabilityChangedNotification,
                                                             QVariant::fromValue<QObject*>(monitor.get()));
    }

private slots:
    void initTestCase() { m_configuration = Configuration::current(); }
    void init() {
        m_home = std::make_unique<TestHome>();
        // A fixed noon UTC start, from which the expected session times below are derived.
        m_now = QDateTime(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC);
        m_backend.configureApp();
        const Configuration& configuration = Configuration::current();
        PushBackend::shared().setApplicationId(configuration.pushApplicationId, configuration.pushClientKey);
        Application::shared().setApplicationState(Application::State::Active);
    }
    void cleanup() {
        Application::shared().setApplicationState(Application::State::Active);
        Configuration::setCurrent(m_configuration);
        m_home.reset();
    }

    void aLaunchStoresOneSessionWithTheKeyAndNothingOfTheMember() {
        REQUIRE_PUSH_BACKEND(m_backend);
        UserDefaults& settings = UserDefaults::standardUserDefaults();
        // Member, phone and birth date are put in the settings only so that their absence from the
        // stored session can be checked.
        settings.setObject(QStringLiteral("member-4711"), kUserIdKey);
        settings.setObject(QStringLiteral("41234567"), kPhoneKey);
        settings.setObject(QStringLiteral("01.02.1990"), kDobKey);
        const auto analytics = client();
        analytics->startSession(kKey);
        analytics->setBackgroundSessionsEnabled(false);
        QTRY_COMPARE(analytics->waitingSessions(), 0);

        const QJsonArray sessions = storedSessions();
        QCOMPARE(sessions.size(), 1);
        const QJsonObject session = sessions.first().toObject();
        QCOMPARE(session.value(QStringLiteral("name")).toString(), QStringLiteral("AppOpened"));
        QCOMPARE(session.value(QStringLiteral("analyticsKey")).toString(), kKey);
        QCOMPARE(session.value(QStringLiteral("at")).toObject().value(QStringLiteral("iso")).toString(),
                 QStringLiteral("2026-12-01T12:00:00.000Z"));
        const QJsonObject dimensions = session.value(QStringLiteral("dimensions")).toObject();
        for (const QString& dimension :
             {QStringLiteral("appVersion"), QStringLiteral("system"), QStringLiteral("locale")})
            QVERIFY2(!dimensions.value(dimension).toString().isEmpty(), qPrintable(dimension));
        const QString stored = QString::fromUtf8(QJsonDocument(session).toJson());
        // The birth date is searched by its year alone, so it is found in any date format.
        for (const QString& personal :
             {QStringLiteral("member-4711"), QStringLiteral("41234567"), QStringLiteral("1990")})
            QVERIFY2(!stored.contains(personal), qPrintable(stored));
    }

    void aReturnFromTheBackgroundStartsASessionAfterHalfAnHour_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("backgroundSessions");
        QTest::addColumn<int>("sessions");
        QTest::newRow("31 minutes") << 31 << false << 2;
        // Exactly thirty minutes still counts as a new session, so the boundary is inclusive.
        QTest::newRow("exactly 30 minutes") << 30 << false << 2;
        QTest::newRow("5 minutes") << 5 << false << 1;
        // With background sessions enabled, the return after 31 minutes adds no session.
        QTest::newRow("31 minutes, background sessions on") << 31 << true << 1;
    }
    void aReturnFromTheBackgroundStartsASessionAfterHalfAnHour() {
        REQUIRE_PUSH_BACKEND(m_backend);
        QFETCH(int, minutes);
        QFETCH(bool, backgroundSessions);
        QFETCH(int, sessions);
        const QDateTime launch = m_now;
        const auto analytics = client();
        analytics->startSession(kKey);
        analytics->setBackgroundSessionsEnabled(backgroundSessions);
        Application::shared().setApplicationState(Application::State::Background);
        // The clock moves while the app is in the background, so the client sees the whole absence
        // on its return.
        m_now = m_now.addSecs(minutes * 60);
        Application::shared().setApplicationState(Application::State::Active);
        QTRY_COMPARE(analytics->waitingSessions(), 0);

        const QJsonArray stored = storedSessions();
        QCOMPARE(stored.size(), sessions);
        // The last session's time is the return when a second session was expected (31 minutes on
        // gives 12:31:00.000Z), else the launch's.
        QCOMPARE(stored.last()
                     .toObject()
                     .value(QStringLiteral("at"))
                     .toObject()
                     .value(QStringLiteral("iso"))
                     .toString(),
                 (sessions == 2 ? m_now : launch).toString(Qt::ISODateWithMs));
    }

    void offlineSessionsArriveOnceWhenTheConnectionReturns() {
        REQUIRE_PUSH_BACKEND(m_backend);
        DebugLog::Capture log;
        setAnalyticsUrl(unreachableServer());
        auto analytics = client();
        analytics->startSession(kKey);
        QTRY_VERIFY(!log.lines()
                         .filter(QStringLiteral("Analytics outbox: AppOpened"))
                         .filter(QStringLiteral("not delivered"))
                         .isEmpty());
        QCOMPARE(analytics->waitingSessions(), 1);

        setAnalyticsUrl({}); // back to the push backend
        connectionCameBack();
        // The 800 ms limit only passes if the reachability notification triggers the delivery, not
        // the next scheduled attempt.
        QTRY_COMPARE_WITH_TIMEOUT(analytics->waitingSessions(), 0,
                                  800); // before the next attempt's pause ends
        QCOMPARE(storedSessions().size(), 1);

        // A session the backend stored while the app was killed before it could forget it: the next start
        // sends it again, and the backend keeps it once.
        analytics.reset();
        setAnalyticsUrl(unreachableServer());
        m_now = m_now.addSecs(3600);
        analytics = client();
        analytics->startSession(kKey);
        const QString outbox = m_home->filePath(QStringLiteral("AnalyticsOutbox.json"));
        // A copy of the outbox as this start left it; it is put back below to make the client send
        // again what it already sent.
        QVERIFY(QFile::copy(outbox, outbox + QStringLiteral(".before")));
        analytics.reset();
        setAnalyticsUrl({});
        m_now = m_now.addSecs(3600);
        analytics = client();
        analytics->startSession(kKey);
        QTRY_COMPARE(analytics->waitingSessions(), 0);
        // Three: the first launch's session, the one left waiting by the unreachable start, and
        // this launch's.
        QCOMPARE(storedSessions().size(), 3);

        analytics.reset();
        QVERIFY(QFile::remove(outbox));
        QVERIFY(QFile::rename(outbox + QStringLiteral(".before"), outbox));
        m_now = m_now.addSecs(3600);
        analytics = client();
        analytics->startSession(kKey);
        QTRY_COMPARE(analytics->waitingSessions(), 0);
        // Four, not five: the restored outbox sends the earlier waiting session again, which the
        // backend keeps once, and only this launch's session is new.
        QCOMPARE(storedSessions().size(), 4);
    }

    void aWrongKeyIsRefusedAndLoggedOnce() {
        REQUIRE_PUSH_BACKEND(m_backend);
        DebugLog::Capture log;
        const auto analytics = client();
        analytics->startSession(QStringLiteral("WRONGANALYTICSKEY000"));
        // The refused session leaves the outbox instead of waiting for a retry.
        QTRY_COMPARE(analytics->waitingSessions(), 0);
        QTest::qWait(1500); // a retry would come after one second
        const QStringList refused = log.lines().filter(QStringLiteral("Analytics outbox"));
        // Exactly one outbox line: the refusal is logged once and not retried within the wait.
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused.first().contains(QStringLiteral("Wrong analytics key")),
                 qPrintable(refused.first()));
        QCOMPARE(storedSessions().size(), 0);
    }

    void withoutAnEndpointItStaysSilentAndSaysSoOnce() {
        // With neither the push server nor an analytics address there is no endpoint, so this test
        // runs without the backend.
        Configuration configuration = Configuration::current();
        configuration.pushServerUrl.clear();
        configuration.analyticsUrl.clear();
        Configuration::setCurrent(configuration);
        DebugLog::Capture log;
        const auto analytics = client();
        analytics->startSession(kKey);
        analytics->setBackgroundSessionsEnabled(false);
        Application::shared().setApplicationState(Application::State::Background);
        m_now = m_now.addSecs(3600);
        Application::shared().setApplicationState(Application::State::Active);
        // A launch and a return an hour later would each start a session, yet the missing endpoint
        // is logged once.
        QCOMPARE(log.lines().filter(QStringLiteral("no endpoint")).size(), 1);
        QCOMPARE(analytics->waitingSessions(), 0);
        // No outbox file is written when there is nowhere to send.
        QVERIFY(!QFile::exists(m_home->filePath(QStringLiteral("AnalyticsOutbox.json"))));
    }
};

// The moc output is included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestAnalyticsClient)
#include "tst_analyticsclient.moc"
