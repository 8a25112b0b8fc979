#pragma once

#include "platform/core/Error.h"
#include "platform/core/WeakDelegate.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

class DesktopNotifications;
class PushConnection;
class QNetworkAccessManager;

// What the application delegate hears of remote notifications.
class RemoteNotificationDelegate {
public:
    virtual ~RemoteNotificationDelegate() = default;
    virtual void
    applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& deviceToken) = 0;
    virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(const Error& error) = 0;
    virtual void applicationDidReceiveRemoteNotification(const QVariantMap& userInfo) = 0;
};

// A push shown on the desktop and not opened yet.
struct DeliveredNotification {
    uint id = 0;
    QString text;
    QVariantMap payload;
};

// The platform's remote notifications on a desktop. Registering makes the device token (once per
// installation, kept in the documents directory) and hands it to the delegate when the configured push
// backend answers, or tells the failure. Pushes arrive over the backend's live-query connection. While
// the app is active a push reaches the delegate at once; otherwise the app counts as in the background: the
// push is shown as a desktop notification and delivered in the background state, and opening the
// notification brings the app to the front as a phone does (will enter the foreground, the push delivered
// in the inactive state, did become active).
class RemoteNotifications : public QObject {
    Q_OBJECT
public:
    static inline const QString ErrorDomain = QStringLiteral("RemoteNotifications");

    static RemoteNotifications& shared();

    void setDelegate(RemoteNotificationDelegate* delegate) { m_delegate = delegate; }
    RemoteNotificationDelegate* delegate() const { return m_delegate.get(); }

    // Whether the system asks for notification settings before registering (from system version 8).
    bool offersUserNotificationSettings() const;
    void registerUserNotificationSettings(unsigned types);
    void registerForRemoteNotifications();
    void registerForRemoteNotificationTypes(unsigned types);
    void unregisterForRemoteNotifications();
    unsigned enabledTypes() const { return m_types; }
    bool isConnected() const;

    // This installation's token, made on first use.
    QByteArray deviceToken() const;

    // Receives a push as the live-query connection does.
    void receive(const QVariantMap& payload);
    QList<DeliveredNotification> deliveredNotifications() const { return m_delivered; }
    // As when the person activates the notification on the desktop.
    void openNotification(uint id);
    // Withdraws every notification of the app from the desktop.
    void cancelAllLocalNotifications();

signals:
    void connected();

private:
    RemoteNotifications();
    void failToRegister(int code, const QString& description);
    void activateFromNotification(const QVariantMap& payload);

    WeakDelegate<RemoteNotificationDelegate> m_delegate;
    QNetworkAccessManager* m_network = nullptr;
    PushConnection* m_connection = nullptr;
    DesktopNotifications* m_desktop = nullptr;
    QList<DeliveredNotification> m_delivered;
    unsigned m_types = 0;
    int m_registration = 0; // counts registrations, so that a late answer to an older one is ignored
};
