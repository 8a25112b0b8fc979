/*
 * Drives widgets with synthetic touch events from one touch-screen device, which is created once
 * and reused for the whole process. Each gesture presses, moves in linear steps with real waits
 * between them, and releases. Touch point ids 0 and 1 keep the two fingers of a pinch apart.
 */
#include "tests/support/Fingers.h"

#include <QTest>

QPointingDevice* Fingers::touchScreen() {
    // A function-local static, so QTest creates the device only on the first call.
    static QPointingDevice* const device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

void Fingers::tap(QWidget* widget, QPoint at) {
    QTest::touchEvent(widget, touchScreen()).press(0, at, widget);
    QTest::qWait(30);
    QTest::touchEvent(widget, touchScreen()).release(0, at, widget);
}

void Fingers::swipe(QWidget* widget, QPoint from, QPoint to, int steps, int stepMs) {
    QTest::touchEvent(widget, touchScreen()).press(0, from, widget);
    for (int step = 1; step <= steps; ++step) {
        QTest::qWait(stepMs);
        // QPoint division rounds to nearest: from (0,0) to (100,0) in 8 steps, step 3 is
        // (300,0)/8, which gives (38,0).
        QTest::touchEvent(widget, touchScreen()).move(0, from + (to - from) * step / steps, widget);
    }
    QTest::touchEvent(widget, touchScreen()).release(0, to, widget);
}

void Fingers::pinch(QWidget* widget, QPoint centre, int startSpan, int endSpan, int steps) {
    // Half the span goes to each side, so an odd span loses a pixel: 175 puts the fingers 174
    // apart.
    const auto offset = [](int span) { return QPoint(span / 2, 0); };
    QTest::touchEvent(widget, touchScreen())
        .press(0, centre - offset(startSpan), widget)
        .press(1, centre + offset(startSpan), widget);
    for (int step = 1; step <= steps; ++step) {
        QTest::qWait(16);
        // Integer arithmetic: from 100 to 300 in 8 steps, step 3 gives 100 + 600/8 = 175.
        const int span = startSpan + (endSpan - startSpan) * step / steps;
        QTest::touchEvent(widget, touchScreen())
            .move(0, centre - offset(span), widget)
            .move(1, centre + offset(span), widget);
    }
    QTest::touchEvent(widget, touchScreen())
        .release(0, centre - offset(endSpan), widget)
        .release(1, centre + offset(endSpan), widget);
}
