#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

// The ring around the control the keyboard is on. The screens draw their buttons from pictures, which
// leave no room for the style's own focus mark; the ring lies over the window instead, lets every click
// through, and shows only while the keyboard moved the focus (a click says where the person is already).
class FocusRing : public QWidget {
    Q_OBJECT
public:
    static void install(QWidget* window);

    QWidget* target() const { return m_target; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit FocusRing(QWidget* window);
    void follow();
    bool targetIsCovered() const;

    QPointer<QWidget> m_target;
    QTimer m_follow; // the target may slide with its screen
};
