/*
 * Shows notifications over the session D-Bus, either through the desktop portal or through the
 * freedesktop notification service. Each notification is numbered with its own counter, so
 * activated() always reports that id. The constructor picks the route once, but a portal refusal
 * switches to the service for the rest of the run, and the service's signals are connected only
 * then. Service ids are mapped back to the own ids in m_ids, while the portal names notifications
 * by the own id as a string, tracked in m_shownThroughPortal. Both sets feed closeAll() and filter
 * the click signals.
 */
#include "platform/notifications/DesktopNotifications.h"

#include "platform/core/DebugLog.h"
#include "platform/core/StringTable.h"
#include "platform/widgets/DesktopPortal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// The action key for a click on the notification itself, used by both routes and matched in both
// click handlers.
const QString kDefaultAction = QStringLiteral("default");
const QString kPortalInterface = QStringLiteral("org.freedesktop.portal.Notification");
} // namespace

DesktopNotifications::DesktopNotifications(QObject* parent)
    : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus nothing is connected, and show() only writes log lines.
    m_busAvailable = bus.isConnected();
    if (!m_busAvailable)
        return;
    m_throughPortal = DesktopPortal::isOffered();
    // On the portal route only the portal's ActionInvoked is heard; the service's signals wait
    // until the service is actually used.
    if (m_throughPortal)
        bus.connect(DesktopPortal::service, DesktopPortal::path, kPortalInterface,
                    QStringLiteral("ActionInvoked"), this,
                    SLOT(onPortalActionInvoked(QString, QString, QVariantList)));
    else
        listenToNotificationService();
}

void DesktopNotifications::listenToNotificationService() {
    // std::exchange sets the flag and returns its old value, so the signals are connected and the
    // capabilities asked at most once.
    if (std::exchange(m_listensToNotificationService, true))
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(onNotificationClosed(uint, uint)));
    // The answer comes asynchronously; until it arrives, bodies are escaped as if the service read
    // markup.
    askWhetherBodiesAreMarkup();
}

void DesktopNotifications::askWhetherBodiesAreMarkup() {
    const QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<QStringList> reply = *done;
        // On an error the assumed markup setting stays as it is.
        if (!reply.isError())
            m_bodyIsMarkup = reply.value().contains(QStringLiteral("body-markup"));
    });
}

uint DesktopNotifications::show(const QString& title, const QString& body) {
    // Numbered before any route is chosen, so logged notifications get ids too. The first id is 1.
    const uint id = ++m_lastId;
    if (!m_busAvailable) {
        DebugLog::write(
            QStringLiteral("Notification %1 (no desktop notification service): %2").arg(id).arg(body));
        return id;
    }
    if (m_throughPortal)
        showThroughPortal(id, title, body);
    else
        showThroughNotificationService(id, title, body);
    return id;
}

// The portal shows bodies as plain text, and its "default-action" is what a click on the notification
// invokes.
void DesktopNotifications::showThroughPortal(uint id, const QString& title, const QString& body) {
    QDBusMessage call = QDBusMessage::createMethodCall(DesktopPortal::service, DesktopPortal::path,
                                                       kPortalInterface, QStringLiteral("AddNotification"));
    // The portal takes string ids, so the own id 7 is sent as "7".
    call << QString::number(id)
         << QVariantMap{{QStringLiteral("title"), title},
                        {QStringLiteral("body"), body},
                        {QStringLiteral("default-action"), kDefaultAction}};
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, id, title, body](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                const QDBusPendingReply<> reply = *done;
                // Only a confirmed notification is recorded, so a click on one that was never
                // confirmed is ignored.
                if (!reply.isError()) {
                    m_shownThroughPortal.insert(id);
                    return;
                }
                // A portal without a notification backend: the notification service shows this one and
                // every later one.
                DebugLog::write(QStringLiteral("The desktop portal refused notification %1 (%2)")
                                    .arg(id)
                                    .arg(reply.error().message()));
                // Title and body were captured by value, so the same notification can be shown
                // again through the service.
                m_throughPortal = false;
                listenToNotificationService();
                showThroughNotificationService(id, title, body);
            });
}

void DesktopNotifications::showThroughNotificationService(uint id, const QString& title,
                                                          const QString& body) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The "default" action is what a click on the notification itself invokes.
    call << QCoreApplication::applicationName() << uint(0) << QString() << title
         << (m_bodyIsMarkup ? body.toHtmlEscaped() : body)
         << QStringList{kDefaultAction, localizedString(QStringLiteral("notification.action.open"))}
         << QVariantMap() << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, id, body](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                const QDBusPendingReply<uint> reply = *done;
                if (reply.isError())
                    DebugLog::write(QStringLiteral("Notification %1 not shown on the desktop (%2): %3")
                                        .arg(id)
                                        .arg(reply.error().message(), body));
                else
                    m_ids.insert(reply.value(), id);
            });
}

void DesktopNotifications::closeAll() {
    // Each removal is sent without waiting for a reply.
    for (uint id : std::as_const(m_shownThroughPortal)) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(DesktopPortal::service, DesktopPortal::path, kPortalInterface,
                                           QStringLiteral("RemoveNotification"));
        call << QString::number(id);
        QDBusConnection::sessionBus().asyncCall(call);
    }
    m_shownThroughPortal.clear();
    // The keys are the service's ids, which CloseNotification expects.
    for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
        call << it.key();
        QDBusConnection::sessionBus().asyncCall(call);
    }
    m_ids.clear();
}

void DesktopNotifications::onActionInvoked(uint serviceId, const QString& action) {
    // The service broadcasts its signals for every application's notifications. Ids not found in
    // m_ids, and any action other than the default one, are ignored.
    if (action == kDefaultAction && m_ids.contains(serviceId))
        emit activated(m_ids.value(serviceId));
}

void DesktopNotifications::onNotificationClosed(uint serviceId, uint) {
    // After a close, a click can no longer be mapped to this notification.
    m_ids.remove(serviceId);
}

void DesktopNotifications::onPortalActionInvoked(const QString& portalId, const QString& action,
                                                 const QVariantList&) {
    // toUInt() gives 0 for a non-numeric id, and 0 is never issued because ids start at 1.
    const uint id = portalId.toUInt();
    if (action == kDefaultAction && m_shownThroughPortal.contains(id))
        emit activated(id);
}
