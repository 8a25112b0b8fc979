#include "platform/widgets/DesktopOpener.h"

#include "platform/core/DebugLog.h"
#include "platform/widgets/DesktopPortal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStandardPaths>

namespace {
// Long enough for xdg-open to find out that no program handles a scheme, short enough that a person
// waiting on a button does not wonder.
constexpr int patienceMs = 2000;

const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
} // namespace

DesktopOpener::DesktopOpener(QObject* parent)
    : QObject(parent) {
    m_patience.setSingleShot(true);
    m_patience.setInterval(patienceMs);
    connect(&m_patience, &QTimer::timeout, this, [this] { answer(true); });
    connect(&m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        answer(status == QProcess::NormalExit && exitCode == 0);
        deleteLater();
    });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        answer(false);
        deleteLater();
    });
}

// An opener still running when the app quits is killed with its process, whose end is then signalled from
// within this destructor: nobody is left to tell, and the timer is gone already.
DesktopOpener::~DesktopOpener() {
    m_process.disconnect(this);
}

DesktopOpener* DesktopOpener::open(const QUrl& address) {
    // The application owns it: an opener still running when the app quits is ended with it.
    auto* opener = new DesktopOpener(QCoreApplication::instance());
    opener->start(address);
    return opener;
}

void DesktopOpener::start(const QUrl& address) {
    if (DesktopPortal::isOffered())
        startThroughPortal(address);
    else
        startOpener(address);
}

void DesktopOpener::startThroughPortal(const QUrl& address) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The portal answers on a request object whose path follows from our name on the bus and a token of
    // ours; listening there before calling, no answer can come before we hear it.
    static uint lastToken = 0;
    const QString token = QStringLiteral("korvo_open_%1").arg(++lastToken);
    const QString sender = bus.baseService().mid(1).replace(u'.', u'_');
    listenForPortalResponse(QStringLiteral("%1/request/%2/%3").arg(DesktopPortal::path, sender, token));

    QDBusMessage call = QDBusMessage::createMethodCall(DesktopPortal::service, DesktopPortal::path,
                                                       QStringLiteral("org.freedesktop.portal.OpenURI"),
                                                       QStringLiteral("OpenURI"));
    call << QString() << QString::fromUtf8(address.toEncoded())
         << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this, [this, address](QDBusPendingCallWatcher* done) {
            done->deleteLater();
            const QDBusPendingReply<QDBusObjectPath> reply = *done;
            if (reply.isError()) {
                DebugLog::write(QStringLiteral("The desktop portal refused to open %1 (%2); trying xdg-open")
                                    .arg(address.toDisplayString(), reply.error().message()));
                QDBusConnection::sessionBus().disconnect(DesktopPortal::service, m_requestPath,
                                                         kRequestInterface, QStringLiteral("Response"), this,
                                                         SLOT(onPortalResponse(uint, QVariantMap)));
                startOpener(address);
                return;
            }
            // A portal older than request tokens chose its own path.
            if (reply.value().path() != m_requestPath)
                listenForPortalResponse(reply.value().path());
            // Only once the portal has taken the call: starting a portal that was not running may take a
            // while, and it can still refuse.
            m_patience.start();
        });
}

void DesktopOpener::listenForPortalResponse(const QString& requestPath) {
    m_requestPath = requestPath;
    QDBusConnection::sessionBus().connect(DesktopPortal::service, requestPath, kRequestInterface,
                                          QStringLiteral("Response"), this,
                                          SLOT(onPortalResponse(uint, QVariantMap)));
}

// 0: a program took the address; 1: the person cancelled the portal's choice of program; 2: nothing could.
void DesktopOpener::onPortalResponse(uint response, const QVariantMap&) {
    answer(response == 0);
    deleteLater();
}

void DesktopOpener::startOpener(const QUrl& address) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
        // Told after the caller has connected, as every other answer.
        QTimer::singleShot(0, this, [this] {
            answer(false);
            deleteLater();
        });
        return;
    }
    // What the opener says (why nothing handles the address) goes where the app's own messages go.
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.start(program, {QString::fromUtf8(address.toEncoded())});
    m_patience.start();
}

void DesktopOpener::answer(bool handedOver) {
    m_patience.stop();
    if (std::exchange(m_answered, true))
        return;
    emit answered(handedOver);
}
