/*
 * Tests the app delegate in one process. Before each test, init builds a fresh temporary home and
 * a scripted service. Each test then makes a delegate and drives either the whole launch or single
 * methods, and checks files on disk, stored settings, the window, the offline banner and
 * social-login handling. Shared objects such as Application, UserDefaults, Configuration and the
 * visible alerts keep their state from one test to the next. For that reason the test that changes
 * the system version sets it to 7.0 again at its end.
 */
#include "app/KorvoAppDelegate.h"
#include "platform/compose/FacebookSession.h"
#include "platform/core/Configuration.h"
#include "platform/core/DebugLog.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Paths.h"
#include "platform/core/Reachability.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Window.h"
#include "push/BRHelper.h"
#include "screens/SplashViewController.h"
#include "storage/Database.h"
#include "storage/SettingsKeys.h"
#include "tests/support/NotificationSpy.h"
#include "tests/support/ScriptedService.h"
#include "tests/support/TestHome.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

class TestKorvoAppDelegate : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function, so no test sees another's home folder or
    // scripted answers.
    void init() {
        m_home = std::make_unique<TestHome>();
        m_service = std::make_unique<ScriptedService>();
    }
    // Tears down in the reverse order of init.
    void cleanup() {
        m_service.reset();
        m_home.reset();
    }

    void startUpBringsUpEveryFacility() {
        DebugLog::Capture log;
        KorvoAppDelegate delegate;
        // Constructing the delegate makes it the shared application's delegate. The comparison
        // goes through the base pointer type.
        QCOMPARE(Application::shared().delegate(), static_cast<ApplicationDelegate*>(&delegate));
        QVERIFY(delegate.applicationDidFinishLaunching());

        // The launch creates the rating database and the image cache folder inside the test home.
        QVERIFY(QFileInfo::exists(m_home->filePath(QStringLiteral("RatingDataBase.sqlite"))));
        QVERIFY(QFileInfo(m_home->filePath(QStringLiteral("imageCache"))).isDir());
        QCOMPARE(delegate.parseHelper(), &BRHelper::sharedHelper());
        QVERIFY(BRHelper::sharedHelper().isRegisteredForPushes());
        QVERIFY(log.contains(QStringLiteral("Analytics: session started with key KORVOANALYTICSKEY001")));
        QVERIFY(delegate.internet());
        QVERIFY(delegate.window()->isVisible());
        QCOMPARE(delegate.window()->size(), QSize(320, 568));
        QCOMPARE(delegate.window()->windowTitle(), QStringLiteral("Korvo Store"));
        QVERIFY(qobject_cast<SplashViewController*>(delegate.navCon()->viewControllers().value(0)));
        QVERIFY(!delegate.facebook()); // systems from 6.0 on share through the platform
        QCOMPARE(delegate.supportedInterfaceOrientationsForWindow(), 30u);
    }

    // Settings are written as a signed-in member's last run would leave them, with cached entries
    // and a version dictionary. A launch up to its first frame must then leave the settings file
    // untouched.
    void aWarmStartWritesNoSettingsBeforeItsFirstFrame() {
        UserDefaults& settings = UserDefaults::standardUserDefaults();
        settings.setObject(QStringLiteral("m1"), kUserIdKey);
        settings.setBool(true, kConfirmedKey);
        settings.setObject(QStringLiteral("41234567"), kPhoneKey);
        settings.setObject(QStringLiteral("01.02.1990"), kDobKey);
        const QString url = QStringLiteral("http://127.0.0.1:9/1.png");
        const QVariantMap saved{{"Id", "1"},
                                {"TypeId", "147"},
                                {"Url", url},
                                {"Version", "1"},
                                {"Expires", "31.12.2099 12:00:00"}};
        // The same saved entry goes under all four cache keys.
        for (const QString& key :
             {kCachedOffersKey, kCachedLoyaltyCardsKey, kCachedPromotionsKey, kCachedRewardsKey})
            settings.setObject(QVariantList{saved}, key);
        settings.setObject(QVariantList{QStringLiteral("n1")}, kCachedNewsKey);
        // The key "147_1" joins the saved entry's TypeId 147 and Id 1, with the same version and
        // URL.
        settings.setObjectInDictionary(QVariantMap{{kVersionNumberKey, 1}, {kImageUrlKey, url}},
                                       QStringLiteral("147_1"), kVersionDictionaryKey);
        // Writes to disk. It must succeed before the file's inode is taken as the baseline.
        QVERIFY(settings.synchronize());
        const QByteArray path = settings.filePath().toLocal8Bit();
        UserDefaults::resetStandardUserDefaults(); // read at start as the last run left them
        // A whole-file write replaces the file: another inode.
        const auto identity = [&path] {
            // The inode of the settings file, or -1 when stat fails. A deleted file therefore also
            // counts as a change.
            struct stat status {};
            return stat(path.constData(), &status) == 0 ? qint64(status.st_ino) : qint64(-1);
        };
        const qint64 before = identity();

        KorvoAppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        // Waiting for exposure and then processing events lets the first frame, and anything
        // queued behind it, run before the comparison.
        QVERIFY(QTest::qWaitForWindowExposed(delegate.window()));
        QCoreApplication::processEvents();
        QCOMPARE(identity(), before);
    }

    // Going to the background and back clears the badge from 4 to 0, and the delegate keeps the
    // same Reachability object instead of making a new one.
    void returningToTheForegroundKeepsOneMonitor() {
        KorvoAppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        Reachability* monitor = delegate.internet();
        Application::shared().setApplicationIconBadgeNumber(4);
        Application::shared().setApplicationState(Application::State::Background);
        Application::shared().setApplicationState(Application::State::Active);
        QCOMPARE(Application::shared().applicationIconBadgeNumber(), 0);
        QCOMPARE(delegate.internet(), monitor);
    }

    // A plain file holding the cache's name must not stop createCache: afterwards the path is a
    // directory.
    void aFileNamedImageCacheBecomesADirectory() {
        QFile file(m_home->filePath(QStringLiteral("imageCache")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a directory");
        file.close();
        KorvoAppDelegate delegate;
        delegate.createCache(QStringLiteral("imageCache"));
        QVERIFY(QFileInfo(m_home->filePath(QStringLiteral("imageCache"))).isDir());
    }

    // Showing the banner in a second view reuses the same widget. It moves it to the new parent,
    // puts it back above the top at -height and slides it down to y 35 again.
    void offlineBannerShownTwiceIsOneBannerSlidingIn() {
        KorvoAppDelegate delegate;
        QWidget first;
        QWidget second;
        first.resize(320, 480);
        second.resize(320, 480);
        delegate.showOfflineWarningInView(&first);
        QWidget* banner = delegate.viewOfflineWarning();
        QVERIFY(banner);
        // QTRY_COMPARE polls because the slide is animated.
        QTRY_COMPARE(banner->y(), 35);
        delegate.showOfflineWarningInView(&second);
        QCOMPARE(delegate.viewOfflineWarning(), banner);
        QCOMPARE(banner->parentWidget(), &second);
        QCOMPARE(banner->y(), -banner->height());
        QTRY_COMPARE(banner->y(), 35);
        // The banner was the first view's only child, so after the move that view has none.
        QVERIFY(first.findChildren<QWidget*>().isEmpty());
        delegate.removeOfflineWarning();
        // The banner is detached, not deleted: the pointer is still used here.
        QVERIFY(!banner->parentWidget());
    }

    // With a child named topBarImage, the banner ends at the bar's bottom edge (0 + 64 = 64)
    // instead of at 35.
    void offlineBannerLiesBelowTheTopBar() {
        KorvoAppDelegate delegate;
        QWidget screen;
        screen.resize(320, 480);
        auto* topBar = new QWidget(&screen);
        topBar->setObjectName(QStringLiteral("topBarImage"));
        topBar->setGeometry(0, 0, 320, 64);
        delegate.showOfflineWarningInView(&screen);
        QTRY_COMPARE(delegate.viewOfflineWarning()->y(), 64);
    }

    void olderSystemsGetTheOlderSocialClient_data() {
        QTest::addColumn<QString>("systemVersion");
        QTest::addColumn<bool>("olderClient");
        // Only versions below 6.0 get the older client. The 10.0 row shows the comparison is
        // numeric: as strings, "10.0" would sort before "6.0".
        QTest::newRow("5.1") << "5.1" << true;
        QTest::newRow("6.0") << "6.0" << false;
        QTest::newRow("10.0") << "10.0" << false;
    }
    void olderSystemsGetTheOlderSocialClient() {
        QFETCH(QString, systemVersion);
        QFETCH(bool, olderClient);
        Configuration configuration = Configuration::current();
        configuration.systemVersion = systemVersion;
        Configuration::setCurrent(configuration);
        KorvoAppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        QCOMPARE(delegate.facebook() != nullptr, olderClient);
        if (olderClient)
            QCOMPARE(delegate.facebook()->applicationId(), configuration.facebookAppId);
        // Configuration outlives the test, so the system version is set back to 7.0 for the tests
        // that follow.
        configuration.systemVersion = QStringLiteral("7.0");
        Configuration::setCurrent(configuration);
    }

    // Login stores the token and its expiry in user defaults. Invalidation shows one alert with a
    // single OK button, and once it is dismissed both keys are empty.
    void socialLoginKeepsItsTokenUntilTheSessionIsInvalid() {
        KorvoAppDelegate delegate;
        const QDateTime expiry(QDate(2027, 1, 2), QTime(3, 4), QTimeZone::utc());
        delegate.fbDidLogin(QStringLiteral("token-1"), expiry);
        UserDefaults& defaults = UserDefaults::standardUserDefaults();
        QCOMPARE(defaults.stringForKey(kFBAccessTokenKey), QStringLiteral("token-1"));
        QCOMPARE(defaults.dateForKey(kFBExpirationDateKey), expiry);

        delegate.fbSessionInvalidated();
        QCOMPARE(AlertView::visibleAlerts().size(), 1);
        AlertView* alert = AlertView::visibleAlerts().first();
        QCOMPARE(alert->message(), localizedString(QStringLiteral("alert.share.facebook.session_expired")));
        QCOMPARE(alert->buttonTitles(), QStringList{localizedString(QStringLiteral("common.ok"))});
        alert->dismissWithClickedButtonIndex(0);
        QVERIFY(defaults.objectForKey(kFBAccessTokenKey).isNull());
        QVERIFY(defaults.objectForKey(kFBExpirationDateKey).isNull());
    }

    // Each authorize call posts one state-change notification carrying an open session with the
    // email and publish_stream permissions. A second call while the session is open posts again at
    // once.
    void sharingLoginAnnouncesTheOpenSession() {
        KorvoAppDelegate delegate;
        NotificationSpy changed(FBSessionStateChangedNotification);
        delegate.facebookAuthorize();
        QCOMPARE(changed.count(), 1);
        // The notification's object carries the session as a QObject*.
        auto* session = qobject_cast<FacebookSession*>(changed.last().object.value<QObject*>());
        QVERIFY(session && session->isOpen());
        QCOMPARE(session->permissions(), (QStringList{"email", "publish_stream"}));
        delegate.facebookAuthorize(); // already open: announced again at once
        QCOMPARE(changed.count(), 2);
    }

private:
    // Held in unique_ptrs so init and cleanup can build and destroy them for each test.
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedService> m_service;
};

QTEST_MAIN(TestKorvoAppDelegate)
#include "tst_korvoappdelegate.moc"
