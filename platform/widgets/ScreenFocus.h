#pragma once

#include <QPointer>
#include <QWidget>

// Where the keyboard is while a screen, alert or sheet covers another. The opening layer takes the focus
// itself, also when none was anywhere: Tab then walks its own controls, not the covered layer's unseen ones.
// A screen parks the focus on itself, and no ring is drawn until Tab is pressed; an alert or sheet puts it on
// the button Enter should press, with its ring if the keyboard had put the focus where it was opened.
// Closing it gives the focus back to the control that had it, with its ring if the keyboard had put it there.
class ScreenFocus {
public:
    // Called once `layer` is shown over the focused control; what it returns gives the focus back.
    static ScreenFocus handOver(QWidget* layer, QWidget* control = nullptr);

    // A layer about to hide drops the focus it holds. Hidden, it would pass the focus on to the next control
    // of the chain in whatever layer that lies, which would act on it (a date field opens its picker).
    static void letGo(QWidget* layer);

    // The control takes the focus again if it is still there to take it.
    void giveBack() const;

private:
    QPointer<QWidget> m_control;
    bool m_byKeyboard = false;
};
