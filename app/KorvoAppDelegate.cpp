/*
 * Launches and runs the app: opens the database and picture cache, configures the push helper from
 * the current configuration, starts analytics, begins connection monitoring through setup, and
 * shows the window with a navigation controller holding the splash screen. Foreground
 * notifications call setup again, and connection changes update m_connectionStatus for screens to
 * read. The offline banner is one widget moved between views and slid in from above. Social login
 * state is kept in user defaults and announced through FBSessionStateChangedNotification.
 */
#include "app/KorvoAppDelegate.h"

#include "app/AnalyticsClient.h"
#include "app/FacebookDialogPage.h"
#include "platform/compose/FacebookSession.h"
#include "platform/core/Configuration.h"
#include "platform/core/DebugLog.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Paths.h"
#include "platform/core/Reachability.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FocusRing.h"
#include "platform/widgets/KeyboardCommands.h"
#include "platform/widgets/Window.h"
#include "platform/widgets/WindowPlacement.h"
#include "push/BRHelper.h"
#include "screens/CustomNavigationController.h"
#include "screens/SplashViewController.h"
#include "storage/Database.h"
#include "storage/SettingsKeys.h"
#include "ui_OfflineWarningView.h"

#include <QDir>
#include <QFileInfo>
#include <QPropertyAnimation>

KorvoAppDelegate::KorvoAppDelegate() {
    // Registered in the constructor, so platform and push events can arrive before launch
    // finishes; the push handlers therefore check m_parseHelper.
    Application::shared().setDelegate(this);
    RemoteNotifications::shared().setDelegate(this);
}

KorvoAppDelegate::~KorvoAppDelegate() {
    // Observers capture this, so they go before it dies; m_viewOfflineWarning is a QPointer and
    // reads null if the banner was destroyed with a view.
    NotificationCenter::defaultCenter().removeObserver(this);
    delete m_viewOfflineWarning;
    // Cleared only while still registered, so a newer delegate keeps its place.
    if (Application::shared().delegate() == this)
        Application::shared().setDelegate(nullptr);
}

bool KorvoAppDelegate::applicationDidFinishLaunching() {
    const Configuration& configuration = Configuration::current();
    Database::shared();
    createCache(QStringLiteral("imageCache"));

    m_parseHelper = &BRHelper::sharedHelper();
    m_parseHelper->setApplicationId(configuration.pushApplicationId);
    m_parseHelper->setClientKey(configuration.pushClientKey);
    m_parseHelper->setDebugEnabled(configuration.pushDebug);
    m_parseHelper->setupParse();

    m_analytics = new AnalyticsClient(this);
    m_analytics->startSession(configuration.analyticsKey);
    // The launch session is already recorded by startSession; the switch only affects later
    // foreground returns, which then need half an hour in the background.
    m_analytics->setBackgroundSessionsEnabled(false);

    setup();

    m_window = std::make_unique<Window>(configuration.screenHeight);
    KeyboardCommands::install(m_window.get());
    FocusRing::install(m_window.get());
    WindowPlacement::install(m_window.get(),
                             QDir(Paths::documentsDirectory()).filePath(QStringLiteral("window.ini")));
    m_navCon = new CustomNavigationController(new SplashViewController, this);
    m_navCon->setNavigationBarHidden(true);
    m_window->setRootViewController(m_navCon);
    m_window->makeKeyAndVisible();

    // The social client and its in-app dialogs exist only when the system version is below 6.0;
    // otherwise m_facebook stays null.
    if (Device::systemVersionLessThan(QStringLiteral("6.0"))) {
        m_facebook = new FacebookClient(configuration.facebookAppId, this, this);
        showFacebookDialogsInApp(m_navCon);
    }

    // Foreground and activation observers are added last, after the window is visible.
    watchApplicationState();
    return true;
}

void KorvoAppDelegate::watchApplicationState() {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, ApplicationWillEnterForegroundNotification,
                       [this](const Notification&) { applicationWillEnterForeground(); });
    center.addObserver(this, ApplicationDidBecomeActiveNotification,
                       [this](const Notification&) { applicationDidBecomeActive(); });
    Application::shared().followPlatformState();
}

void KorvoAppDelegate::applicationWillEnterForeground() {
    setup();
}

void KorvoAppDelegate::applicationDidBecomeActive() {
    DebugLog::write(QStringLiteral("Facebook: app activation reported for %1")
                        .arg(Configuration::current().facebookAppId));
}

// The window is reset before m_navCon is deleted; m_navCon is a QPointer, so if the controller
// went with the window the delete sees null.
void KorvoAppDelegate::applicationWillTerminate() {
    Database::resetShared();
    removeOfflineWarning();
    m_window.reset();
    delete m_navCon;
}

unsigned KorvoAppDelegate::supportedInterfaceOrientationsForWindow() const {
    return InterfaceOrientationMaskAll;
}

// Push events reach only a delegate that has launched, and so has its push helper.
void KorvoAppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    const QByteArray& deviceToken) {
    if (m_parseHelper)
        m_parseHelper->applyPushToken(deviceToken);
}

void KorvoAppDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError(const Error& error) {
    DebugLog::write(
        QStringLiteral("didFailToRegisterForRemoteNotificationsWithError - %1").arg(error.description));
}

void KorvoAppDelegate::applicationDidReceiveRemoteNotification(const QVariantMap& userInfo) {
    if (m_parseHelper)
        m_parseHelper->handleRemoteNotificationData(userInfo);
}

void KorvoAppDelegate::setup() {
    // Cleared on every call, that is at launch and on each return to the foreground.
    Application::shared().setApplicationIconBadgeNumber(0);
    // Everything below runs once, as m_internet is set on the first call.
    if (m_internet)
        return;
    m_internet = Reachability::reachabilityForInternetConnection(this);
    NotificationCenter::defaultCenter().addObserver(
        this, kReachabilityChangedNotification,
        [this](const Notification& n) { connectionStatusChanged(n.object); });
    m_internet->startNotifier();
    // Read after the notifier starts, so the status is known before the first change notification.
    m_connectionStatus = m_internet->currentReachabilityStatus();
}

void KorvoAppDelegate::connectionStatusChanged(const QVariant& monitor) {
    if (auto* reachability = qobject_cast<Reachability*>(monitor.value<QObject*>()))
        m_connectionStatus = reachability->currentReachabilityStatus();
}

void KorvoAppDelegate::createCache(const QString& name) {
    const QString path = QStringLiteral("%1/%2").arg(Paths::documentsDirectory(), name);
    const QFileInfo existing(path);
    // A plain file or any symlink not leading to a folder, dangling ones included, is removed so
    // the folder can be made; a folder, or a link to one, is kept.
    if (!existing.isDir() && (existing.exists() || existing.isSymLink()))
        QFile::remove(path);
    Paths::makeOwnerOnlyPath(path); // which also closes a folder that an earlier release left open
}

// Below the screen's top bar, so that its close button, caption and update button stay free to use.
int KorvoAppDelegate::offlineWarningTop(const QWidget* view) {
    const auto* topBar = view->findChild<QWidget*>(QStringLiteral("topBarImage"), Qt::FindDirectChildrenOnly);
    // QRect::bottom is top + height - 1, hence the + 1: a bar at y 0 that is 35 high gives bottom
    // 34 and a top of 35, the same as the fallback.
    return topBar ? topBar->geometry().bottom() + 1 : 35;
}

void KorvoAppDelegate::showOfflineWarningInView(QWidget* view) {
    if (!m_viewOfflineWarning) {
        // The banner goes wherever it is shown and may be destroyed with that view: made again on demand.
        m_viewOfflineWarning = new QWidget;
        Ui::OfflineWarningView().setupUi(m_viewOfflineWarning);
    }
    QWidget* banner = m_viewOfflineWarning;
    // Stops any slide still running and detaches the banner from its previous view before it
    // moves.
    removeOfflineWarning();
    banner->setParent(view);
    // Starts just above the view's top edge, at minus its height, and slides down over 500 ms.
    banner->move(banner->x(), -banner->height());
    banner->show();
    banner->raise();
    // Parented to the banner so removeOfflineWarning finds it as a direct child; it deletes itself
    // once stopped.
    auto* slide = new QPropertyAnimation(banner, "pos", banner);
    slide->setDuration(500);
    slide->setEndValue(QPoint(banner->x(), offlineWarningTop(view)));
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void KorvoAppDelegate::removeOfflineWarning() {
    if (!m_viewOfflineWarning)
        return;
    for (auto* running : m_viewOfflineWarning->findChildren<QPropertyAnimation*>(Qt::FindDirectChildrenOnly))
        running->stop();
    m_viewOfflineWarning->hide();
    // Detached so the banner outlives the view it was in; the destructor deletes it.
    m_viewOfflineWarning->setParent(nullptr);
}

void KorvoAppDelegate::facebookAuthorize() {
    const QStringList permissions = {QStringLiteral("email"), QStringLiteral("publish_stream")};
    FacebookSession* session = FacebookSession::activeSession();
    // Before opening, a loaded token is kept, an opening session is closed, and a failed one is
    // cleared and replaced by a new session asking for email and publish_stream.
    switch (session->state()) {
    case FacebookSession::CreatedTokenLoaded:
        DebugLog::write(QStringLiteral("FBSessionStateCreatedTokenLoaded"));
        break;
    case FacebookSession::CreatedOpening:
        DebugLog::write(QStringLiteral("session created opening"));
        session->close();
        break;
    case FacebookSession::ClosedLoginFailed:
        DebugLog::write(QStringLiteral("session failed"));
        session->closeAndClearTokenInformation();
        session = new FacebookSession(permissions);
        FacebookSession::setActiveSession(session);
        break;
    case FacebookSession::Closed:
        DebugLog::write(QStringLiteral("session closed"));
        break;
    default:
        break;
    }
    // An open session is only announced, not opened again.
    if (session->isOpen()) {
        NotificationCenter::defaultCenter().postNotification(FBSessionStateChangedNotification,
                                                             QVariant::fromValue<QObject*>(session));
        return;
    }
    // Unless a loaded token waits, a fresh session with the same permissions becomes the active
    // one before opening.
    if (session->state() != FacebookSession::CreatedTokenLoaded) {
        session = new FacebookSession(permissions);
        FacebookSession::setActiveSession(session);
    }
    session->openWithCompletion([this](FacebookSession* opened, FacebookSession::State state) {
        fbSessionStateChanged(opened, state);
    });
}

void KorvoAppDelegate::fbSessionStateChanged(FacebookSession* session, int state) {
    // A session still opening is closed; the notification is posted whatever the state.
    if (state == FacebookSession::CreatedOpening)
        session->close();
    NotificationCenter::defaultCenter().postNotification(FBSessionStateChangedNotification,
                                                         QVariant::fromValue<QObject*>(session));
}

// Login and token extension both come here: the new token replaces the old one together with its
// expiry.
void KorvoAppDelegate::storeFacebookAuthData(const QString& accessToken, const QDateTime& expiresAt) {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(accessToken, kFBAccessTokenKey);
    defaults.setObject(expiresAt, kFBExpirationDateKey);
    defaults.synchronize();
}

void KorvoAppDelegate::removeFacebookAuthData() {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(kFBAccessTokenKey);
    defaults.removeObjectForKey(kFBExpirationDateKey);
    defaults.synchronize();
}

void KorvoAppDelegate::fbDidLogin(const QString& accessToken, const QDateTime& expirationDate) {
    storeFacebookAuthData(accessToken, expirationDate);
}

void KorvoAppDelegate::fbDidExtendToken(const QString& accessToken, const QDateTime& expiresAt) {
    storeFacebookAuthData(accessToken, expiresAt);
}

void KorvoAppDelegate::fbDidLogout() {
    removeFacebookAuthData();
}

// A failed or cancelled login changes nothing stored.
void KorvoAppDelegate::fbDidNotLogin(bool) {}

void KorvoAppDelegate::fbSessionInvalidated() {
    // An untitled alert with a single OK button reports the expired session, and the stored token
    // and expiry are dropped.
    auto* alert =
        new AlertView(QString(), localizedString(QStringLiteral("alert.share.facebook.session_expired")),
                      nullptr, okButtonTitle());
    alert->show();
    removeFacebookAuthData();
}
