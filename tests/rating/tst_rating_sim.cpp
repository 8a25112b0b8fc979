/*
 * Runs one rating end to end against the simulated service. The home screen is the root of a shown
 * window, and its rating button presents the rating tab controller. A click on the tab bar leads
 * to the give-points tab, and the test waits for that tab to become ratable. It then picks four
 * cups, sends the rating and checks the confirmation that is presented. Finally it dismisses the
 * confirmation and waits for the give-points tab to count one cup while staying ratable.
 */
#include "platform/core/Internals.h"
#include "platform/widgets/Window.h"
#include "rating/CoffeeRatingTabBarController.h"
#include "rating/ConfirmationViewController.h"
#include "rating/GivePointsViewController.h"
#include "screens/HomeViewController.h"
#include "tests/support/SimulatedService.h"
#include "tests/support/TestAppDelegate.h"
#include "tests/support/TestHome.h"
#include "ui_GivePointsViewController.h"

#include <QtTest>

// A member rates a cup from the home screen against the simulated service.
class TestRatingAgainstTheService : public QObject {
    Q_OBJECT

private slots:
    void rateACupFromTheHomeScreen() {
        TestHome home;
        SimulatedService service;
        TestAppDelegate delegate;
        Window window(568);
        HomeViewController homeScreen;
        window.setRootViewController(&homeScreen);
        window.makeKeyAndVisible();

        homeScreen.ratingButtonClick();
        auto* tabs = qobject_cast<CoffeeRatingTabBarController*>(homeScreen.presentedViewController());
        QVERIFY(tabs);
        // The presentation must finish before the tab bar takes the click.
        QTRY_VERIFY(!homeScreen.isTransitioning());
        // The tab is chosen by a real mouse click on the bar at a fixed point, the way a user
        // chooses it.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, QPoint(160, 25));
        GivePointsViewController* givePoints = tabs->givePointsViewController();
        QCOMPARE(tabs->selectedViewController()->parentViewController(), tabs);
        // Waits up to ten seconds, since the ratable state follows asynchronous work against the
        // service.
        QTRY_COMPARE_WITH_TIMEOUT(givePoints->viewType(), int(GivePointsViewController::ratable), 10000);
        QCOMPARE(givePoints->cupsCount(), 0);

        // Internals::ui reaches the generated form's buttons: first the four-cup choice, then the
        // send button.
        Internals::ui(*givePoints).rateButton4->click();
        Internals::ui(*givePoints).giveRateButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ConfirmationViewController*>(tabs->presentedViewController()),
                                 10000);
        auto* confirmation = static_cast<ConfirmationViewController*>(tabs->presentedViewController());
        // The rating matches the fourth cup button that was clicked.
        QCOMPARE(confirmation->rating(), 4);
        QCOMPARE(confirmation->viewType(), int(ConfirmationViewController::thankYou)); // the first of three
        QVERIFY(!confirmation->storeName().isEmpty());

        // Back on the give-points tab, the new allowance counts the cup.
        QTRY_VERIFY(!tabs->isTransitioning());
        confirmation->dismissView();
        // The count also changes asynchronously after the dismissal, so it is awaited rather than
        // read at once.
        QTRY_COMPARE_WITH_TIMEOUT(givePoints->cupsCount(), 1, 10000);
        QCOMPARE(givePoints->viewType(), int(GivePointsViewController::ratable));
    }
};

QTEST_MAIN(TestRatingAgainstTheService)
#include "tst_rating_sim.moc"
