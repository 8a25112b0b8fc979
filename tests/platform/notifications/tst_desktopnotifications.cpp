/*
 * Tests DesktopNotifications against two fakes on the session bus: the freedesktop notification
 * service and the desktop portal's Notification interface. Each fake opens its own named
 * connection and claims its well-known name there, so the class under test reaches it as it would
 * a separate process. The tests cover escaping that depends on the service's capabilities, the
 * portal being used when it answers, clicks reported through ActionInvoked, and falling back to
 * the service when the portal refuses.
 */
#include "platform/notifications/DesktopNotifications.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");

// The desktop's notification service, on a connection of its own to the test's private session bus.
class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Exports its slots at the standard notification path and claims the service name, so calls
    // from the default session connection land here.
    explicit FakeNotificationService(QStringList capabilities)
        : m_capabilities(std::move(capabilities))
        , m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-service"))) {
        m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                             QDBusConnection::ExportAllSlots);
        m_bus.registerService(kService);
    }
    // Drops the name and the object and closes the named connection, so the next test can connect
    // under "fake-service" again.
    ~FakeNotificationService() override {
        m_bus.unregisterService(kService);
        m_bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-service"));
    }

    int capabilityQuestions = 0;
    QStringList bodies;

public slots:
    // Counted, so a test can wait until DesktopNotifications has asked before showing anything.
    QStringList GetCapabilities() {
        ++capabilityQuestions;
        return m_capabilities;
    }
    // Only the body is kept; the returned id is the 1-based count of bodies so far.
    uint Notify(const QString&, uint, const QString&, const QString&, const QString& body, const QStringList&,
                const QVariantMap&, int) {
        bodies.append(body);
        return uint(bodies.size());
    }

private:
    QStringList m_capabilities;
    QDBusConnection m_bus;
};

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// The desktop portal's notifications, on a connection of its own; one without a backend refuses them.
class FakeNotificationPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Notification")
public:
    explicit FakeNotificationPortal(bool refuses)
        : m_refuses(refuses)
        , m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal"))) {
        m_bus.registerObject(kPortalPath, this, QDBusConnection::ExportAllSlots);
        m_bus.registerService(kPortal);
    }
    ~FakeNotificationPortal() override {
        m_bus.unregisterService(kPortal);
        m_bus.unregisterObject(kPortalPath);
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    }

    // The person clicks the notification.
    void activate(const QString& id) {
        // Emits ActionInvoked with the id as a string, the "default" action and no parameters, as
        // a click on the notification itself would.
        QDBusMessage signal =
            QDBusMessage::createSignal(kPortalPath, QStringLiteral("org.freedesktop.portal.Notification"),
                                       QStringLiteral("ActionInvoked"));
        signal << id << QStringLiteral("default") << QVariantList();
        m_bus.send(signal);
    }

    QHash<QString, QVariantMap> shown;

public slots:
    // With m_refuses set, every call is answered with a NotSupported D-Bus error through
    // QDBusContext; otherwise the notification is stored under its id.
    void AddNotification(const QString& id, const QVariantMap& notification) {
        if (m_refuses)
            sendErrorReply(QDBusError::NotSupported, QStringLiteral("No notification backend"));
        else
            shown.insert(id, notification);
    }
    void RemoveNotification(const QString& id) { shown.remove(id); }

private:
    bool m_refuses;
    QDBusConnection m_bus;
};

} // namespace

class TestDesktopNotifications : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Fails instead of skipping, so a missing bus is never mistaken for a pass.
        if (!QDBusConnection::sessionBus().isConnected())
            QFAIL("no session bus: ctest runs this test under dbus-run-session");
    }

    void aPushTextIsShownAsWritten_data() {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("body");
        // When the service reads markup, <, > and & are expected as entities; with plain bodies
        // the text must arrive unchanged.
        QTest::newRow("service reads markup")
            << QStringList{QStringLiteral("body"), QStringLiteral("body-markup")}
            << QStringLiteral("Bø &lt;b&gt;Torg&lt;/b&gt; &amp; co");
        QTest::newRow("service shows plain text")
            << QStringList{QStringLiteral("body")} << QStringLiteral("Bø <b>Torg</b> & co");
    }
    void aPushTextIsShownAsWritten() {
        QFETCH(QStringList, capabilities);
        FakeNotificationService service(capabilities);
        DesktopNotifications notifications;
        QTRY_COMPARE(service.capabilityQuestions, 1);
        QTest::qWait(50); // the answer on its way back
        // Both rows show the same text, so only the service's capabilities decide what body
        // arrives.
        notifications.show(QStringLiteral("Korvo Store"), QStringLiteral("Bø <b>Torg</b> & co"));
        QTRY_COMPARE(service.bodies.size(), 1);
        QTEST(service.bodies.first(), "body");
    }

    // The portal shows plain text, and a click on the notification is told with the id show() gave.
    void thePortalShowsThemWhereItIsOffered() {
        FakeNotificationService service({QStringLiteral("body-markup")});
        FakeNotificationPortal portal(false);
        DesktopNotifications notifications;
        QSignalSpy activated(&notifications, &DesktopNotifications::activated);
        // Two shows, so the id returned for the second must pick its own entry out of two in the
        // portal.
        notifications.show(QStringLiteral("Korvo Store"), QStringLiteral("Først"));
        const uint id =
            notifications.show(QStringLiteral("Korvo Store"), QStringLiteral("Bø <b>Torg</b> & co"));
        QTRY_COMPARE(portal.shown.size(), 2);
        // The portal stores notifications under the decimal string of the id that show returned.
        const QVariantMap shown = portal.shown.value(QString::number(id));
        QCOMPARE(shown.value(QStringLiteral("title")).toString(), QStringLiteral("Korvo Store"));
        QCOMPARE(shown.value(QStringLiteral("body")).toString(), QStringLiteral("Bø <b>Torg</b> & co"));
        // The service advertises markup, yet nothing goes to it, and the portal gets the text
        // unescaped.
        QVERIFY(service.bodies.isEmpty());

        portal.activate(QString::number(id));
        QTRY_COMPARE(activated.size(), 1);
        QCOMPARE(activated.first().first().toUInt(), id);
        // closeAll must remove each shown notification from the portal.
        notifications.closeAll();
        QTRY_VERIFY(portal.shown.isEmpty());
    }

    void aNotificationThePortalRefusesGoesToTheNotificationService() {
        FakeNotificationService service({QStringLiteral("body")});
        FakeNotificationPortal portal(true);
        DesktopNotifications notifications;
        notifications.show(QStringLiteral("Korvo Store"), QStringLiteral("Ny kupong!"));
        // The portal refuses with a D-Bus error and the text still reaches the service; a second
        // show must reach it too.
        QTRY_COMPARE(service.bodies, QStringList{QStringLiteral("Ny kupong!")});
        notifications.show(QStringLiteral("Korvo Store"), QStringLiteral("Enda en"));
        QTRY_COMPARE(service.bodies.size(), 2);
    }
};

QTEST_MAIN(TestDesktopNotifications)
#include "tst_desktopnotifications.moc"
