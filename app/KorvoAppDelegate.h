/*
 * Declares the application delegate, which also receives the platform's push registration events
 * and the older social client's login events. Screens reach shared state through the accessors:
 * window, root navigation, connection monitor and status, last position, offline banner, social
 * client and push helper. These members stay null or zero until applicationDidFinishLaunching or
 * setup fills them; the social client stays null for good on systems from 6.0 on.
 */
#pragma once

#include "platform/compose/FacebookClient.h"
#include "platform/notifications/RemoteNotifications.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/ApplicationDelegate.h"

#include <QObject>
#include <QPointer>

#include <memory>

class AnalyticsClient;
class BRHelper;
class FacebookSession;
#include "screens/CustomNavigationController.h"
#include <QWidget>
class Reachability;
class Window;

// The application delegate: starts the database, the picture cache, the push helper and the analytics
// session, watches the internet connection, shows the window with the root navigation, and keeps what many
// screens read: the connection status, the last known position and the offline banner.
class KorvoAppDelegate : public QObject,
                         public ApplicationDelegate,
                         public FacebookClientDelegate,
                         public RemoteNotificationDelegate {
    Q_OBJECT
public:
    KorvoAppDelegate();
    ~KorvoAppDelegate() override;

    // Platform events
    bool applicationDidFinishLaunching();
    void applicationWillEnterForeground();
    void applicationDidBecomeActive();
    void applicationWillTerminate();
    unsigned supportedInterfaceOrientationsForWindow() const;
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& deviceToken) override;
    void applicationDidFailToRegisterForRemoteNotificationsWithError(const Error& error) override;
    void applicationDidReceiveRemoteNotification(const QVariantMap& userInfo) override;

    // Can be called again: after the first call only the badge reset repeats.
    void setup();
    void createCache(const QString& name);
    void showOfflineWarningInView(QWidget* view) override;
    void removeOfflineWarning() override;
    void facebookAuthorize() override;

    Window* window() const { return m_window.get(); }
    CustomNavigationController* navCon() const { return m_navCon; }
    QWidget* viewOfflineWarning() const { return m_viewOfflineWarning; }
    Reachability* internet() const { return m_internet; }
    int connectionStatus() const override { return m_connectionStatus; }
    // A value set here stands until the monitor's next change notification.
    void setConnectionStatus(int status) { m_connectionStatus = status; }
    LocationCoordinate currentLocation() const override { return m_currentLocation; }
    // The delegate only stores the position; callers supply it.
    void setCurrentLocation(const LocationCoordinate& location) override { m_currentLocation = location; }
    FacebookClient* facebook() const { return m_facebook; }
    BRHelper* parseHelper() const { return m_parseHelper; }

    // The older client's login events
    void fbDidLogin(const QString& accessToken, const QDateTime& expirationDate) override;
    void fbDidExtendToken(const QString& accessToken, const QDateTime& expiresAt) override;
    void fbDidLogout() override;
    void fbDidNotLogin(bool cancelled) override;
    void fbSessionInvalidated() override;

private:
    static int offlineWarningTop(const QWidget* view);
    void storeFacebookAuthData(const QString& accessToken, const QDateTime& expiresAt);
    void removeFacebookAuthData();
    void connectionStatusChanged(const QVariant& monitor);
    void fbSessionStateChanged(FacebookSession* session, int state);
    void watchApplicationState();

    // Owned outright and reset on termination, before the navigation controller is deleted.
    std::unique_ptr<Window> m_window;
    QPointer<CustomNavigationController> m_navCon;
    // Reads null once the banner has been destroyed with a view; showOfflineWarningInView then
    // makes a new one.
    QPointer<QWidget> m_viewOfflineWarning;
    Reachability* m_internet = nullptr;
    // 0 until setup reads the monitor.
    int m_connectionStatus = 0;
    LocationCoordinate m_currentLocation;
    // Null unless the system version is below 6.0.
    FacebookClient* m_facebook = nullptr;
    // The shared helper, set at launch; push events that arrive before then are dropped.
    BRHelper* m_parseHelper = nullptr;
    AnalyticsClient* m_analytics = nullptr;
};
