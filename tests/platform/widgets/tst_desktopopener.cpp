/*
 * Tests DesktopOpener::open against a fake desktop portal and FakeOpener, on the session bus that
 * dbus-run-session provides. FakeOpenUriPortal takes the portal's bus name and object path on a
 * connection of its own, records each OpenURI address, and either answers with a Response signal
 * on a request path or replies with an error. open() returns an object whose answered signal says
 * whether the address was handed over. The table expects the portal to be tried first, its answer
 * to stand whenever it gives one, and xdg-open, seen through FakeOpener, to be used only when
 * there is no portal or the call is refused.
 */
#include "platform/widgets/DesktopOpener.h"
#include "tests/support/FakeOpener.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTest>

#include <optional>

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// What the fake portal does with an address: answers on the request object, as the real one does once the
// desktop has started a program (0) or found none (2), or refuses the call as a portal without an OpenURI
// backend does.
enum class PortalBehaviour { None, Opens, FindsNothing, RefusesTheCall };

// The desktop portal's OpenURI, on a connection of its own to the test's private session bus.
class FakeOpenUriPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.OpenURI")
public:
    // A connection of its own makes the portal a separate peer on the bus, so calls reach it as
    // messages with a sender it can read.
    explicit FakeOpenUriPortal(PortalBehaviour behaviour)
        : m_behaviour(behaviour)
        , m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal"))) {
        m_bus.registerObject(kPortalPath, this, QDBusConnection::ExportAllSlots);
        m_bus.registerService(kPortal);
    }
    // Gives up the name and object and drops the named connection, so the next row can register
    // them afresh.
    ~FakeOpenUriPortal() override {
        m_bus.unregisterService(kPortal);
        m_bus.unregisterObject(kPortalPath);
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    }

    QStringList addresses;

public slots:
    // The reply is a request object path built from the caller's unique bus name and its
    // handle_token option, and the answer arrives as a Response signal on that path.
    QDBusObjectPath OpenURI(const QString&, const QString& uri, const QVariantMap& options) {
        addresses.append(uri);
        if (m_behaviour == PortalBehaviour::RefusesTheCall) {
            sendErrorReply(QDBusError::NotSupported, QStringLiteral("No OpenURI backend"));
            return {};
        }
        // The unique name loses its leading colon and has its dots made underscores, so a sender
        // ":1.42" becomes "1_42".
        const QString sender = message().service().mid(1).replace(u'.', u'_');
        const QString request =
            QStringLiteral("%1/request/%2/%3")
                .arg(kPortalPath, sender, options.value(QStringLiteral("handle_token")).toString());
        QDBusMessage response = QDBusMessage::createSignal(
            request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        response << uint(m_behaviour == PortalBehaviour::Opens ? 0 : 2) << QVariantMap();
        // The signal goes out before the reply, so a caller has to be watching the request path
        // before it calls.
        m_bus.send(response);
        return QDBusObjectPath(request);
    }

private:
    PortalBehaviour m_behaviour;
    QDBusConnection m_bus;
};

} // namespace

// Lets PortalBehaviour be used as a column type in the data table.
Q_DECLARE_METATYPE(PortalBehaviour)

class TestDesktopOpener : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Fails at once without a session bus, since the fake portal needs one to register on.
        if (!QDBusConnection::sessionBus().isConnected())
            QFAIL("no session bus: ctest runs this test under dbus-run-session");
    }

    // Columns: what the portal does, what xdg-open would answer, the expected outcome, and whether
    // each of the two received the address.
    void theDesktopsPortalTakesTheAddressWhereItIsOffered_data() {
        QTest::addColumn<PortalBehaviour>("portal");
        QTest::addColumn<FakeOpener::Behaviour>("opener");
        QTest::addColumn<bool>("handedOver");
        QTest::addColumn<bool>("throughPortal");
        QTest::addColumn<bool>("throughOpener");
        // Where xdg-open would take the address, its answer would be the wrong one.
        QTest::newRow("portal opens it")
            << PortalBehaviour::Opens << FakeOpener::Behaviour::HandlesNothing << true << true << false;
        QTest::newRow("portal finds no program")
            << PortalBehaviour::FindsNothing << FakeOpener::Behaviour::Handles << false << true << false;
        QTest::newRow("portal refuses the call, xdg-open takes it")
            << PortalBehaviour::RefusesTheCall << FakeOpener::Behaviour::Handles << true << true << true;
        QTest::newRow("no portal, xdg-open takes it")
            << PortalBehaviour::None << FakeOpener::Behaviour::Handles << true << false << true;
        QTest::newRow("no portal, xdg-open finds nothing")
            << PortalBehaviour::None << FakeOpener::Behaviour::HandlesNothing << false << false << true;
    }
    void theDesktopsPortalTakesTheAddressWhereItIsOffered() {
        QFETCH(PortalBehaviour, portal);
        QFETCH(FakeOpener::Behaviour, opener);
        // For the None rows no fake is built, so nothing owns the portal's name.
        std::optional<FakeOpenUriPortal> fakePortal;
        if (portal != PortalBehaviour::None)
            fakePortal.emplace(portal);
        FakeOpener fakeOpener(opener);
        // The percent-encoded subject checks that the address reaches either receiver in exactly
        // its encoded form.
        const QUrl address(QStringLiteral("mailto:kundeservice@korvo.example?subject=Hei%20p%C3%A5%20deg"));

        std::optional<bool> handedOver;
        // open() hands back an object to connect to; since the answer comes later, connecting
        // after the call still catches it.
        QObject::connect(DesktopOpener::open(address), &DesktopOpener::answered,
                         [&handedOver](bool outcome) { handedOver = outcome; });
        QVERIFY(!handedOver); // never waited for on the caller's thread
        QTRY_VERIFY_WITH_TIMEOUT(handedOver.has_value(), 10000);
        QTEST(*handedOver, "handedOver");
        QFETCH(bool, throughPortal);
        QFETCH(bool, throughOpener);
        const QStringList expected{QString::fromUtf8(address.toEncoded())};
        // Without a fake portal the portal's list counts as empty.
        QCOMPARE(fakePortal ? fakePortal->addresses : QStringList(),
                 throughPortal ? expected : QStringList());
        QCOMPARE(fakeOpener.openedAddresses(), throughOpener ? expected : QStringList());
    }
};

QTEST_MAIN(TestDesktopOpener)
#include "tst_desktopopener.moc"
