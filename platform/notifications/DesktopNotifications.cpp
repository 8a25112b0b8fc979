#include "platform/notifications/DesktopNotifications.h"

#include "platform/core/DebugLog.h"
#include "platform/core/StringTable.h"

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
const QString kDefaultAction = QStringLiteral("default");
} // namespace

DesktopNotifications::DesktopNotifications(QObject* parent)
    : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    m_busAvailable = bus.isConnected();
    if (!m_busAvailable)
        return;
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(onNotificationClosed(uint, uint)));
    askWhetherBodiesAreMarkup();
}

void DesktopNotifications::askWhetherBodiesAreMarkup() {
    const QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<QStringList> reply = *done;
        if (!reply.isError())
            m_bodyIsMarkup = reply.value().contains(QStringLiteral("body-markup"));
    });
}

uint DesktopNotifications::show(const QString& title, const QString& body) {
    const uint id = ++m_lastId;
    if (!m_busAvailable) {
        DebugLog::write(
            QStringLiteral("Notification %1 (no desktop notification service): %2").arg(id).arg(body));
        return id;
    }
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
    return id;
}

void DesktopNotifications::closeAll() {
    for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
        call << it.key();
        QDBusConnection::sessionBus().asyncCall(call);
    }
    m_ids.clear();
}

void DesktopNotifications::onActionInvoked(uint serviceId, const QString& action) {
    if (action == kDefaultAction && m_ids.contains(serviceId))
        emit activated(m_ids.value(serviceId));
}

void DesktopNotifications::onNotificationClosed(uint serviceId, uint) {
    m_ids.remove(serviceId);
}
