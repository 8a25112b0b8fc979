/*
 * Moves the keyboard focus onto a newly shown layer and records where the focus was, so giveBack
 * can restore it later; letGo drops any focus held inside a layer.
 */
#include "platform/widgets/ScreenFocus.h"

#include "platform/widgets/FocusRing.h"

#include <QApplication>

ScreenFocus ScreenFocus::handOver(QWidget* layer, QWidget* control) {
    QWidget* focused = QApplication::focusWidget();
    ScreenFocus before;
    // Only a control outside the layer and in the same window is recorded. The focus ring check
    // notes whether the keyboard had put the focus there.
    if (focused && focused != layer && !layer->isAncestorOf(focused) &&
        focused->window() == layer->window()) {
        before.m_control = focused;
        const auto* ring = layer->window()->findChild<FocusRing*>(QString(), Qt::FindDirectChildrenOnly);
        before.m_byKeyboard = ring && ring->target() == focused;
    }
    // Focus already inside the layer is left where it is, but what was recorded is still returned.
    if (focused && (focused == layer || layer->isAncestorOf(focused)))
        return before;
    if (control)
        control->setFocus(before.m_byKeyboard ? Qt::TabFocusReason : Qt::OtherFocusReason);
    else
        layer->setFocus(Qt::OtherFocusReason);
    return before;
}

void ScreenFocus::giveBack() const {
    // A control that has since been deleted, hidden or disabled is skipped.
    if (m_control && m_control->isVisible() && m_control->isEnabled())
        m_control->setFocus(m_byKeyboard ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

void ScreenFocus::letGo(QWidget* layer) {
    QWidget* focused = QApplication::focusWidget();
    if (focused && (focused == layer || layer->isAncestorOf(focused)))
        focused->clearFocus();
}
