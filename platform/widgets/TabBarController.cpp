/*
 * Keeps a list of child controllers and an index into it. It shows the selected child's view in
 * its own container above a TabBar, whose items it rebuilds from the children's titles. A choice
 * on the bar comes back through itemChosen to setSelectedIndex, which sends appearance callbacks
 * around the switch while the controller is on screen. m_onScreen controls both the lazy loading
 * of a child's view and those callbacks. layoutViews runs after loading, on each resize of the
 * container and after each switch, and places every loaded child view and the bar.
 */
#include "platform/widgets/TabBarController.h"

#include "platform/core/Configuration.h"

#include <QEvent>
#include <QWidget>

TabBarController::TabBarController(QObject* parent)
    : ViewController(parent) {}

void TabBarController::setViewControllers(const QList<ViewController*>& controllers) {
    for (ViewController* old : std::as_const(m_viewControllers)) {
        // Children kept in the new list survive; the others are detached and deleted later.
        if (!controllers.contains(old)) {
            setParentViewController(old, nullptr);
            old->deleteLater();
        }
    }
    m_viewControllers = controllers;
    for (ViewController* child : controllers) {
        child->setParent(this);
        setParentViewController(child, this);
    }
    m_selectedIndex = controllers.isEmpty() ? -1 : 0;
    // Before the view is loaded, the items are made later, in viewDidLoad.
    if (isViewLoaded()) {
        makeItems();
        showSelected();
    }
}

TabBar* TabBarController::tabBar() {
    // Asking for the view loads it, and loading creates the bar.
    view();
    return m_tabBar;
}

QWidget* TabBarController::loadView() {
    auto* view = new QWidget;
    view->resize(Configuration::current().screenSize());
    // Resizes of the container reach eventFilter, which lays the children out again.
    view->installEventFilter(this);
    m_tabBar = new TabBar(view);
    m_tabBar->setDelegate(this);
    // itemChosen is emitted before the delegate call, so the child is already shown when
    // tabBarDidSelectItem runs.
    connect(m_tabBar, &TabBar::itemChosen, this,
            [this](TabBarItem* item) { setSelectedIndex(int(m_tabBar->items().indexOf(item))); });
    return view;
}

bool TabBarController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view())
        layoutViews();
    return ViewController::eventFilter(watched, event);
}

void TabBarController::viewDidLoad() {
    makeItems();
    layoutViews();
}

void TabBarController::viewDidUnload() {
    m_tabBar = nullptr;
}

void TabBarController::makeItems() {
    QList<TabBarItem*> items;
    for (const ViewController* child : std::as_const(m_viewControllers))
        items.append(new TabBarItem(child->title()));
    m_tabBar->setItems(items);
    // With no children value(-1) gives null, which setSelectedItem ignores.
    m_tabBar->setSelectedItem(items.value(m_selectedIndex));
}

void TabBarController::setSelectedIndex(int index) {
    if (index < 0 || index >= m_viewControllers.size() || index == m_selectedIndex)
        return;
    ViewController* previous = selectedViewController();
    m_selectedIndex = index;
    // Without a view only the index changes; that child is shown once the view loads.
    if (!isViewLoaded())
        return;
    ViewController* next = selectedViewController();
    m_tabBar->setSelectedItem(m_tabBar->items().value(index));
    // Callbacks go only while on screen and only when there was a previous child. All four are
    // sent without animation, and the child that disappears is told first.
    const bool told = m_onScreen && previous;
    if (told) {
        previous->viewWillDisappear(false);
        next->viewWillAppear(false);
    }
    showSelected();
    if (told) {
        previous->viewDidDisappear(false);
        next->viewDidAppear(false);
    }
}

// A child's view is loaded when it is first shown, not when it is chosen.
void TabBarController::showSelected() {
    if (ViewController* selected = selectedViewController(); selected && m_onScreen)
        selected->view();
    layoutViews();
}

void TabBarController::layoutViews() {
    if (!isViewLoaded())
        return;
    QWidget* container = view();
    const QRect content(0, 0, container->width(), container->height() - TabBar::barHeight);
    ViewController* selected = selectedViewController();
    for (ViewController* child : std::as_const(m_viewControllers)) {
        if (!child->isViewLoaded())
            continue;
        QWidget* childView = child->view();
        if (childView->parentWidget() != container)
            childView->setParent(container);
        childView->setGeometry(content);
        childView->setVisible(child == selected);
    }
    // Example: a 320 × 480 container gives content rows 0 to 430 and puts the bar at y 431, 49
    // high, filling the rest.
    m_tabBar->setGeometry(0, content.bottom() + 1, container->width(), TabBar::barHeight);
    // Raising keeps the bar above any child view that was just reparented into the container.
    m_tabBar->raise();
}

void TabBarController::tabBarDidSelectItem(TabBar*, TabBarItem*) {}

void TabBarController::viewWillAppear(bool animated) {
    // This is set before showSelected so that the selected child's view gets loaded.
    m_onScreen = true;
    showSelected();
    if (ViewController* selected = selectedViewController())
        selected->viewWillAppear(animated);
}

void TabBarController::viewDidAppear(bool animated) {
    if (ViewController* selected = selectedViewController())
        selected->viewDidAppear(animated);
}

void TabBarController::viewWillDisappear(bool animated) {
    if (ViewController* selected = selectedViewController())
        selected->viewWillDisappear(animated);
}

void TabBarController::viewDidDisappear(bool animated) {
    m_onScreen = false;
    if (ViewController* selected = selectedViewController())
        selected->viewDidDisappear(animated);
}

bool TabBarController::shouldAutorotate() const {
    const ViewController* selected = selectedViewController();
    return selected ? selected->shouldAutorotate() : ViewController::shouldAutorotate();
}

unsigned TabBarController::supportedInterfaceOrientations() const {
    const ViewController* selected = selectedViewController();
    return selected ? selected->supportedInterfaceOrientations()
                    : ViewController::supportedInterfaceOrientations();
}
