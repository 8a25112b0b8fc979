#pragma once

#include <QPoint>

class QPointingDevice;
class QWidget;

// A finger on a touch screen, as the platform delivers it: touch events only, no mouse, with real time
// passing between the steps so that speeds come out as a person's would.
namespace Fingers {
QPointingDevice* touchScreen();
void tap(QWidget* widget, QPoint at);
// Presses at from, moves in steps to to (stepMs apart), lifts there at once: a flick keeps its speed.
void swipe(QWidget* widget, QPoint from, QPoint to, int steps = 8, int stepMs = 16);
// Two fingers either side of centre, moving from startSpan to endSpan apart horizontally.
void pinch(QWidget* widget, QPoint centre, int startSpan, int endSpan, int steps = 8);
} // namespace Fingers
