/*
 * Tests the start sequence that SplashViewController runs once it sits at the bottom of a
 * navigation controller in a 568-high window. What it does depends on the stored user id and
 * confirmed flag: it pushes the home screen, and for an unregistered member also presents the
 * birthday screen over it. An advert shown later must not push home a second time. init gives each
 * test a fresh TestHome and ScriptedService, and start() builds the window and navigation stack on
 * demand.
 */
#include "member/BirthdayViewController.h"
#include "platform/core/Internals.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/Window.h"
#include "screens/CustomNavigationController.h"
#include "screens/HomeViewController.h"
#include "screens/SplashViewController.h"
#include "storage/SettingsKeys.h"
#include "tests/support/ScriptedService.h"
#include "tests/support/TestHome.h"

#include <QtTest>

#include <memory>

class TestSplashViewController : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_home = std::make_unique<TestHome>();
        m_service = std::make_unique<ScriptedService>();
    }
    // Teardown runs in reverse order of creation: the window and its controllers go before the
    // service and the home.
    void cleanup() {
        m_window.reset();
        m_service.reset();
        m_home.reset();
    }

    void newMemberGetsTheRegistrationScreenOverHome() {
        SplashViewController& splash = start();
        // With no user id stored, registration is due at start.
        QVERIFY(SplashViewController::showRegisterAtStart());
        QVERIFY(qobject_cast<HomeViewController*>(m_navigation->topViewController()));
        // Home is on top right away and is not mid-transition.
        QVERIFY(!m_navigation->topViewController()->isTransitioning()); // pushed without animation
        // The birthday screen may be presented after the push, so the check retries until it
        // appears.
        QTRY_VERIFY(qobject_cast<BirthdayViewController*>(splash.presentedViewController()));
    }

    void registeredMemberGoesStraightHome() {
        // Both a user id and the confirmed flag are needed for a member to count as registered.
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("m1"), kUserIdKey);
        UserDefaults::standardUserDefaults().setBool(true, kConfirmedKey);
        SplashViewController& splash = start();
        QVERIFY(!SplashViewController::showRegisterAtStart());
        QVERIFY(qobject_cast<HomeViewController*>(m_navigation->topViewController()));
        // Waits 400 ms so a delayed presentation would have time to show up.
        QTest::qWait(400);
        QVERIFY(!splash.presentedViewController());
        // The start picture, never on screen, is never decoded.
        QVERIFY(!Internals::holdsPicture(*splash.backgroundImageView()));
    }

    void lateAdvertNeverPushesASecondHome() {
        SplashViewController& splash = start();
        // Two controllers: the splash and the home screen pushed over it.
        QCOMPARE(m_navigation->viewControllers().size(), 2);
        QPixmap advert(64, 64);
        advert.fill(Qt::red);
        splash.showAd(advert);
        QTest::qWait(1200); // the advert moves on to the home screen a second after it appears
        // By now the advert has already moved on, so this explicit call must leave the stack at
        // two. The advert view also stays fully opaque.
        splash.showRoot();
        QCOMPARE(m_navigation->viewControllers().size(), 2);
        QCOMPARE(splash.adView()->alpha(), 1.0);
    }

private:
    SplashViewController& start() {
        m_window = std::make_unique<Window>(568);
        auto* splash = new SplashViewController;
        m_navigation = new CustomNavigationController(splash, m_window.get());
        // The bar is hidden so the splash gets the whole window height.
        m_navigation->setNavigationBarHidden(true);
        m_window->setRootViewController(m_navigation);
        m_window->makeKeyAndVisible();
        return *splash;
    }

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedService> m_service;
    std::unique_ptr<Window> m_window;
    CustomNavigationController* m_navigation = nullptr;
};

QTEST_MAIN(TestSplashViewController)
#include "tst_splashviewcontroller.moc"
