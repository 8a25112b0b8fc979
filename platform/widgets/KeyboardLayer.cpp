#include "platform/widgets/KeyboardLayer.h"

#include "platform/widgets/Overlay.h"
#include "platform/widgets/ScreenFocus.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHash>
#include <QPushButton>
#include <QWidget>

namespace {

const char* const openPanelProperty = "keyboardLayerOpen";

QWidget* openPanelIn(QWidget* layer) {
    QWidget* panel = nullptr;
    for (QWidget* widget : layer->findChildren<QWidget*>()) {
        if (widget->property(openPanelProperty).toBool() && widget->isVisible())
            panel = widget;
    }
    return panel;
}

// What had the focus when each open panel opened. A panel deleted while open leaves its entry behind: it
// holds guarded pointers only, and is replaced when a widget at that address opens.
QHash<const QWidget*, ScreenFocus>& focusBeforeOpening() {
    static QHash<const QWidget*, ScreenFocus> focus;
    return focus;
}

bool isScrollViewport(const QWidget* widget) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget;
}

// Whether some of the widget lies inside the window. A scroll view scrolls its focused control into view, so
// only the containers that do not scroll cut it off.
bool inSight(const QWidget* widget) {
    const QWidget* window = widget->window();
    QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
    shown &= window->rect();
    for (const QWidget* ancestor = widget->parentWidget(); ancestor && ancestor != window;
         ancestor = ancestor->parentWidget()) {
        if (isScrollViewport(ancestor))
            ancestor = ancestor->parentWidget(); // the scroll view's frame scrolls with it too
        else
            shown &= QRect(ancestor->mapTo(window, QPoint(0, 0)), ancestor->size());
    }
    return !shown.isEmpty();
}

} // namespace

QWidget* KeyboardLayer::uppermost(QWidget* window) {
    QWidget* top = nullptr;
    for (QObject* child : window->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // A layer that lets every click through (the focus ring) covers nothing.
        if (widget && widget->isVisible() && !widget->isWindow() &&
            !widget->testAttribute(Qt::WA_TransparentForMouseEvents))
            top = widget;
    }
    return top;
}

QWidget* KeyboardLayer::top(QWidget* window) {
    if (!window)
        return nullptr;
    QWidget* top = uppermost(window);
    if (!top)
        return window;
    QWidget* panel = openPanelIn(top);
    return panel ? panel : top;
}

void KeyboardLayer::setOpen(QWidget* panel, bool open) {
    const bool wasOpen = panel->property(openPanelProperty).toBool();
    panel->setProperty(openPanelProperty, open);
    if (open && !wasOpen) {
        focusBeforeOpening()[panel] = ScreenFocus::handOver(panel);
    } else if (!open && wasOpen) {
        const ScreenFocus before = focusBeforeOpening().take(panel);
        // Closed, the panel may stay in place out of sight; a focus it still holds goes back to the opener.
        QWidget* focused = QApplication::focusWidget();
        if (focused && panel->isAncestorOf(focused)) {
            ScreenFocus::letGo(panel);
            before.giveBack();
        }
    }
}

QList<QWidget*> KeyboardLayer::tabStops(QWidget* layer) {
    QList<QWidget*> stops;
    // The focus chain is a ring through the whole window; the layer's part of it keeps the layout's order.
    QWidget* widget = layer;
    do {
        if (widget != layer && layer->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->isVisible() && widget->isEnabled() && !widget->focusProxy() && inSight(widget) &&
            !isInClosedPanel(widget, layer))
            stops.append(widget);
        widget = widget->nextInFocusChain();
    } while (widget && widget != layer);
    return stops;
}

QWidget* KeyboardLayer::defaultButton(QWidget* layer) {
    for (QPushButton* button : layer->findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isVisible() && button->isEnabled())
            return button;
    }
    return nullptr;
}

bool KeyboardLayer::isPanel(const QWidget* layer) {
    return layer->property(openPanelProperty).toBool() || qobject_cast<const Overlay*>(layer);
}

bool KeyboardLayer::isInClosedPanel(const QWidget* widget, const QWidget* layer) {
    for (; widget && widget != layer; widget = widget->parentWidget()) {
        const QVariant open = widget->property(openPanelProperty);
        if (open.isValid() && !open.toBool())
            return true;
    }
    return false;
}

bool KeyboardLayer::contains(const QWidget* layer, const QWidget* widget) {
    return widget && (widget == layer || layer->isAncestorOf(widget));
}
