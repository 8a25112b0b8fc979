#pragma once

#include <QPointer>
#include <QWidget>

// Where the keyboard is while a screen covers another. The opening screen takes the focus itself: Tab then
// walks its own controls, not the covered screen's unseen ones, and no ring is drawn until Tab is pressed.
// Closing it gives the focus back to the control that had it, with its ring if the keyboard had put it there.
class ScreenFocus {
public:
    // Called once `screen` is shown over the focused control; what it returns gives the focus back.
    static ScreenFocus handOver(QWidget* screen);

    // The control takes the focus again if it is still there to take it.
    void giveBack() const;

private:
    QPointer<QWidget> m_control;
    bool m_byKeyboard = false;
};
