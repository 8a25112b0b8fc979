/*
 * Keeps a stack of screen controllers, parents their views into one container view and slides the
 * top one in or out. Push and pop change the stack at once. Then, if the container's view is
 * loaded, they place the views, refresh the bar and start a slide. That slide's finishing step
 * hides the covered view and sends the did-appear and did-disappear calls. Screens get appearance
 * calls only while the container itself is on screen (m_onScreen), and layoutViews keeps the bar
 * and toolbar raised above every screen.
 */
#include "platform/widgets/NavigationController.h"

#include "platform/core/Configuration.h"
#include "platform/core/StringTable.h"
#include "platform/widgets/Slide.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>

namespace {

// Height of both the navigation bar and the toolbar; contentRect takes it off the top and the
// bottom of the view for each one that is shown.
constexpr int kBarHeight = 44;

// The container's view: lays its screens out again whenever its size changes.
class NavigationView : public QWidget {
public:
    explicit NavigationView(std::function<void()> resized)
        : m_resized(std::move(resized)) {}

protected:
    // Calls back after every resize; the callback is the controller's layoutViews, so the bar, the
    // toolbar and the screen views follow the new size.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        m_resized();
    }

private:
    std::function<void()> m_resized;
};

} // namespace

// A null root leaves the stack empty. While the view is not loaded yet, the push only records the
// root, and viewDidLoad places it later.
NavigationController::NavigationController(ViewController* rootViewController, QObject* parent)
    : ViewController(parent) {
    if (rootViewController)
        pushViewController(rootViewController, false);
}

// Walks the stack bottom first and returns what the first presenting screen presents. Only when no
// screen presents anything does it fall back to what the container itself presents, which may be
// null.
ViewController* NavigationController::presentedScreen() const {
    for (ViewController* screen : m_stack) {
        if (screen->presentedViewController())
            return screen->presentedViewController();
    }
    return presentedViewController();
}

ViewController* NavigationController::topViewController() const {
    return m_stack.isEmpty() ? nullptr : m_stack.last();
}

// Builds the container's view at the configured screen size, with the bar at its top and the
// toolbar at its bottom; the screens' views are added later by push, pop and viewDidLoad.
QWidget* NavigationController::loadView() {
    auto* view = new NavigationView([this] { layoutViews(); });
    view->resize(Configuration::current().screenSize());

    m_bar = new QWidget(view);
    m_bar->setObjectName(QStringLiteral("NavigationBar"));
    m_bar->setAttribute(Qt::WA_StyledBackground);
    m_bar->setStyleSheet(
        QStringLiteral("#NavigationBar { background: #f7f7f7; border-bottom: 1px solid #b2b2b2; }"
                       "QLabel { font-weight: bold; }"));
    m_backButton = new QPushButton(localizedString(QStringLiteral("navigation.back")), m_bar);
    m_titleLabel = new QLabel(m_bar);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    auto* barLayout = new QHBoxLayout(m_bar);
    barLayout->addWidget(m_backButton);
    barLayout->addWidget(m_titleLabel, 1);
    // A spacing as wide as the back button balances it on the right, so the title is centred in
    // the bar's full width rather than in the room beside the button.
    barLayout->addSpacing(m_backButton->sizeHint().width());
    connect(m_backButton, &QPushButton::clicked, this, [this] { popViewControllerAnimated(true); });

    m_toolbar = new QWidget(view);
    m_toolbar->setObjectName(QStringLiteral("Toolbar"));
    m_toolbar->setAttribute(Qt::WA_StyledBackground);
    m_toolbar->setStyleSheet(
        QStringLiteral("#Toolbar { background: #f7f7f7; border-top: 1px solid #b2b2b2; }"));
    return view;
}

void NavigationController::viewDidLoad() {
    // Loading the top screen may push another one on top of it.
    ViewController* top = nullptr;
    // Loading a screen's view may push another screen and change the top, so the loop loads again
    // until the top stays put. For example, top A loads and pushes B; B differs from A and is
    // loaded; B pushes nothing and the loop ends with top B, or null on an empty stack.
    while (top != topViewController()) {
        top = topViewController();
        if (top)
            top->view();
    }
    // Every loaded screen's view is moved into the container, and only the final top stays
    // visible, so views loaded earlier but now covered are hidden.
    for (ViewController* screen : std::as_const(m_stack)) {
        if (!screen->isViewLoaded())
            continue;
        if (screen->m_view->parentWidget() != view())
            screen->m_view->setParent(view());
        screen->m_view->setVisible(screen == top);
    }
    // Raised over the other screen views; layoutViews then raises the bar and the toolbar above
    // it.
    if (top)
        top->m_view->raise();
    layoutViews();
    updateBar();
}

// The view's rect less the bars that are shown. For a 320×480 view with the bar shown and the
// toolbar hidden (its default), the result starts at 0,44 and is 320×436. Before loading it is an
// empty rect.
QRect NavigationController::contentRect() const {
    const QRect area = m_view ? m_view->rect() : QRect();
    return area.adjusted(0, m_navigationBarHidden ? 0 : kBarHeight, 0, m_toolbarHidden ? 0 : -kBarHeight);
}

void NavigationController::layoutViews() {
    // m_bar and m_toolbar exist only once loadView has run.
    if (!isViewLoaded())
        return;
    m_bar->setGeometry(0, 0, m_view->width(), kBarHeight);
    m_bar->setVisible(!m_navigationBarHidden);
    // Bar and toolbar are raised after placing so that screens raised earlier never cover them.
    // Only views already parented to the container are resized.
    m_bar->raise();
    m_toolbar->setGeometry(0, m_view->height() - kBarHeight, m_view->width(), kBarHeight);
    m_toolbar->setVisible(!m_toolbarHidden);
    m_toolbar->raise();
    for (ViewController* screen : std::as_const(m_stack)) {
        if (screen->isViewLoaded() && screen->m_view->parentWidget() == m_view)
            screen->m_view->setGeometry(contentRect());
    }
}

void NavigationController::updateBar() {
    if (!isViewLoaded())
        return;
    // The title follows the top screen, and the back button shows only when a screen lies beneath
    // it to go back to.
    m_titleLabel->setText(topViewController() ? topViewController()->title() : QString());
    m_backButton->setVisible(m_stack.size() > 1);
}

void NavigationController::setNavigationBarHidden(bool hidden) {
    m_navigationBarHidden = hidden;
    // Resizes the screens at once so they take or give up the bar's 44 pixels.
    layoutViews();
}

void NavigationController::setToolbarHidden(bool hidden) {
    m_toolbarHidden = hidden;
    layoutViews();
}

void NavigationController::pushViewController(ViewController* controller, bool animated) {
    // A null controller, or one already on the stack, is ignored, so a screen is never stacked
    // twice. The container becomes its QObject parent and owner.
    if (!controller || m_stack.contains(controller))
        return;
    finishSlide(m_slide);
    ViewController* previous = topViewController();
    controller->setParent(this);
    controller->m_navigationController = this;
    setParentViewController(controller, this);
    m_stack.append(controller);
    // Before the container's view is loaded the screen is only recorded.
    if (!isViewLoaded())
        return;

    // Kept by value so the finishing step, which may run later, uses whether the container was on
    // screen when the push began.
    const bool onScreen = m_onScreen;
    QWidget* incoming = controller->view();
    const QRect area = contentRect();
    if (incoming->parentWidget() != view())
        incoming->setParent(view());
    // When animated on screen, the view starts one content width to the right (x 320 for a
    // 320-wide area) and slides to area.topLeft(); otherwise it starts in place.
    incoming->setGeometry(area.translated(animated && onScreen ? area.width() : 0, 0));
    incoming->show();
    incoming->raise();
    // Bar and toolbar go back above the newly raised screen.
    m_bar->raise();
    m_toolbar->raise();
    updateBar();
    // Moves the keyboard focus onto the new screen and keeps what handOver returns, so the pop can
    // give the focus back to the control that had it.
    controller->m_focusBeforeOpening = ScreenFocus::handOver(incoming);
    // Appearance calls are sent only while the container is on screen; off screen, the finishing
    // step skips the did-calls too.
    if (onScreen) {
        controller->viewWillAppear(animated);
        if (previous)
            previous->viewWillDisappear(animated);
    }
    // The guards turn null if a screen is deleted before the slide finishes, and the finishing
    // step then skips it.
    const QPointer<ViewController> incomingGuard(controller);
    const QPointer<ViewController> previousGuard(previous);
    m_slide = slideView(incoming, area.topLeft(), animated && onScreen, [=] {
        // The covered view is hidden only after the slide, so it shows behind the incoming view
        // while that view moves.
        if (previousGuard && previousGuard->isViewLoaded())
            previousGuard->m_view->hide();
        if (!onScreen)
            return;
        if (incomingGuard)
            incomingGuard->viewDidAppear(animated);
        if (previousGuard)
            previousGuard->viewDidDisappear(animated);
    });
}

ViewController* NavigationController::popViewControllerAnimated(bool animated) {
    // With only the root or nothing on the stack, nothing is popped and null is returned.
    if (m_stack.size() < 2)
        return nullptr;
    finishSlide(m_slide);
    ViewController* popped = m_stack.takeLast();
    ViewController* revealed = m_stack.last();
    // Without loaded views there is nothing to slide, so the popped screen is detached and
    // scheduled for deletion at once, and is still returned.
    if (!isViewLoaded() || !popped->isViewLoaded()) {
        popped->m_navigationController = nullptr;
        setParentViewController(popped, nullptr);
        popped->deleteLater();
        return popped;
    }

    const bool onScreen = m_onScreen;
    QWidget* outgoing = popped->view();
    QWidget* beneath = revealed->view();
    // The revealed view goes back into the container at full content size, under the outgoing
    // view, and is shown so the slide uncovers it.
    if (beneath->parentWidget() != view())
        beneath->setParent(view());
    beneath->setGeometry(contentRect());
    beneath->stackUnder(outgoing);
    beneath->show();
    updateBar();
    if (onScreen) {
        popped->viewWillDisappear(animated);
        revealed->viewWillAppear(animated);
    }
    const QPointer<ViewController> poppedGuard(popped);
    const QPointer<ViewController> revealedGuard(revealed);
    // The outgoing view slides one content width to the right, off the content area.
    m_slide = slideView(outgoing, contentRect().topLeft() + QPoint(contentRect().width(), 0),
                        animated && onScreen, [=] {
                            if (!poppedGuard)
                                return;
                            // The focus is dropped before the view hides so it does not pass to a
                            // control of another layer; then it goes back to the control that had
                            // it before the push.
                            ScreenFocus::letGo(poppedGuard->m_view);
                            poppedGuard->m_view->hide();
                            poppedGuard->m_focusBeforeOpening.giveBack();
                            if (onScreen) {
                                poppedGuard->viewDidDisappear(animated);
                                if (revealedGuard)
                                    revealedGuard->viewDidAppear(animated);
                            }
                            // Detached and deleted only after the slide has moved its view;
                            // deleteLater keeps the pointer returned by pop valid until control is
                            // back in the event loop.
                            poppedGuard->m_navigationController = nullptr;
                            setParentViewController(poppedGuard, nullptr);
                            poppedGuard->deleteLater();
                        });
    return popped;
}

void NavigationController::viewWillAppear(bool animated) {
    // Set before the top screen is told, so pushes that the screen makes in its own viewWillAppear
    // take the on-screen path.
    m_onScreen = true;
    if (ViewController* top = topViewController())
        top->viewWillAppear(animated);
}

void NavigationController::viewDidAppear(bool animated) {
    if (ViewController* top = topViewController())
        top->viewDidAppear(animated);
}

void NavigationController::viewWillDisappear(bool animated) {
    if (ViewController* top = topViewController())
        top->viewWillDisappear(animated);
}

void NavigationController::viewDidDisappear(bool animated) {
    // Cleared first, so later pushes and pops skip the appearance calls.
    m_onScreen = false;
    if (ViewController* top = topViewController())
        top->viewDidDisappear(animated);
}

bool NavigationController::shouldAutorotate() const {
    const ViewController* top = topViewController();
    // With an empty stack the base class's answer is used.
    return top ? top->shouldAutorotate() : ViewController::shouldAutorotate();
}

unsigned NavigationController::supportedInterfaceOrientations() const {
    const ViewController* top = topViewController();
    return top ? top->supportedInterfaceOrientations() : ViewController::supportedInterfaceOrientations();
}
