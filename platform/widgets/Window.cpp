/*
 * Holds the fixed-size top-level window and its root screen. setRootViewController parents the
 * root view under the window, lowest in stacking order. The root hears appear calls only while the
 * window is visible, from whichever of the two methods makes it so.
 */
#include "platform/widgets/Window.h"

#include "platform/core/Configuration.h"
#include "platform/widgets/AccessibleFactory.h"
#include "platform/widgets/ViewController.h"

Window::Window(int screenHeight, QWidget* parent)
    : QWidget(parent) {
    setFixedSize(Configuration::screenWidth, screenHeight);
    setWindowTitle(QStringLiteral("Korvo Store"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x1c, 0x1c, 0x1e));
    setPalette(palette);
    setAutoFillBackground(true);
    AccessibleFactory::install();
}

void Window::setRootViewController(ViewController* controller) {
    if (controller == m_root)
        return;
    // The old root view is only hidden, not deleted or reparented, and only if it still sits in
    // this window.
    if (m_root && m_root->isViewLoaded() && m_root->view()->parentWidget() == this)
        m_root->view()->hide();
    m_root = controller;
    if (!controller)
        return;
    QWidget* view = controller->view();
    view->setParent(this);
    view->setGeometry(rect());
    view->lower(); // screens presented over the window stay above it
    if (isVisible())
        controller->viewWillAppear(false);
    view->show();
    if (isVisible())
        controller->viewDidAppear(false);
}

void Window::makeKeyAndVisible() {
    // Worked out before show(), because isVisible is true once the window is shown.
    const bool appears = !isVisible() && m_root;
    if (appears)
        m_root->viewWillAppear(false);
    show();
    raise();
    activateWindow();
    if (appears)
        m_root->viewDidAppear(false);
}

Window* Window::of(QWidget* view) {
    QWidget* top = view;
    while (top && top->parentWidget())
        top = top->parentWidget();
    return qobject_cast<Window*>(top);
}
