/*
 * A singleton that ties push notifications to the app's lifecycle. Its constructor subscribes to
 * the launch, activation and foreground notifications. setupParse checks the keys, hands them to
 * the push backend and registers for remote notifications. An incoming push goes to the handler
 * and is counted as a direct open while the app comes to the foreground, or saved as pending while
 * it is in the background. The channel setters refuse SystemChannel from callers, and
 * applyPushToken and setPersonalChannels add it themselves.
 */
#include "push/BRHelper.h"

#include "platform/core/DebugLog.h"
#include "platform/core/NotificationCenter.h"
#include "platform/notifications/RemoteNotifications.h"
#include "platform/widgets/Application.h"
#include "push/BRPendingPushInfo.h"
#include "push/BRPushData.h"
#include "push/BRStatistics.h"
#include "push/PushBackend.h"
#include "push/PushInstallation.h"
#include "push/PushNotificationHandler.h"
#include "push/PushOutbox.h"

BRHelper& BRHelper::sharedHelper() {
    // A function-local static, built on the first call; its observers exist only from that call
    // on.
    static BRHelper helper;
    return helper;
}

BRHelper::BRHelper() {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(
        this, ApplicationDidFinishLaunchingNotification,
        [this](const Notification& notification) { applicationDidFinishLaunching(notification); });
    center.addObserver(this, ApplicationDidBecomeActiveNotification,
                       [this](const Notification&) { applicationDidBecomeActive(); });
    center.addObserver(this, ApplicationWillEnterForegroundNotification,
                       [this](const Notification&) { m_enteringForeground = true; });
}

void BRHelper::setupParse() {
    // Throws BRHelperException when either key is empty, and then nothing is registered.
    if (m_applicationId.isEmpty() || m_clientKey.isEmpty())
        throw BRHelperException(QStringLiteral("Exception!"), QStringLiteral("Required properties not set"));
    updateParseKeys();
    // Changes left waiting by the last run go out now, not only when this run adds one of its own.
    PushOutbox::shared();
    registerPushes();
}

void BRHelper::updateParseKeys() {
    if (m_applicationId.isEmpty() || m_clientKey.isEmpty())
        throw BRHelperException(QStringLiteral("Exception!"),
                                QStringLiteral("Application ID and/or client key not set"));
    PushBackend::shared().setApplicationId(m_applicationId, m_clientKey);
    debugLog(QStringLiteral("Push backend keys set for application %1").arg(m_applicationId));
}

void BRHelper::registerPushes() {
    RemoteNotifications& notifications = RemoteNotifications::shared();
    // Where user notification settings exist, settings and remote registration are two calls;
    // otherwise one call registers the types.
    if (notifications.offersUserNotificationSettings()) {
        notifications.registerUserNotificationSettings(m_notificationType);
        notifications.registerForRemoteNotifications();
    } else {
        notifications.registerForRemoteNotificationTypes(m_notificationType);
    }
    m_registered = true;
    debugLog(QStringLiteral("Registered for remote notifications of type %1").arg(m_notificationType));
}

void BRHelper::unregisterPushes() {
    RemoteNotifications::shared().unregisterForRemoteNotifications();
    m_registered = false;
    debugLog(QStringLiteral("Unregistered from remote notifications"));
}

void BRHelper::applyPushToken(const QByteArray& token) {
    PushInstallation& installation = PushInstallation::currentInstallation();
    installation.setDeviceTokenFromData(token);
    QStringList channels = installation.channels();
    // SystemChannel is added once, so a new token does not duplicate it.
    if (!channels.contains(SystemChannel))
        channels.append(SystemChannel);
    installation.setChannels(channels);
    installation.saveInBackground();
    debugLog(QStringLiteral("Push token applied: %1").arg(installation.deviceToken()));
}

void BRHelper::handleRemoteNotificationData(const QVariantMap& payload) {
    // Every push goes to the handler first, whatever the application state.
    PushNotificationHandler::handlePush(payload);
    const BRPushData pushData = BRPushData::pushDataWithDictionary(payload);
    const Application::State state = Application::shared().applicationState();
    // Example: after will-enter-foreground and before did-become-active, the state is Inactive
    // with the flag set, so the push counts as a direct open; an Active app records nothing more.
    if (m_enteringForeground && state == Application::State::Inactive) {
        handleDirectOpen(pushData);
        return;
    }
    // A push that arrives in the background is saved as pending only; it is not counted here.
    if (state == Application::State::Background)
        savePending(pushData);
}

void BRHelper::setChannels(const QStringList& channels) {
    // Throws before anything changes if SystemChannel is among the channels.
    refuseSystemChannel(channels);
    PushInstallation& installation = PushInstallation::currentInstallation();
    // Replaces the whole list, so a SystemChannel set earlier is dropped.
    installation.setChannels(channels);
    installation.saveInBackground();
}

void BRHelper::setPersonalChannels(const QStringList& channels) {
    refuseSystemChannel(channels);
    PushInstallation& installation = PushInstallation::currentInstallation();
    // SystemChannel goes first, followed by the caller's list.
    installation.setChannels(QStringList{SystemChannel} + channels);
    installation.saveInBackground();
}

QStringList BRHelper::userChannels() const {
    QStringList channels = PushInstallation::currentInstallation().channels();
    // removeAll drops every copy of SystemChannel.
    channels.removeAll(SystemChannel);
    return channels;
}

void BRHelper::setParseAlias(const QString& alias) {
    // Setting the same alias again does no work.
    if (alias == m_parseAlias)
        return;
    // If the new alias equals SystemChannel, setPersonalChannels throws and m_parseAlias keeps its
    // old value.
    changeAliasWithOld(m_parseAlias, alias);
    m_parseAlias = alias;
}

void BRHelper::changeAliasWithOld(const QString& oldAlias, const QString& newAlias) {
    QStringList channels = userChannels();
    // Example: channels {a, old} changed from old to new give {a, new}; changed from new to an
    // empty alias they give {a}.
    channels.removeAll(oldAlias);
    // An absent alias is no channel: clearing the alias only takes the old one away.
    if (!newAlias.isEmpty() && !channels.contains(newAlias))
        channels.append(newAlias);
    setPersonalChannels(channels);
}

void BRHelper::applicationDidFinishLaunching(const Notification& notification) {
    // A launch without a push in its options gives an invalid QVariant, and only the clearing
    // below runs.
    const QVariant launchPayload = notification.userInfo.value(ApplicationLaunchOptionsRemoteNotificationKey);
    if (launchPayload.isValid()) {
        const BRPushData pushData = BRPushData::pushDataWithDictionary(launchPayload.toMap());
        if (hasPushId(pushData)) {
            // A push that launched the app is both saved as pending and counted as a direct open.
            BRPendingPushInfo(pushData.pushId()).save();
            handleDirectOpen(pushData);
        }
    }
    clearBadgeAndNotificationCenter();
}

void BRHelper::applicationDidBecomeActive() {
    m_enteringForeground = false;
    clearBadgeAndNotificationCenter();
    debugLog(QStringLiteral("Will handle open pushes"));
    BRStatistics::handlePushOpens();
}

void BRHelper::clearBadgeAndNotificationCenter() {
    Application& application = Application::shared();
    // Read before any clearing, so the badge reset below runs only when a badge was showing.
    const bool badgeShown = application.applicationIconBadgeNumber() != 0;
    if (m_shouldClearNotificationCenter) {
        // Taking the badge to a number and back to 0 is what empties the app's part of the notification
        // centre; the number itself is then put back.
        const int badge = application.applicationIconBadgeNumber();
        application.setApplicationIconBadgeNumber(1);
        application.setApplicationIconBadgeNumber(0);
        RemoteNotifications::shared().cancelAllLocalNotifications();
        // When m_shouldClearBadgeCount is also set, the number put back here is cleared to 0 just
        // below.
        application.setApplicationIconBadgeNumber(badge);
    }
    if (m_shouldClearBadgeCount) {
        application.setApplicationIconBadgeNumber(0);
        // The backend raises its own copy of the badge with every push: unless it learns of the clearing,
        // the next push shows every push since the app was installed.
        if (badgeShown)
            PushInstallation::resetBadgeEventually();
    }
}

void BRHelper::handleDirectOpen(const BRPushData& pushData) {
    // A push without an id is logged by hasPushId and goes no further.
    if (!hasPushId(pushData))
        return;
    debugLog(QStringLiteral("Will handle open direct push with pushId: %1").arg(pushData.pushId()));
    BRStatistics::handleDirectPushOpensWithDirectPushData(pushData);
}

void BRHelper::savePending(const BRPushData& pushData) {
    if (hasPushId(pushData))
        BRPendingPushInfo(pushData.pushId()).save();
}

// A push without "pushObjectId" has no object on the backend to count on: it is neither recorded nor
// counted.
bool BRHelper::hasPushId(const BRPushData& pushData) const {
    if (!pushData.pushId().isEmpty())
        return true;
    debugLog(QStringLiteral("Push without pushObjectId is neither recorded nor counted"));
    return false;
}

void BRHelper::refuseSystemChannel(const QStringList& channels) const {
    // Throws BRHelperException naming SystemChannel; every setter calls this before it touches the
    // installation.
    if (channels.contains(SystemChannel))
        throw BRHelperException(
            QStringLiteral("ParseHelper"),
            QStringLiteral("You cannot manually add system channels: (%1)").arg(SystemChannel));
}

void BRHelper::debugLog(const QString& line) const {
    // Log lines are dropped unless m_debugEnabled is set.
    if (m_debugEnabled)
        DebugLog::write(line);
}
