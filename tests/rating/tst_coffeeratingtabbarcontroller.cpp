/*
 * Checks the three-tab rating container: coffee information, give points and all reviews. The
 * tests cover which tab and give-points view it opens with for each opener and stored rating
 * state, how the home screen and the coupon card present it, and that Escape closes it from any
 * tab. They also check that exactly one tab icon is lit after each change, where the icons sit,
 * and that the information screen scrolls over 1450 points. forOpener reads the state back through
 * lastRatingState, so a test stores the state before opening.
 */
#include "platform/core/Configuration.h"
#include "platform/core/Internals.h"
#include "platform/core/StringTable.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/KeyboardCommands.h"
#include "platform/widgets/NavigationController.h"
#include "platform/widgets/Window.h"
#include "rating/CaffeLumenoViewController.h"
#include "rating/CoffeeRatingTabBarController.h"
#include "rating/GivePointsViewController.h"
#include "screens/CouponsViewController.h"
#include "screens/HomeViewController.h"
#include "storage/Database.h"
#include "tests/support/ScreenTestBench.h"
#include "ui_CaffeLumenoViewController.h"

#include <QScrollArea>
#include <QtTest>

#include <memory>

using Opener = CoffeeRatingTabBarController::Opener;

namespace {

// Both states share the remaining ratings and the epoch; only the availability flag and epochTTL
// differ.
void storeRatingState(bool available) {
    RatingState state;
    state.ratingAvailable = available;
    state.remRatings = 3;
    state.epoch = 1000;
    state.epochTTL = available ? 4600 : 1000;
    Database::shared().saveRatingState(state);
}

// Icon highlights in tab order, first to third.
QList<bool> highlights(const CoffeeRatingTabBarController& tabs) {
    return {tabs.tabImage1()->isHighlighted(), tabs.tabImage2()->isHighlighted(),
            tabs.tabImage3()->isHighlighted()};
}

// Three flags with only the given index set, e.g. only(1) is {false, true, false}.
QList<bool> only(int index) {
    QList<bool> result(3, false);
    result[index] = true;
    return result;
}

} // namespace

class TestCoffeeRatingTabBarController : public QObject {
    Q_OBJECT

private slots:
    void init() { m_bench = std::make_unique<ScreenTestBench>(); }
    void cleanup() { m_bench.reset(); }

    void openingContract_data() {
        QTest::addColumn<int>("opener");
        QTest::addColumn<int>("stored"); // -1 none, 0 not available, 1 available
        QTest::addColumn<int>("activeTabType");
        QTest::addColumn<int>("givePointsViewType");
        // From home, the coffee tab (0) opens unless a rating is available, in which case give
        // points (1) opens; from a coupon, tab 1 always opens. The give-points view type is 0 only
        // when a rating is available.
        QTest::newRow("home, none") << int(Opener::HomeScreen) << -1 << 0 << 1;
        QTest::newRow("home, not available") << int(Opener::HomeScreen) << 0 << 0 << 1;
        QTest::newRow("home, available") << int(Opener::HomeScreen) << 1 << 1 << 0;
        QTest::newRow("coupon, none") << int(Opener::CouponCarousel) << -1 << 1 << 1;
        QTest::newRow("coupon, not available") << int(Opener::CouponCarousel) << 0 << 1 << 1;
        QTest::newRow("coupon, available") << int(Opener::CouponCarousel) << 1 << 1 << 0;
    }
    void openingContract() {
        QFETCH(int, opener);
        QFETCH(int, stored);
        QFETCH(int, activeTabType);
        QFETCH(int, givePointsViewType);
        if (stored >= 0)
            storeRatingState(stored == 1);
        std::unique_ptr<CoffeeRatingTabBarController> tabs(
            CoffeeRatingTabBarController::forOpener(Opener(opener), Database::shared().lastRatingState()));
        QCOMPARE(tabs->activeTabType(), activeTabType);
        QCOMPARE(tabs->givePointsViewType(), givePointsViewType);
        // Loading the view applies the active tab, so the selection and the icons are checked
        // after it.
        tabs->view();
        QCOMPARE(tabs->selectedIndex(), activeTabType);
        QCOMPARE(highlights(*tabs), only(activeTabType));
    }

    void homeAndCouponCardPresentTheContainer() {
        m_bench->newWindow(568);
        auto* home = new HomeViewController;
        m_bench->window()->setRootViewController(home);
        m_bench->window()->makeKeyAndVisible();
        // No rating state is stored here, so the home button opens the coffee tab with give-points
        // view type 1.
        home->ratingButtonClick();
        auto* tabs = qobject_cast<CoffeeRatingTabBarController*>(home->presentedViewController());
        QVERIFY(tabs);
        QCOMPARE(tabs->selectedIndex(), int(CoffeeRatingTabBarController::CoffeeLumenoTab));
        QCOMPARE(tabs->givePointsViewType(), 1);
        QVERIFY(qobject_cast<CaffeLumenoViewController*>(tabs->rootViewControllerOfTab(0)));

        // The close button of the screen inside closes the whole container.
        auto* information = static_cast<CaffeLumenoViewController*>(tabs->rootViewControllerOfTab(0));
        // The close button is pressed only after the presentation has finished.
        QTRY_VERIFY(!home->isTransitioning());
        Internals::ui(*information).topBarCloseButton->click();
        QTRY_VERIFY(!home->presentedViewController());

        auto* coupons = new CouponsViewController;
        // A coupon screen presented over home, whose rate button must open the container on the
        // give-points tab.
        coupons->setType(145);
        home->presentViewController(coupons, false);
        coupons->rateCoffeeButtonClick();
        tabs = qobject_cast<CoffeeRatingTabBarController*>(coupons->presentedViewController());
        QVERIFY(tabs);
        QCOMPARE(tabs->selectedIndex(), int(CoffeeRatingTabBarController::GivePointsTab));
        QCOMPARE(tabs->givePointsViewType(), 1);
        delete home;
    }

    void escapeClosesTheContainerFromEveryTab_data() {
        QTest::addColumn<int>("tab");
        QTest::newRow("coffee") << 0;
        QTest::newRow("give points") << 1;
        QTest::newRow("all reviews") << 2;
    }
    void escapeClosesTheContainerFromEveryTab() {
        QFETCH(int, tab);
        m_bench->newWindow(568);
        KeyboardCommands::install(m_bench->window());
        const auto home = std::make_unique<HomeViewController>();
        m_bench->window()->setRootViewController(home.get());
        m_bench->window()->makeKeyAndVisible();
        home->ratingButtonClick();
        auto* tabs = qobject_cast<CoffeeRatingTabBarController*>(home->presentedViewController());
        QVERIFY(tabs);
        QTRY_VERIFY(!home->isTransitioning());
        tabs->setSelectedIndex(tab);
        // Esc answers an alert the screen may raise first (the question about the position).
        for (int i = 0; i < 3 && !AlertView::visibleAlerts().isEmpty(); ++i)
            QTest::keyClick(m_bench->window(), Qt::Key_Escape);
        // At most three presses; after them no alert may remain, and the container must still be
        // open.
        QVERIFY(AlertView::visibleAlerts().isEmpty());
        QVERIFY(home->presentedViewController());
        // One more Escape closes the whole container, from whichever tab is selected.
        QTest::keyClick(m_bench->window(), Qt::Key_Escape);
        QTRY_VERIFY(!home->presentedViewController());
    }

    void exactlyOneIconHighlightedAfterEveryChange() {
        CoffeeRatingTabBarController tabs;
        tabs.setActiveTabType(2);
        tabs.view();
        QCOMPARE(highlights(tabs), only(2));
        tabs.openTabByType(0);
        QCOMPARE(highlights(tabs), only(0));
        // A type outside the tabs, 3 or later -1, leaves the selection and its lit icon where they
        // were.
        tabs.openTabByType(3);
        QCOMPARE(tabs.selectedIndex(), 0);
        QCOMPARE(highlights(tabs), only(0));
        tabs.openTabByType(-1);
        QCOMPARE(highlights(tabs), only(0));

        TabBar* bar = tabs.tabBar();
        // The bar is 320 wide, so x 160 falls in the middle third and chooses tab 1.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(160, 40));
        QCOMPARE(tabs.selectedIndex(), 1);
        QCOMPARE(highlights(tabs), only(1));
        // A touch on the icon itself chooses its tab too.
        QTest::mouseClick(tabs.tabImage3(), Qt::LeftButton, Qt::NoModifier, QPoint(15, 15));
        QCOMPARE(tabs.selectedIndex(), 2);
        QCOMPARE(highlights(tabs), only(2));

        // An index with no tab clears every highlight.
        tabs.highlighTabItem(5);
        QCOMPARE(highlights(tabs), QList<bool>(3, false));
    }

    void iconsCentredInTheirThirds() {
        // Each 30-wide icon is centred in a third of 320: x = i * 320/3 + (320/3 - 30)/2, giving
        // 38.33, 145 and 251.67, with y at 4.
        QCOMPARE(CoffeeRatingTabBarController::iconOrigin(0, 320, 30).x(), 38.0 + 1.0 / 3);
        QCOMPARE(CoffeeRatingTabBarController::iconOrigin(1, 320, 30), QPointF(145, 4));
        QCOMPARE(CoffeeRatingTabBarController::iconOrigin(2, 320, 30).x(), 251.0 + 2.0 / 3);

        CoffeeRatingTabBarController tabs;
        tabs.view();
        QCOMPARE(tabs.tabBar()->width(), 320);
        QCOMPARE(tabs.tabImage1()->parentWidget(), tabs.tabBar());
        // Placed on the bar, the icons land on whole pixels: 38, 145 and 252.
        QCOMPARE(tabs.tabImage1()->geometry(), QRect(38, 4, 30, 30));
        QCOMPARE(tabs.tabImage2()->pos(), QPoint(145, 4));
        QCOMPARE(tabs.tabImage3()->pos(), QPoint(252, 4));
        // The middle tab's title is Norwegian, the bar's tint is white, and each tab's navigation
        // bar is hidden.
        QCOMPARE(tabs.tabBar()->items().at(1)->title(), QStringLiteral("Gi poeng"));
        QCOMPARE(tabs.tabBar()->tintColor(), QColor(Qt::white));
        for (ViewController* child : tabs.viewControllers())
            QVERIFY(qobject_cast<NavigationController*>(child)->isNavigationBarHidden());
    }

    void coffeeInformationScrollsOver1450Points_data() {
        QTest::addColumn<int>("screenHeight");
        QTest::newRow("480") << 480;
        QTest::newRow("568") << 568;
    }
    void coffeeInformationScrollsOver1450Points() {
        QFETCH(int, screenHeight);
        Configuration configuration = Configuration::current();
        configuration.screenHeight = screenHeight;
        // The screen height is configured before the window is made, so the screen lays out for
        // it.
        Configuration::setCurrent(configuration);
        m_bench->newWindow(screenHeight);
        CoffeeRatingTabBarController tabs;
        m_bench->window()->setRootViewController(&tabs);
        m_bench->window()->makeKeyAndVisible();
        auto* information = static_cast<CaffeLumenoViewController*>(tabs.rootViewControllerOfTab(0));
        const Ui::CaffeLumenoViewController& ui = Internals::ui(*information);
        // The information view fills the screen above the tab bar; the scroll view starts at y 60
        // and is 68 shorter than that view.
        const int viewHeight = screenHeight - TabBar::barHeight;
        QCOMPARE(information->view()->height(), viewHeight);
        QCOMPARE(ui.scrollView->geometry(), QRect(0, 60, 320, viewHeight - 64 - 4));
        // The scrolled content is 1450 tall at either screen height, and the last paragraph comes
        // from the string table and ends inside it.
        QCOMPARE(ui.scrollView->widget()->size(), QSize(320, 1450));
        QCOMPARE(ui.paragraph5Label->text(),
                 localizedString(QStringLiteral("caffeLumeno.content.paragraph5")));
        QVERIFY(!ui.paragraph5Label->text().isEmpty());
        QVERIFY(ui.paragraph5Label->geometry().bottom() < 1450);
    }

private:
    // Created fresh in init for each test and released in cleanup.
    std::unique_ptr<ScreenTestBench> m_bench;
};

QTEST_MAIN(TestCoffeeRatingTabBarController)
#include "tst_coffeeratingtabbarcontroller.moc"
