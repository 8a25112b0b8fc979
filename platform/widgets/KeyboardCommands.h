#pragma once

#include <QObject>

class Window;

// The desktop's keys for what a phone does with a tap: Esc cancels the alert or sheet on top, else presses
// the close, cancel or done button of the screen on top (a picker shown over a screen closes first);
// Enter presses the focused button; Ctrl+Q quits. It lives as long as the window it serves.
class KeyboardCommands : public QObject {
    Q_OBJECT
public:
    static void install(Window* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyboardCommands(Window* window);
    bool cancelTopLayer();

    Window* m_window;
};
