#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>

class QWidget;

// Where the phone's window lies on the desktop, kept between runs in a settings file: it opens where it
// was left, on the same screen, as long as that place is still wholly on a screen; otherwise the desktop
// places it. It lives as long as the window it serves.
class WindowPlacement : public QObject {
    Q_OBJECT
public:
    // Moves the window to its kept place (before it is first shown) and keeps every later move.
    static void install(QWidget* window, const QString& settingsFile);
    ~WindowPlacement() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowPlacement(QWidget* window, const QString& settingsFile);
    void restore();
    void write();

    QWidget* m_window;
    QString m_settingsFile;
    QPoint m_position;
    QString m_screenName;
    QTimer m_write; // a drag moves the window many times: the place is written once it rests
};
