/*
 * Tests RemoteNotifications against the push test backend, with the test class itself as the
 * delegate. The delegate records the device token and any error. It also logs each received push
 * as a line naming its pushObjectId and the application's state at that moment. Observers for
 * entering the foreground and becoming active log into the same list, so one comparison checks
 * their order. Each test gets a fresh TemporaryHome from init; cleanup unregisters, cancels local
 * notifications and makes the application active again.
 */
#include "platform/core/Configuration.h"
#include "platform/core/NotificationCenter.h"
#include "platform/notifications/RemoteNotifications.h"
#include "platform/widgets/Application.h"
#include "tests/support/PushTestBackend.h"
#include "tests/support/TemporaryHome.h"

#include <QJsonObject>
#include <QTcpServer>
#include <QtTest>

#include <memory>

// Remote notifications against the push backend: the token per installation, a failed registration, and
// a push reaching the app by its state, as a phone delivers it.
class TestRemoteNotifications : public QObject, public RemoteNotificationDelegate {
    Q_OBJECT

public:
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& deviceToken) override {
        m_token = deviceToken;
    }
    void applicationDidFailToRegisterForRemoteNotificationsWithError(const Error& error) override {
        m_error = error;
    }
    // Reads the state inside the callback, so the line shows what the app was in when the push
    // reached it. Any state other than active or inactive is written as "in the background".
    void applicationDidReceiveRemoteNotification(const QVariantMap& userInfo) override {
        const Application::State state = Application::shared().applicationState();
        m_events << QStringLiteral("received %1 while %2")
                        .arg(userInfo.value(QStringLiteral("pushObjectId")).toString(),
                             state == Application::State::Active     ? QStringLiteral("active")
                             : state == Application::State::Inactive ? QStringLiteral("inactive")
                                                                     : QStringLiteral("in the background"));
    }

private:
    std::unique_ptr<TemporaryHome> m_home;
    PushTestBackend m_backend;
    QByteArray m_token;
    std::optional<Error> m_error;
    QStringList m_events;

    // Configures the backend, registers, then waits first for the token and then for the
    // connection, both of which arrive asynchronously.
    void registerAndConnect() {
        m_backend.configureApp();
        RemoteNotifications::shared().registerForRemoteNotificationTypes(7);
        QTRY_VERIFY(!m_token.isEmpty());
        QTRY_VERIFY(RemoteNotifications::shared().isConnected());
    }
    // The alert text is what a shown notification carries; pushObjectId names the push in the log
    // lines.
    static QJsonObject payload(const QString& pushId) {
        return {{QStringLiteral("aps"), QJsonObject{{QStringLiteral("alert"), QStringLiteral("Ny kupong!")}}},
                {QStringLiteral("pushObjectId"), pushId}};
    }

private slots:
    void initTestCase() {
        // Registered once for the whole run; the observers are added once too, since init only
        // clears what they write.
        RemoteNotifications::shared().setDelegate(this);
        NotificationCenter& center = NotificationCenter::defaultCenter();
        center.addObserver(this, ApplicationWillEnterForegroundNotification, [this](const Notification&) {
            m_events << QStringLiteral("will enter foreground");
        });
        center.addObserver(this, ApplicationDidBecomeActiveNotification,
                           [this](const Notification&) { m_events << QStringLiteral("did become active"); });
    }
    void init() {
        m_home = std::make_unique<TemporaryHome>();
        m_token.clear();
        m_error.reset();
        m_events.clear();
    }
    void cleanup() {
        RemoteNotifications::shared().unregisterForRemoteNotifications();
        RemoteNotifications::shared().cancelAllLocalNotifications();
        Application::shared().setApplicationState(Application::State::Active);
        m_home.reset();
    }

    void theTokenIsMadeOncePerInstallation() {
        REQUIRE_PUSH_BACKEND(m_backend);
        registerAndConnect();
        const QByteArray first = m_token;
        // A token is 32 bytes, and asking again in the same home must bring back the same bytes.
        QCOMPARE(first.size(), 32);
        m_token.clear();
        RemoteNotifications::shared().registerForRemoteNotifications();
        QTRY_COMPARE(m_token, first);

        // A new home counts as a new installation and must get a different token.
        m_home = std::make_unique<TemporaryHome>();
        m_token.clear();
        RemoteNotifications::shared().registerForRemoteNotifications();
        QTRY_VERIFY(!m_token.isEmpty());
        QVERIFY(m_token != first);
    }

    void registrationFailsWithoutAnAnsweringBackend_data() {
        QTest::addColumn<bool>("configured");
        QTest::newRow("nothing listening") << true;
        QTest::newRow("none configured") << false;
    }
    void registrationFailsWithoutAnAnsweringBackend() {
        QFETCH(bool, configured);
        // Listens only to get a free port and then closes, so the configured URL points at a port
        // with nothing behind it.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        Configuration configuration = Configuration::current();
        // An empty URL is the case with no backend configured at all.
        configuration.pushServerUrl =
            configured ? QUrl(QStringLiteral("http://127.0.0.1:%1/parse").arg(closed.serverPort())) : QUrl();
        closed.close();
        Configuration::setCurrent(configuration);

        RemoteNotifications::shared().registerForRemoteNotificationTypes(7);

        // The failure arrives asynchronously and is in RemoteNotifications' error domain, with no
        // token and no connection.
        QTRY_VERIFY(m_error.has_value());
        QCOMPARE(m_error->domain, RemoteNotifications::ErrorDomain);
        QVERIFY(m_token.isEmpty());
        QVERIFY(!RemoteNotifications::shared().isConnected());
    }

    void aPushReachesTheAppByItsState() {
        REQUIRE_PUSH_BACKEND(m_backend);
        registerAndConnect();
        // The backend addresses the device by the token's hex text.
        const QString token = QString::fromLatin1(m_token.toHex());
        QVERIFY(m_backend.deliver(token, payload(QStringLiteral("first"))));
        QTRY_COMPARE(m_events, QStringList{QStringLiteral("received first while active")});
        // While the app is active, the push goes straight to the delegate and nothing is kept as
        // delivered.
        QVERIFY(RemoteNotifications::shared().deliveredNotifications().isEmpty());

        // The window lost the focus: the push is shown on the desktop and the app hears it in the background.
        Application::shared().setApplicationState(Application::State::Inactive);
        m_events.clear();
        QVERIFY(m_backend.deliver(token, payload(QStringLiteral("second"))));
        QTRY_COMPARE(RemoteNotifications::shared().deliveredNotifications().size(), 1);
        const DeliveredNotification shown = RemoteNotifications::shared().deliveredNotifications().first();
        QCOMPARE(shown.text, QStringLiteral("Ny kupong!"));
        // Although the state set was inactive, the delegate hears this push in a state logged as
        // in the background.
        QCOMPARE(m_events, QStringList{QStringLiteral("received second while in the background")});

        m_events.clear();
        // Opening the notification logs the foreground notice, then the push while inactive, then
        // becoming active, and removes it from the delivered list.
        RemoteNotifications::shared().openNotification(shown.id);
        QCOMPARE(m_events, (QStringList{QStringLiteral("will enter foreground"),
                                        QStringLiteral("received second while inactive"),
                                        QStringLiteral("did become active")}));
        QVERIFY(RemoteNotifications::shared().deliveredNotifications().isEmpty());
    }
};

QTEST_MAIN(TestRemoteNotifications)
#include "tst_remotenotifications.moc"
