#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <stdexcept>

class BRPushData;
struct Notification;

// Misuse of the push helper: a fault of the app's own configuration or code, never of input.
class BRHelperException : public std::logic_error {
public:
    BRHelperException(const QString& name, const QString& reason)
        : std::logic_error((name + QStringLiteral(": ") + reason).toStdString())
        , m_name(name)
        , m_reason(reason) {}

    QString name() const { return m_name; }
    QString reason() const { return m_reason; }

private:
    QString m_name;
    QString m_reason;
};

// The one object through which the app works with the push backend: it hands the credentials to the push
// client, registers the device, keeps the installation's channels (the system channel "ALL" and the
// member's own), hands received pushes to the push client, clears the badge and the notification centre
// when the app becomes active, and feeds the push-open statistics at the right moments of the app's life.
class BRHelper : public QObject {
    Q_OBJECT
public:
    static inline const QString SystemChannel = QStringLiteral("ALL");

    // Made on first use; observes the app's launch, activation and return to the foreground from then on.
    static BRHelper& sharedHelper();

    QString applicationId() const { return m_applicationId; }
    void setApplicationId(const QString& applicationId) { m_applicationId = applicationId; }
    QString clientKey() const { return m_clientKey; }
    void setClientKey(const QString& clientKey) { m_clientKey = clientKey; }
    // Bits: 1 badge, 2 sound, 4 alert.
    unsigned notificationType() const { return m_notificationType; }
    void setNotificationType(unsigned type) { m_notificationType = type; }
    bool shouldClearNotificationCenter() const { return m_shouldClearNotificationCenter; }
    void setShouldClearNotificationCenter(bool clear) { m_shouldClearNotificationCenter = clear; }
    bool shouldClearBadgeCount() const { return m_shouldClearBadgeCount; }
    void setShouldClearBadgeCount(bool clear) { m_shouldClearBadgeCount = clear; }
    bool debugEnabled() const { return m_debugEnabled; }
    void setDebugEnabled(bool enabled) { m_debugEnabled = enabled; }
    QString parseAlias() const { return m_parseAlias; }
    // Moves the alias channel from the current alias to the new one.
    void setParseAlias(const QString& alias);
    // True from the app's will-enter-foreground until its did-become-active.
    bool enteringForeground() const { return m_enteringForeground; }
    void setEnteringForeground(bool entering) { m_enteringForeground = entering; }
    bool isRegisteredForPushes() const { return m_registered; }

    // With both credentials: hands them on and registers for pushes; otherwise raises BRHelperException
    // ("Exception!", "Required properties not set").
    void setupParse();
    // Raises BRHelperException ("Exception!", "Application ID and/or client key not set") without both.
    void updateParseKeys();
    void registerPushes();
    void unregisterPushes();
    // Stores the platform's device token on the installation and subscribes "ALL".
    void applyPushToken(const QByteArray& token);
    // A push received while running: the push client's handling, then the open is recorded or counted by
    // the application's state.
    void handleRemoteNotificationData(const QVariantMap& payload);

    // The installation's channels become exactly this list / "ALL" followed by it. A list holding "ALL"
    // changes nothing and raises BRHelperException ("ParseHelper").
    void setChannels(const QStringList& channels);
    void setPersonalChannels(const QStringList& channels);
    // The installation's channels but "ALL", in their order.
    QStringList userChannels() const;
    void changeAliasWithOld(const QString& oldAlias, const QString& newAlias);

private:
    BRHelper();

    void applicationDidFinishLaunching(const Notification& notification);
    void applicationDidBecomeActive();
    void clearBadgeAndNotificationCenter();
    void handleDirectOpen(const BRPushData& pushData);
    void savePending(const BRPushData& pushData);
    bool hasPushId(const BRPushData& pushData) const;
    void refuseSystemChannel(const QStringList& channels) const;
    void debugLog(const QString& line) const;

    QString m_applicationId;
    QString m_clientKey;
    unsigned m_notificationType = 7;
    bool m_shouldClearNotificationCenter = true;
    bool m_shouldClearBadgeCount = true;
    bool m_debugEnabled = false;
    QString m_parseAlias;
    bool m_enteringForeground = false;
    bool m_registered = false;
};
