#include "platform/widgets/ScreenFocus.h"

#include "platform/widgets/FocusRing.h"

#include <QApplication>

ScreenFocus ScreenFocus::handOver(QWidget* screen) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused == screen || screen->isAncestorOf(focused) ||
        focused->window() != screen->window())
        return {};
    ScreenFocus before;
    before.m_control = focused;
    const auto* ring = screen->window()->findChild<FocusRing*>(QString(), Qt::FindDirectChildrenOnly);
    before.m_byKeyboard = ring && ring->target() == focused;
    screen->setFocus(Qt::OtherFocusReason);
    return before;
}

void ScreenFocus::giveBack() const {
    if (m_control && m_control->isVisible() && m_control->isEnabled())
        m_control->setFocus(m_byKeyboard ? Qt::TabFocusReason : Qt::OtherFocusReason);
}
