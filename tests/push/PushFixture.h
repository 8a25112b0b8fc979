/*
 * Constructing it puts the push helper, the application and the remote notifications into a known
 * state and makes the fixture their delegate; destroying it unhooks the delegate, cancels
 * notifications, releases the clock and resets the shared outbox. The delegate callbacks record
 * the token, the registration error, each payload and the app state at delivery, then pass on to
 * the helper as the application delegate does. Tests move time by assigning now.
 */
#pragma once

#include "platform/notifications/RemoteNotifications.h"
#include "platform/widgets/Application.h"
#include "push/BRHelper.h"
#include "push/PushBackend.h"
#include "push/PushClock.h"
#include "push/PushOutbox.h"
#include "tests/support/PushTestBackend.h"
#include "tests/support/TestHome.h"

#include <QVariantMap>

#include <memory>

// What each push test starts from: a fresh home (installation, token, saved lists and outbox), the push
// client on the test backend, the helper at its defaults, the app active, and a push clock that stands
// still until the test moves it.
class PushFixture : public RemoteNotificationDelegate {
public:
    PushFixture() {
        backend.configureApp();
        PushBackend::shared().setServerUrl({});
        BRHelper& helper = BRHelper::sharedHelper();
        helper.setApplicationId(QStringLiteral("KorvoPushApplicationId000000000000000001"));
        helper.setClientKey(QStringLiteral("KorvoPushClientKey0000000000000000000001"));
        // Runs after both the id and the key are set.
        helper.updateParseKeys();
        helper.setShouldClearNotificationCenter(true);
        helper.setShouldClearBadgeCount(true);
        helper.setDebugEnabled(true);
        helper.setEnteringForeground(false);
        Application::shared().setApplicationState(Application::State::Active);
        Application::shared().setApplicationIconBadgeNumber(0);
        // The lambda reads now on every call, so assigning now moves the clock; it captures this,
        // so the destructor clears it.
        PushClock::setNow([this] { return now; });
        RemoteNotifications::shared().setDelegate(this);
    }
    ~PushFixture() override {
        // The delegate is cleared first, so nothing during the rest of the teardown reaches this
        // fixture.
        RemoteNotifications::shared().setDelegate(nullptr);
        RemoteNotifications::shared().unregisterForRemoteNotifications();
        RemoteNotifications::shared().cancelAllLocalNotifications();
        PushClock::setNow({});
        PushOutbox::resetShared();
        Application::shared().setApplicationState(Application::State::Active);
    }

    // Builds an aps dictionary with the alert; pushObjectId is added only when pushId is
    // non-empty, which lets tests send a notification without an id.
    static QVariantMap payload(const QString& pushId, const QString& alert = QStringLiteral("Ny kupong!")) {
        QVariantMap payload{{QStringLiteral("aps"), QVariantMap{{QStringLiteral("alert"), alert}}}};
        if (!pushId.isEmpty())
            payload.insert(QStringLiteral("pushObjectId"), pushId);
        return payload;
    }

    // As the application delegate does.
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& deviceToken) override {
        token = deviceToken;
        BRHelper::sharedHelper().applyPushToken(deviceToken);
    }
    void applicationDidFailToRegisterForRemoteNotificationsWithError(const Error& error) override {
        registrationError = error;
    }
    void applicationDidReceiveRemoteNotification(const QVariantMap& userInfo) override {
        received.append(userInfo);
        // Kept alongside each payload so tests can check whether a push arrived while the app was
        // active or in the background.
        statesAtDelivery.append(Application::shared().applicationState());
        BRHelper::sharedHelper().handleRemoteNotificationData(userInfo);
    }

    TestHome home;
    PushTestBackend backend;
    QDateTime now = QDateTime(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC);
    QByteArray token;
    Error registrationError;
    QList<QVariantMap> received;
    QList<Application::State> statesAtDelivery;
};
