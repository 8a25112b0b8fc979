#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;
class Window;

// The desktop's keys for what a phone does with a tap, kept to the layer on top of the window (an alert, a
// sheet, a picker, a presented screen): Tab and Shift+Tab cycle through its controls and never leave it;
// Esc presses its cancel, close or done button; Enter presses the focused button, else the layer's default
// one; Ctrl+Q quits. The layers it covers get no key and no focus: a key meant for them is dropped and the
// focus brought back up. It lives as long as the window it serves.
class KeyboardCommands : public QObject {
    Q_OBJECT
public:
    static void install(Window* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyboardCommands(Window* window);
    bool keyPressed(QWidget* receiver, const QKeyEvent& key);
    void moveFocus(bool forward);
    bool cancelTopLayer();
    bool pressEnter();
    void bringFocusUp();
    void focusTopLayer();

    Window* m_window;
    bool m_focusCheckPending = false;
};
