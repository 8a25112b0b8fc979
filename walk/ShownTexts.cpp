/*
 * Reads and replaces the text of a label or button, and works out how much of a widget can be seen
 * in its window once its containers clip it.
 */
#include "walk/ShownTexts.h"

#include <QAbstractButton>
#include <QLabel>

QString textOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    // Any other widget counts as showing no text, and setTextOf leaves it unchanged.
    return {};
}

void setTextOf(QWidget* widget, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
}

QRect shownArea(const QWidget* widget, const QWidget* window) {
    QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
    // Each container below the window cuts the area down to its own rectangle, so a widget half
    // scrolled out of its parent keeps only the inner half.
    for (const QWidget* ancestor = widget->parentWidget(); ancestor && ancestor != window;
         ancestor = ancestor->parentWidget())
        shown &= QRect(ancestor->mapTo(window, QPoint(0, 0)), ancestor->size());
    return shown & window->rect();
}
