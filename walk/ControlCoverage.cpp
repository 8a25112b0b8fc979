#include "walk/ControlCoverage.h"

#include "platform/widgets/FocusRing.h"
#include "platform/widgets/KeyboardLayer.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

namespace {

bool isControl(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

QRect inWindow(const QWidget* widget, const QWidget* window) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

bool isScrollViewport(const QWidget* widget) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget;
}

QString nameOf(const QWidget* control) {
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    const QString text = button ? button->text() : QString();
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(control->objectName(), text, QString::fromLatin1(control->metaObject()->className()));
}

// The widget that lies over the control: the ancestor of what is hit that shares its parent with an
// ancestor of the control.
QWidget* coveringSibling(QWidget* hit, const QWidget* control) {
    QWidget* cover = hit;
    while (cover->parentWidget() && !cover->parentWidget()->isAncestorOf(control))
        cover = cover->parentWidget();
    return cover;
}

// A panel with controls of its own (a picker sliding up over a form) is used in place of what it covers
// and closed to reach it; another control, a label, a picture or an empty layer over a control leaves it
// unusable.
bool isPanelOfControls(const QWidget* cover) {
    if (isControl(cover))
        return false;
    for (const QWidget* child : cover->findChildren<QWidget*>()) {
        if (isControl(child) && child->isVisible())
            return true;
    }
    return false;
}

// Whoever works without a pointer moves through a screen with the Tab key alone. A control may be part of a
// larger one that takes the focus and works its parts with other keys: the segments of a segmented control
// (arrow keys), a field's clear button, a calendar's month buttons, a view's scroll bars.
bool reachedWithTheTabKey(const QWidget* control, const QWidget* layer) {
    for (const QWidget* widget = control; widget && widget != layer; widget = widget->parentWidget()) {
        if (widget->focusPolicy() & Qt::TabFocus)
            return true;
    }
    return false;
}

} // namespace

QStringList unusableControls(QWidget* window) {
    QStringList problems;
    QWidget* layer = KeyboardLayer::top(window);
    if (layer == window)
        return problems;
    for (QWidget* control : layer->findChildren<QWidget*>()) {
        if (!isControl(control) || !control->isVisible())
            continue;
        // What the window and every container let through, against what a scroll view alone would: a
        // control scrolled partly out of view is fine, one cut off by an edge is not.
        const QRect whole = inWindow(control, window);
        QRect shown = whole & window->rect();
        QRect scrolled = whole;
        for (const QWidget* ancestor = control->parentWidget(); ancestor && ancestor != window;
             ancestor = ancestor->parentWidget()) {
            shown &= inWindow(ancestor, window);
            if (isScrollViewport(ancestor))
                scrolled &= inWindow(ancestor, window);
        }
        if (shown.isEmpty())
            continue;
        if (control->isEnabled() && !reachedWithTheTabKey(control, layer))
            problems.append(nameOf(control) + QStringLiteral(" cannot be reached with the Tab key"));
        if (shown != scrolled) {
            problems.append(nameOf(control) +
                            QStringLiteral(" is cut off by the edge of the window or its container"));
            continue;
        }
        QWidget* hit = window->childAt(shown.center());
        if (!hit || hit == control || control->isAncestorOf(hit))
            continue;
        QWidget* cover = coveringSibling(hit, control);
        if (!isPanelOfControls(cover))
            problems.append(nameOf(control) + QStringLiteral(" is covered by ") + nameOf(cover));
    }
    return problems;
}

namespace {

void pressTab(QWidget* window, bool forward) {
    QWidget* receiver = QApplication::focusWidget();
    QKeyEvent press(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                    forward ? Qt::NoModifier : Qt::ShiftModifier);
    QCoreApplication::sendEvent(receiver && receiver->window() == window ? receiver : window, &press);
}

// One round of presses in one direction, from wherever the focus is: the stops it missed and the places the
// focus went that a person does not see on top.
QStringList tabRound(QWidget* window, bool forward) {
    QStringList leaks;
    QWidget* layer = KeyboardLayer::top(window);
    const QList<QWidget*> stops = KeyboardLayer::tabStops(layer);
    const auto* ring = window->findChild<FocusRing*>(QString(), Qt::FindDirectChildrenOnly);
    QList<QWidget*> reached;
    const QString direction = forward ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab");
    for (qsizetype press = 0; press <= stops.size(); ++press) {
        pressTab(window, forward);
        if (KeyboardLayer::top(window) != layer)
            return leaks; // the control reached opens a layer of its own (a date field its picker)
        QWidget* focused = QApplication::focusWidget();
        if (!focused || !KeyboardLayer::contains(layer, focused)) {
            leaks.append(direction + QStringLiteral(" left the top layer for ") +
                         (focused ? nameOf(focused) : QStringLiteral("nothing")));
            return leaks;
        }
        if (ring && (ring->target() != focused || !ring->isVisible()))
            leaks.append(nameOf(focused) + QStringLiteral(" shows no focus after ") + direction);
        reached.append(focused);
    }
    for (QWidget* stop : stops) {
        if (!reached.contains(stop))
            leaks.append(nameOf(stop) + QStringLiteral(" is never reached with ") + direction);
    }
    if (!stops.isEmpty() && reached.first() != reached.last())
        leaks.append(direction + QStringLiteral(" does not come round to ") + nameOf(reached.first()));
    return leaks;
}

// A layer opened by a control the round reached (a date field opens its picker) is closed with Esc, as a
// person closes it.
QStringList closeOpenedLayer(QWidget* window, const QWidget* layer) {
    if (KeyboardLayer::top(window) == layer)
        return {};
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &escape);
    if (KeyboardLayer::top(window) == layer)
        return {};
    return {QStringLiteral("Esc does not close what Tab opened over ") + nameOf(layer)};
}

} // namespace

QStringList tabLeaks(QWidget* window) {
    const QPointer<QWidget> before = QApplication::focusWidget();
    const QWidget* layer = KeyboardLayer::top(window);
    QStringList leaks = tabRound(window, true);
    leaks += closeOpenedLayer(window, layer);
    leaks += tabRound(window, false);
    leaks += closeOpenedLayer(window, layer);
    if (before)
        before->setFocus(Qt::OtherFocusReason);
    return leaks;
}
