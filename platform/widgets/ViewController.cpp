/*
 * Manages one screen's view, which is loaded on first use, and the chain of screens presented
 * modally over it. presentViewController attaches a new screen to the last screen of the chain.
 * showPresented parents the new view to the window and slides it up. dismissPresented slides the
 * top of the dismissed chain down and deletes the dismissed screen afterwards. Each presentation
 * or dismissal first passes the running slides to finishTransitions. Appear and disappear calls go
 * to coveredScreen, the outermost container, rather than to a screen nested inside it.
 */
#include "platform/widgets/ViewController.h"

#include "platform/core/Configuration.h"
#include "platform/widgets/NavigationController.h"
#include "platform/widgets/Overlay.h"
#include "platform/widgets/Slide.h"
#include "platform/widgets/TabBarController.h"
#include "platform/widgets/TouchScrolling.h"

#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>

ViewController::ViewController(QObject* parent)
    : QObject(parent) {}

// m_view is a QPointer, so a view already deleted by unloadView or by a parent widget leaves it
// null, and the delete then does nothing.
ViewController::~ViewController() {
    delete m_view;
}

QWidget* ViewController::view() {
    // The QPointer stays set until the widget is deleted; after that, the next call loads the view
    // again and runs viewDidLoad again.
    if (!m_view) {
        m_view = loadView();
        // Scroll areas built by loadView get touch scrolling before viewDidLoad runs.
        TouchScrolling::enableWithin(m_view);
        viewDidLoad();
    }
    return m_view;
}

// Does nothing when no view is loaded, so viewDidUnload follows only a view that existed.
void ViewController::unloadView() {
    if (!m_view)
        return;
    // The contained screens' views live inside this one; they are told before they go with it.
    for (ViewController* child : childViewControllers())
        child->unloadView();
    // Deleting the widget nulls the QPointer, so isViewLoaded turns false and the next view()
    // loads again.
    delete m_view;
    viewDidUnload();
}

QWidget* ViewController::loadView() {
    auto* view = new QWidget;
    // The view has the configured screen size from the start, before any window parents it.
    view->resize(Configuration::current().screenSize());
    return view;
}

NavigationController* ViewController::navigationController() const {
    return m_navigationController;
}

TabBarController* ViewController::tabBarController() const {
    // Walks up the container chain only; presentation never sets m_parentViewController, so a
    // presented screen finds no tab container above its presenter.
    for (ViewController* container = m_parentViewController; container;
         container = container->m_parentViewController) {
        if (auto* tabs = qobject_cast<TabBarController*>(container))
            return tabs;
    }
    return nullptr;
}

void ViewController::viewWillAppear(bool) {}
void ViewController::viewDidAppear(bool) {}
void ViewController::viewWillDisappear(bool) {}
void ViewController::viewDidDisappear(bool) {}

bool ViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation) const {
    return true;
}

bool ViewController::shouldAutorotate() const {
    return true;
}

unsigned ViewController::supportedInterfaceOrientations() const {
    return InterfaceOrientationMaskAll;
}

InterfaceOrientation ViewController::preferredInterfaceOrientationForPresentation() const {
    return InterfaceOrientation::Portrait;
}

bool ViewController::isTransitioning() const {
    // A nested presentation that is still sliding counts as well, because the check recurses down
    // the m_presented chain.
    return m_slide || m_waitingForWindow || (m_presented && m_presented->isTransitioning());
}

// For a screen in a navigation container that sits inside a tab container, this returns the tab
// container; a screen without a parent returns itself.
ViewController* ViewController::coveredScreen() {
    // A screen inside a container is shown by it, which passes the calls on to the screen it shows.
    return m_parentViewController ? m_parentViewController->coveredScreen() : this;
}

void ViewController::finishTransitions() {
    // A new presentation or dismissal starts from where the running ones end.
    for (ViewController* screen = this; screen; screen = screen->m_presented) {
        // Each screen down the presentation chain, starting with this one, has its slide handed to
        // finishSlide.
        finishSlide(screen->m_slide);
        if (!screen->m_presented)
            break;
    }
}

void ViewController::presentViewController(ViewController* controller, bool animated,
                                           std::function<void()> completion) {
    // Null, self-presentation and a screen that already has a presenter are ignored, so a screen
    // cannot be presented twice.
    if (!controller || controller == this || controller->m_presenting)
        return;
    finishTransitions();
    ViewController* presenter = this;
    // Example: A presents B, and then A is asked to present C; the loop reaches B, so C goes over
    // B rather than over A.
    while (presenter->m_presented)
        presenter = presenter->m_presented;
    // QObject parenting makes the presenter the owner, so deleting the presenter deletes the
    // presented screen too.
    controller->setParent(presenter);
    presenter->m_presented = controller;
    controller->m_presenting = presenter;

    QWidget* presenterView = presenter->view();
    // No parent widget and not visible means the view is not yet in any window; window() would
    // return the view itself.
    if (!presenterView->parentWidget() && !presenterView->isVisible()) {
        // Asked while the presenting screen is still being set up (from its viewDidLoad): the screen is
        // placed in its window once the set-up returns to the event loop.
        controller->m_waitingForWindow = true;
        const QPointer<ViewController> presented(controller);
        // The zero-delay timer belongs to the presenter, so it runs after the set-up returns to
        // the event loop and is dropped if the presenter is deleted first.
        QTimer::singleShot(
            0, presenter, [presenter, presented, animated, completion = std::move(completion)] {
                // Skipped if the screen was deleted, was moved to another presenter, or was
                // dismissed in the meantime, since dismissPresented clears m_waitingForWindow.
                if (!presented || presented->m_presenting != presenter || !presented->m_waitingForWindow)
                    return;
                presented->m_waitingForWindow = false;
                presenter->showPresented(animated, completion);
            });
        return;
    }
    presenter->showPresented(animated, std::move(completion));
}

void ViewController::showPresented(bool animated, std::function<void()> completion) {
    ViewController* presented = m_presented;
    ViewController* covered = coveredScreen();
    // The presented view is parented to the top-level window and covers it whole, rather than
    // being parented to this screen's view.
    QWidget* host = view()->window();
    // Loaded first, as on the phone: a screen is told it will appear only once its view exists.
    QWidget* presentedView = presented->view();
    presented->viewWillAppear(animated);
    covered->viewWillDisappear(animated);

    presentedView->setParent(host);
    // When animated, the view starts one window height below the top and slides to the origin;
    // otherwise it is placed at the origin straight away.
    presentedView->setGeometry(0, animated ? host->height() : 0, host->width(), host->height());
    presentedView->show();
    presentedView->raise();
    Overlay::raiseOverlays(host);
    presented->m_focusBeforeOpening = ScreenFocus::handOver(presentedView);

    // The guards let the completion skip screens that were deleted before the slide ended.
    const QPointer<ViewController> presentedGuard(presented);
    const QPointer<ViewController> coveredGuard(covered);
    // The slide's completion sends did-appear, then did-disappear, then the caller's completion.
    presented->m_slide = slideView(presentedView, QPoint(0, 0), animated,
                                   [presentedGuard, coveredGuard, animated, completion] {
                                       if (presentedGuard)
                                           presentedGuard->viewDidAppear(animated);
                                       if (coveredGuard)
                                           coveredGuard->viewDidDisappear(animated);
                                       if (completion)
                                           completion();
                                   });
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
    // Example: a screen inside a presented navigation container has neither m_presented nor
    // m_presenting set, so the call climbs to the container, whose m_presenting dismisses it.
    if (m_presented)
        dismissPresented(animated, std::move(completion));
    else if (m_presenting)
        m_presenting->dismissPresented(animated, std::move(completion));
    else if (m_parentViewController)
        m_parentViewController->dismissViewControllerAnimated(animated, std::move(completion));
}

// Being static and protected, this lets containers set the private field of another instance
// through the base class.
void ViewController::setParentViewController(ViewController* child, ViewController* container) {
    child->m_parentViewController = container;
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion) {
    finishTransitions();
    ViewController* dismissed = m_presented;
    // A dismissal already under way has marked the screen m_beingDismissed, so a repeated call
    // returns here.
    if (!dismissed || dismissed->m_beingDismissed)
        return;
    // Screens that the dismissed one presents in turn go with it; only the one on top is seen to slide.
    ViewController* top = dismissed;
    // Marks every screen from the dismissed one down the chain and cancels any delayed showing;
    // top ends as the last screen.
    for (ViewController* screen = dismissed; screen; screen = screen->m_presented) {
        screen->m_beingDismissed = true;
        screen->m_waitingForWindow = false;
        top = screen;
    }
    // Screens between the dismissed one and the top are hidden at once and get no lifecycle calls.
    for (ViewController* screen = dismissed; screen != top; screen = screen->m_presented) {
        if (screen->isViewLoaded())
            screen->m_view->hide();
    }

    ViewController* uncovered = coveredScreen();
    top->viewWillDisappear(animated);
    uncovered->viewWillAppear(animated);

    QWidget* topView = top->view();
    // The target is one parent height below the origin, just off the bottom of the window.
    const QPoint below(0, topView->parentWidget() ? topView->parentWidget()->height() : topView->height());
    const QPointer<ViewController> self(this);
    const QPointer<ViewController> dismissedGuard(dismissed);
    const QPointer<ViewController> topGuard(top);
    const QPointer<ViewController> uncoveredGuard(uncovered);
    // In the completion, focus is released and the top view is hidden before the lifecycle calls,
    // and the focus saved when the dismissed screen opened is given back.
    top->m_slide = slideView(topView, below, animated, [=] {
        if (topGuard) {
            ScreenFocus::letGo(topGuard->view());
            topGuard->view()->hide();
            topGuard->viewDidDisappear(animated);
        }
        if (dismissedGuard)
            dismissedGuard->m_focusBeforeOpening.giveBack();
        if (uncoveredGuard)
            uncoveredGuard->viewDidAppear(animated);
        // m_presented is cleared only if it still names the dismissed screen, so a presentation
        // begun in the meantime is kept.
        if (self && self->m_presented == dismissedGuard)
            self->m_presented = nullptr;
        if (completion)
            completion();
        // deleteLater runs last; through QObject parenting it also takes every screen that the
        // dismissed one presented.
        if (dismissedGuard)
            dismissedGuard->deleteLater();
    });
}
