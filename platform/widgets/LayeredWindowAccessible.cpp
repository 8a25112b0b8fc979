/*
 * Shows a window to accessibility tools with only the children a person can see. uncoveredChildren
 * keeps the shown child widgets and drops those stacked below the topmost one that fills the whole
 * window. The count, the lookup by index, the index of a child and the hit test each rebuild that
 * list, so their answers match as long as the children stay the same between calls.
 */
#include "platform/widgets/LayeredWindowAccessible.h"

#include <QWidget>

LayeredWindowAccessible::LayeredWindowAccessible(QWidget* window)
    : QAccessibleWidget(window, QAccessible::Window) {}

QList<QWidget*> LayeredWindowAccessible::uncoveredChildren(const QWidget* window) {
    QList<QWidget*> shown;
    for (QObject* object : window->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget && !widget->isWindow() && !widget->isHidden())
            shown.append(widget);
    }
    // children() lists the widgets in stacking order, the one raised last at the end.
    for (qsizetype index = shown.size() - 1; index >= 0; --index) {
        // With a root screen, a presented screen filling the window and a small popup above it,
        // the list starts at the presented screen.
        if (shown[index]->geometry().contains(window->rect()))
            return shown.mid(index);
    }
    // When no child fills the window, every shown child stays.
    return shown;
}

int LayeredWindowAccessible::childCount() const {
    return int(uncoveredChildren(widget()).size());
}

QAccessibleInterface* LayeredWindowAccessible::child(int index) const {
    const QList<QWidget*> children = uncoveredChildren(widget());
    if (index < 0 || index >= children.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(children[index]);
}

int LayeredWindowAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child)
        return -1;
    return int(uncoveredChildren(widget()).indexOf(qobject_cast<QWidget*>(child->object())));
}

QAccessibleInterface* LayeredWindowAccessible::childAt(int x, int y) const {
    // The topmost child under the point, as a tap would reach it.
    const QList<QWidget*> children = uncoveredChildren(widget());
    // Walks from the last raised child down, so an overlapping upper child wins.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        QAccessibleInterface* candidate = QAccessible::queryAccessibleInterface(*it);
        if (candidate && candidate->rect().contains(x, y))
            return candidate;
    }
    return nullptr;
}
