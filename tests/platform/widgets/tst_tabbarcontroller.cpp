/*
 * Tests TabBarController: selecting by code, by click and by arrow key, the order of the
 * appearance calls, where the bar sits in the window, the link from screens inside to their
 * container, and unloading and reloading the views. Screen logs each appearance call into a list
 * the test owns, and Tabs records each index the person picks, so every check compares these
 * records.
 */
#include "platform/widgets/NavigationController.h"
#include "platform/widgets/TabBarController.h"
#include "platform/widgets/Window.h"

#include <QPointer>
#include <QTest>

namespace {

// Writes appearance calls as "<name> <call>" to a log shared by the screens of one test.
class Screen : public ViewController {
public:
    Screen(const QString& name, QStringList* log)
        : m_name(name)
        , m_log(log) {
        setTitle(name);
    }

    // Counts viewDidUnload calls, which the unload test expects only for screens whose view was
    // loaded.
    int unloads = 0;

    void viewWillAppear(bool) override { m_log->append(m_name + " willAppear"); }
    void viewDidAppear(bool) override { m_log->append(m_name + " didAppear"); }
    void viewWillDisappear(bool) override { m_log->append(m_name + " willDisappear"); }
    void viewDidDisappear(bool) override { m_log->append(m_name + " didDisappear"); }

protected:
    void viewDidUnload() override { ++unloads; }

private:
    QString m_name;
    // Not owned: the list belongs to the test and must outlive the screens.
    QStringList* m_log;
};

// Remembers what the person chose, as a subclass of the container does.
class Tabs : public TabBarController {
public:
    QList<int> chosen;
    void tabBarDidSelectItem(TabBar* tabBar, TabBarItem* item) override {
        // Stores the position of the chosen item among the bar's items.
        chosen.append(int(tabBar->items().indexOf(item)));
    }
};

void click(TabBar* bar, int x) {
    // Clicks halfway down the bar, at the given x.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(x, TabBar::barHeight / 2));
}

} // namespace

class TestTabBarController : public QObject {
    Q_OBJECT

private slots:
    void selectsByCodeAndByTouch() {
        QStringList log;
        Window window(568);
        Tabs tabs;
        auto* a = new Screen(QStringLiteral("a"), &log);
        auto* b = new Screen(QStringLiteral("b"), &log);
        auto* c = new Screen(QStringLiteral("c"), &log);
        tabs.setViewControllers({a, b, c});
        window.setRootViewController(&tabs);
        window.makeKeyAndVisible();
        QCOMPARE(log, (QStringList{"a willAppear", "a didAppear"}));
        TabBar* bar = tabs.tabBar();
        // The bar is 49 points tall and the full 320 wide, at y 519 in a 568-point window; the
        // selected screen fills the 519 points above it.
        QCOMPARE(bar->geometry(), QRect(0, 568 - 49, 320, 49));
        QCOMPARE(bar->items().size(), 3);
        QCOMPARE(bar->items().at(1)->title(), QStringLiteral("b"));
        QCOMPARE(a->view()->geometry(), QRect(0, 0, 320, 568 - 49));
        log.clear();

        // By code: shown at once, the bar follows, the subclass is not told.
        tabs.setSelectedIndex(2);
        QCOMPARE(tabs.selectedViewController(), c);
        QCOMPARE(bar->selectedItem(), bar->items().at(2));
        QVERIFY(c->view()->isVisible() && !a->view()->isVisible());
        // Both the disappearance and the appearance are announced before either one finishes.
        QCOMPARE(log, (QStringList{"a willDisappear", "c willAppear", "a didDisappear", "c didAppear"}));
        QVERIFY(tabs.chosen.isEmpty());
        // Indices 3 and -1 lie outside the three tabs and are expected to change nothing.
        tabs.setSelectedIndex(3);
        tabs.setSelectedIndex(-1);
        QCOMPARE(tabs.selectedIndex(), 2);

        // By touch: the middle third selects the second tab, then the subclass hears of it.
        click(bar, 160);
        // Three tabs share 320 points at about 107 each, so x 160 falls in the second tab and x 5
        // in the first.
        QCOMPARE(tabs.selectedIndex(), 1);
        QVERIFY(b->view()->isVisible() && !c->view()->isVisible());
        QCOMPARE(tabs.chosen, QList<int>{1});
        click(bar, 5);
        QCOMPARE(tabs.selectedIndex(), 0);
        QCOMPARE(tabs.chosen, (QList<int>{1, 0}));

        // By keyboard.
        QTest::keyClick(bar, Qt::Key_Right);
        // The right arrow moves from the first tab to the second.
        QCOMPARE(tabs.selectedIndex(), 1);
    }

    void screensKnowTheirTabContainerAndCloseIt() {
        QStringList log;
        Window window(568);
        ViewController home;
        window.setRootViewController(&home);
        window.makeKeyAndVisible();
        QPointer<Tabs> tabs = new Tabs;
        auto* root = new Screen(QStringLiteral("root"), &log);
        auto* navigation = new NavigationController(root);
        tabs->setViewControllers({navigation});
        QCOMPARE(navigation->tabBarController(), tabs.data());
        QCOMPARE(root->tabBarController(), tabs.data());
        home.presentViewController(tabs, false);

        // A screen presented from inside belongs to no tab.
        QPointer<Screen> modal = new Screen(QStringLiteral("modal"), &log);
        root->presentViewController(modal, false);
        // modal was presented by root, so it belongs to no tab.
        QVERIFY(!modal->tabBarController());
        modal->dismissViewControllerAnimated(false);

        // Closing from the screen inside closes the whole container.
        root->dismissViewControllerAnimated(false);
        // root presented nothing itself, yet dismissing from it takes the whole tabs container off
        // home; the pointer then turns null once the container is deleted.
        QVERIFY(!home.presentedViewController());
        QTRY_VERIFY(tabs.isNull());
    }

    void unloadTellsTheScreensInside() {
        Window window(568);
        Tabs tabs;
        QStringList log;
        auto* root = new Screen(QStringLiteral("root"), &log);
        auto* other = new Screen(QStringLiteral("other"), &log);
        auto* navigation = new NavigationController(root);
        navigation->setNavigationBarHidden(true);
        tabs.setViewControllers({navigation, other});
        tabs.view();
        // Loading the container's view does not load the view of a screen inside a tab.
        QVERIFY(!navigation->isViewLoaded()); // loaded once shown
        window.setRootViewController(&tabs);
        window.makeKeyAndVisible();
        QVERIFY(root->isViewLoaded());
        QVERIFY(navigation->isToolbarHidden());

        tabs.unloadView();
        QVERIFY(!root->isViewLoaded() && !navigation->isViewLoaded());
        QCOMPARE(root->unloads, 1);
        // other was never shown, so its view never loaded and nothing was unloaded.
        QCOMPARE(other->unloads, 0); // never loaded
        QVERIFY(!tabs.isViewLoaded());

        // The next use loads everything anew, with the same selection.
        QCOMPARE(tabs.tabBar()->items().size(), 2);
        // Calling viewWillAppear directly reloads the views and nests each one inside its parent's
        // view again.
        tabs.viewWillAppear(false);
        QCOMPARE(root->view()->parentWidget(), navigation->view());
        QCOMPARE(navigation->view()->parentWidget(), tabs.view());
    }
};

QTEST_MAIN(TestTabBarController)
#include "tst_tabbarcontroller.moc"
