#include "platform/notifications/DesktopNotifications.h"

#include <QDBusConnection>
#include <QTest>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");

// The desktop's notification service, on a connection of its own to the test's private session bus.
class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    explicit FakeNotificationService(QStringList capabilities)
        : m_capabilities(std::move(capabilities))
        , m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-service"))) {
        m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                             QDBusConnection::ExportAllSlots);
        m_bus.registerService(kService);
    }
    ~FakeNotificationService() override {
        m_bus.unregisterService(kService);
        m_bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-service"));
    }

    int capabilityQuestions = 0;
    QStringList bodies;

public slots:
    QStringList GetCapabilities() {
        ++capabilityQuestions;
        return m_capabilities;
    }
    uint Notify(const QString&, uint, const QString&, const QString&, const QString& body, const QStringList&,
                const QVariantMap&, int) {
        bodies.append(body);
        return uint(bodies.size());
    }

private:
    QStringList m_capabilities;
    QDBusConnection m_bus;
};

} // namespace

class TestDesktopNotifications : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!QDBusConnection::sessionBus().isConnected())
            QFAIL("no session bus: ctest runs this test under dbus-run-session");
    }

    void aPushTextIsShownAsWritten_data() {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("body");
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
        notifications.show(QStringLiteral("Korvo Store"), QStringLiteral("Bø <b>Torg</b> & co"));
        QTRY_COMPARE(service.bodies.size(), 1);
        QTEST(service.bodies.first(), "body");
    }
};

QTEST_MAIN(TestDesktopNotifications)
#include "tst_desktopnotifications.moc"
