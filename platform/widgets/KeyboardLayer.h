#pragma once

#include <QList>

class QWidget;

// The layer a person sees on top of a window, which alone takes the keyboard: the last shown child of the
// window that takes clicks (an alert's or sheet's overlay, a presented screen or container, else the root
// screen), or a panel opened over that screen's own controls (a picker sliding up over a form). The layers
// it covers are still drawn and still hold focusable controls; the keyboard must not reach them.
class KeyboardLayer {
public:
    static QWidget* top(QWidget* window);
    // The last shown child of the window that takes clicks (the screen, or the alert, sheet or presented
    // screen over it), without the panels opened inside it; none when the window shows no child.
    static QWidget* uppermost(QWidget* window);
    // A panel inside a screen is the top layer while it is open, whatever part of it is in sight.
    static void setOpen(QWidget* panel, bool open);
    // The controls the Tab key visits in a layer, in the focus chain's order: shown, enabled, taking Tab
    // focus, and not parked outside the window (a picker waiting below the edge, a closed panel).
    static QList<QWidget*> tabStops(QWidget* layer);
    // The control Enter presses when the focus is on none: the layer's default button, if it has one.
    static QWidget* defaultButton(QWidget* layer);
    // Whether the layer is a panel or an alert's or sheet's overlay rather than a whole screen: Esc closes it
    // whatever control has the focus.
    static bool isPanel(const QWidget* layer);
    // Whether a widget lies in a panel of the layer that is closed (a picker parked below the edge or sliding
    // away): a person can neither see nor reach it.
    static bool isInClosedPanel(const QWidget* widget, const QWidget* layer);
    // Whether a widget lies in a layer, or is the layer itself.
    static bool contains(const QWidget* layer, const QWidget* widget);
};
