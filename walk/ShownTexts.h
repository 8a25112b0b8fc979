#pragma once

#include <QRect>
#include <QString>

class QWidget;

// The text a label or button shows, and a way to take it away for a moment and give it back: what the text
// itself adds to a drawing is what changes between the two.
QString textOf(const QWidget* widget);
void setTextOf(QWidget* widget, const QString& text);

// The area of the window the widget shows, as far as its containers let it be seen.
QRect shownArea(const QWidget* widget, const QWidget* window);
