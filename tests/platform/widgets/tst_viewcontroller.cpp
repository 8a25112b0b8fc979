/*
 * Tests view controllers: lazy loading and unloading of views, modal presentation and dismissal
 * with appearance callbacks in a fixed order, chained presentation, navigation push and pop,
 * closing a presented container from a screen inside it, and orientation answers. Screen writes
 * each appearance call to a log shared by one test's screens, so a test compares the whole order
 * at once. showsOnTop hit-tests one point of the window to decide which screen is seen. Animated
 * cases wait until isTransitioning turns false before checking the final state.
 */
#include "platform/widgets/NavigationController.h"
#include "platform/widgets/ViewController.h"
#include "platform/widgets/Window.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

namespace {

// Writes every lifecycle call as "<name> <call>" to a log shared by the screens of one test.
class Screen : public ViewController {
public:
    // The log is not owned; each test declares it before its screens so it outlives them.
    Screen(QString name, QStringList* log)
        : m_name(std::move(name))
        , m_log(log) {}

    // Count the calls to viewDidLoad and viewDidUnload, which are not logged.
    int loads = 0;
    int unloads = 0;
    // Runs inside viewDidLoad, letting a test act while the view is still loading.
    std::function<void()> onLoad;
    // The defaults match what a plain ViewController answers in orientationAnswers.
    unsigned orientations = InterfaceOrientationMaskAll;
    bool autorotates = true;

    void viewWillAppear(bool) override { m_log->append(m_name + " willAppear"); }
    void viewDidAppear(bool) override { m_log->append(m_name + " didAppear"); }
    void viewWillDisappear(bool) override { m_log->append(m_name + " willDisappear"); }
    void viewDidDisappear(bool) override { m_log->append(m_name + " didDisappear"); }
    unsigned supportedInterfaceOrientations() const override { return orientations; }
    bool shouldAutorotate() const override { return autorotates; }

protected:
    void viewDidLoad() override {
        ++loads;
        if (onLoad)
            onLoad();
    }
    void viewDidUnload() override { ++unloads; }

private:
    QString m_name;
    QStringList* m_log;
};

// The screen whose view is seen at a point of the window.
bool showsOnTop(Window& window, ViewController* screen) {
    // childAt gives the deepest widget at that point; walking up its parents finds whether the
    // screen's view contains it, whichever subview was hit.
    for (QWidget* widget = window.childAt(160, 300); widget; widget = widget->parentWidget()) {
        if (widget == screen->view())
            return true;
    }
    return false;
}

} // namespace

class TestViewController : public QObject {
    Q_OBJECT

private slots:
    void viewLoadsOnceAndUnloads() {
        QStringList log;
        Screen screen(QStringLiteral("a"), &log);
        // No view exists until view() is first called, which loads it.
        QVERIFY(!screen.isViewLoaded());
        QPointer<QWidget> view = screen.view();
        // A second call returns the same widget without loading again.
        QCOMPARE(screen.view(), view.data());
        QCOMPARE(screen.loads, 1);
        QCOMPARE(view->size(), QSize(320, 568));
        screen.unloadView();
        // unloadView deletes the widget, so the guarded pointer turns null.
        QVERIFY(view.isNull());
        QCOMPARE(screen.unloads, 1);
        // The next access loads a new view, so loads reaches 2.
        QVERIFY(screen.view());
        QCOMPARE(screen.loads, 2);
    }

    void presentAndDismissInOrder_data() {
        QTest::addColumn<bool>("animated");
        QTest::newRow("animated") << true;
        QTest::newRow("at once") << false;
    }

    void presentAndDismissInOrder() {
        QFETCH(bool, animated);
        QStringList log;
        Window window(480);
        Screen home(QStringLiteral("home"), &log);
        window.setRootViewController(&home);
        window.makeKeyAndVisible();
        // Showing the window makes the root appear, giving its will and did calls.
        QCOMPARE(log, (QStringList{"home willAppear", "home didAppear"}));
        log.clear();

        // Guarded because the presenter takes the modal as a child and it is later deleted after
        // dismissal.
        QPointer<Screen> modal = new Screen(QStringLiteral("modal"), &log);
        home.presentViewController(modal, animated, [&log] { log.append("presented"); });
        QCOMPARE(modal->parent(), &home);
        QCOMPARE(home.presentedViewController(), modal.data());
        QCOMPARE(modal->presentingViewController(), &home);
        // The modal's view is parented to the window, not to home's view, so it can cover the
        // whole window.
        QCOMPARE(modal->view()->parentWidget(), &window);
        if (animated) {
            QVERIFY(home.isTransitioning());
            // While animating, the modal view starts below the window top and slides in.
            QVERIFY(modal->view()->y() > 0);
            // Only the will calls have fired mid-transition; the did calls and the completion
            // follow when it ends.
            QCOMPARE(log, (QStringList{"modal willAppear", "home willDisappear"}));
            QVERIFY(QTest::qWaitFor([&] { return !home.isTransitioning(); }, 2000));
        }
        // Both modes end with the same order; without animation it all happens inside
        // presentViewController.
        QCOMPARE(log, (QStringList{"modal willAppear", "home willDisappear", "modal didAppear",
                                   "home didDisappear", "presented"}));
        QCOMPARE(modal->view()->geometry(), window.rect());
        QVERIFY(showsOnTop(window, modal));
        log.clear();

        // A presented screen with nothing over it dismisses itself through its presenter.
        modal->dismissViewControllerAnimated(animated, [&log] { log.append("dismissed"); });
        // The wait suits both modes, since an unanimated dismissal never sets the transitioning
        // flag.
        QVERIFY(QTest::qWaitFor([&] { return !home.isTransitioning(); }, 2000));
        QCOMPARE(log, (QStringList{"modal willDisappear", "home willAppear", "modal didDisappear",
                                   "home didAppear", "dismissed"}));
        QVERIFY(!home.presentedViewController());
        QVERIFY(showsOnTop(window, &home));
        // QTRY because the modal may be deleted after the dismissal finishes rather than during
        // it.
        QTRY_VERIFY(modal.isNull());
    }

    void presentingFromCoveredScreenChains() {
        QStringList log;
        Window window(568);
        Screen home(QStringLiteral("home"), &log);
        window.setRootViewController(&home);
        window.makeKeyAndVisible();
        QPointer<Screen> first = new Screen(QStringLiteral("first"), &log);
        QPointer<Screen> second = new Screen(QStringLiteral("second"), &log);
        home.presentViewController(first, false);
        log.clear();

        // home already presents first, so second is presented by first, the controller at the top
        // of the chain, and becomes its child.
        home.presentViewController(second, true);
        QCOMPARE(second->presentingViewController(), first.data());
        QCOMPARE(second->parent(), first.data());
        QVERIFY(QTest::qWaitFor([&] { return !home.isTransitioning(); }, 2000));
        QCOMPARE(log, (QStringList{"second willAppear", "first willDisappear", "second didAppear",
                                   "first didDisappear"}));
        QVERIFY(showsOnTop(window, second));
        log.clear();

        // Dismissing from the bottom takes both away; only the one on top was seen.
        home.dismissViewControllerAnimated(false);
        // first never appears in the log because it was covered all along.
        QCOMPARE(log, (QStringList{"second willDisappear", "home willAppear", "second didDisappear",
                                   "home didAppear"}));
        QVERIFY(showsOnTop(window, &home));
        QTRY_VERIFY(first.isNull() && second.isNull());
    }

    void navigationPushesAndPopsInOrder() {
        QStringList log;
        Window window(568);
        auto* root = new Screen(QStringLiteral("root"), &log);
        // The navigation controller takes the root as its child, as the parent check shows.
        NavigationController navigation(root);
        window.setRootViewController(&navigation);
        window.makeKeyAndVisible();
        QCOMPARE(log, (QStringList{"root willAppear", "root didAppear"}));
        QCOMPARE(root->parent(), &navigation);
        log.clear();

        QPointer<Screen> pushed = new Screen(QStringLiteral("pushed"), &log);
        pushed->setTitle(QStringLiteral("Nyheter"));
        navigation.pushViewController(pushed, true);
        QCOMPARE(pushed->parent(), &navigation);
        QCOMPARE(pushed->navigationController(), &navigation);
        QCOMPARE(navigation.topViewController(), pushed.data());
        // The pushed view starts to the right and slides in while animating.
        QVERIFY(pushed->view()->x() > 0);
        QVERIFY(QTest::qWaitFor([&] { return !navigation.isTransitioning(); }, 2000));
        QCOMPARE(log, (QStringList{"pushed willAppear", "root willDisappear", "pushed didAppear",
                                   "root didDisappear"}));
        // The view sits under a 44-pixel navigation bar and fills the rest: 568 - 44 = 524 pixels
        // high.
        QCOMPARE(pushed->view()->geometry(), QRect(0, 44, 320, 568 - 44));
        QVERIFY(showsOnTop(window, pushed));
        // The covered root view is hidden, not just overlapped.
        QVERIFY(!root->view()->isVisible());
        log.clear();

        navigation.setNavigationBarHidden(true);
        // Hiding the bar gives the top view the full window.
        QCOMPARE(pushed->view()->geometry(), window.rect());

        // pop returns the popped controller at once and the stack shrinks before the animation
        // ends.
        QCOMPARE(navigation.popViewControllerAnimated(true), pushed.data());
        QCOMPARE(navigation.viewControllers(), QList<ViewController*>{root});
        QVERIFY(QTest::qWaitFor([&] { return !navigation.isTransitioning(); }, 2000));
        QCOMPARE(log, (QStringList{"pushed willDisappear", "root willAppear", "pushed didDisappear",
                                   "root didAppear"}));
        QVERIFY(showsOnTop(window, root));
        QTRY_VERIFY(pushed.isNull());
        QVERIFY(!navigation.popViewControllerAnimated(false)); // the root stays
    }

    void presentingFromScreenUnderNavigationTopCoversTheTop() {
        QStringList log;
        Window window(568);
        auto* bottom = new Screen(QStringLiteral("bottom"), &log);
        auto* top = new Screen(QStringLiteral("top"), &log);
        // The bottom screen's onLoad runs when the window first shows the navigation controller.
        NavigationController navigation(bottom);
        // As at start: the bottom screen pushes the next one and presents a screen while its view loads.
        auto* modal = new Screen(QStringLiteral("modal"), &log);
        // Pushing first means the modal is presented from a screen no longer on top.
        bottom->onLoad = [&] {
            navigation.pushViewController(top, false);
            bottom->presentViewController(modal, false);
        };
        window.setRootViewController(&navigation);
        window.makeKeyAndVisible();
        QVERIFY(QTest::qWaitFor([&] { return !bottom->isTransitioning(); }, 2000));
        // bottom never logs appearing; the modal covers top, the screen actually seen, and its
        // view still goes on the window.
        QCOMPARE(log, (QStringList{"top willAppear", "top didAppear", "modal willAppear", "top willDisappear",
                                   "modal didAppear", "top didDisappear"}));
        QCOMPARE(modal->view()->parentWidget(), &window);
        QVERIFY(showsOnTop(window, modal));
    }

    void screenInsidePresentedContainerClosesTheWholeContainer_data() {
        QTest::addColumn<bool>("nested");
        QTest::newRow("screen in a presented navigation container") << false;
        QTest::newRow("screen in a navigation container inside a presented container") << true;
    }
    void screenInsidePresentedContainerClosesTheWholeContainer() {
        QFETCH(bool, nested);
        QStringList log;
        Window window(568);
        auto* root = new Screen(QStringLiteral("root"), &log);
        NavigationController base(root);
        window.setRootViewController(&base);
        window.makeKeyAndVisible();

        auto* inner = new Screen(QStringLiteral("inner"), &log);
        auto* container = new NavigationController(inner);
        // With nested set, the container is wrapped in another navigation controller, so inner
        // sits two containers deep in what root presented.
        ViewController* presented = nested ? new NavigationController(container) : container;
        // Tracks the outermost presented controller, which must be deleted once closed.
        const QPointer<ViewController> presentedGuard(presented);
        root->presentViewController(presented, false);
        QVERIFY(QTest::qWaitFor([&] { return !root->isTransitioning(); }, 2000));
        QVERIFY(showsOnTop(window, inner));

        bool completed = false;
        // inner was not presented itself; dismissing from it closes the whole presented container,
        // so root ends with nothing presented.
        inner->dismissViewControllerAnimated(false, [&] { completed = true; });
        QVERIFY(QTest::qWaitFor([&] { return completed; }, 2000));
        QVERIFY(!root->presentedViewController());
        QVERIFY(showsOnTop(window, root));
        QTRY_VERIFY(presentedGuard.isNull());
    }

    void orientationAnswers() {
        QStringList log;
        // The base class answers: every orientation, autorotate, portrait preferred.
        ViewController plain;
        QVERIFY(plain.shouldAutorotate());
        QCOMPARE(plain.supportedInterfaceOrientations(), unsigned(InterfaceOrientationMaskAll));
        QVERIFY(plain.shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));
        QCOMPARE(plain.preferredInterfaceOrientationForPresentation(), InterfaceOrientation::Portrait);

        auto* portrait = new Screen(QStringLiteral("portrait"), &log);
        portrait->orientations = InterfaceOrientationMaskPortrait;
        portrait->autorotates = false;
        NavigationController navigation(new Screen(QStringLiteral("free"), &log));
        // The navigation controller answers with its top screen: all orientations for the free
        // root, then portrait only and no autorotation once the portrait screen is pushed.
        QCOMPARE(navigation.supportedInterfaceOrientations(), unsigned(InterfaceOrientationMaskAll));
        navigation.pushViewController(portrait, false);
        QCOMPARE(navigation.supportedInterfaceOrientations(), unsigned(InterfaceOrientationMaskPortrait));
        QVERIFY(!navigation.shouldAutorotate());
    }
};

QTEST_MAIN(TestViewController)
#include "tst_viewcontroller.moc"
