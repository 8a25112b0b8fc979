#pragma once

// What the start-up benchmark's programs share: the clocks and the moment the first frame is painted.
// Header only, so that the bare window program links Qt Widgets and nothing of the app.

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <functional>

namespace Bench {

inline double clockMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The process's CPU time counts from its launch; the monotonic clock is shared with the parent, which
// knows when it launched the process.
struct Clocks {
    double cpuMs = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    double wallMs = clockMs(CLOCK_MONOTONIC);
};

// Calls back once the first paint pass that draws the widget (or anything in it) is over.
class FirstFrame : public QObject {
public:
    FirstFrame(QWidget* widget, std::function<void()> painted)
        : m_widget(widget)
        , m_painted(std::move(painted)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || m_seen || !m_widget)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == m_widget || m_widget->isAncestorOf(widget))) {
            m_seen = true;
            QTimer::singleShot(0, this, m_painted);
        }
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    std::function<void()> m_painted;
    bool m_seen = false;
};

// The baseline: a 320 x 568 window with 30 buttons, shown; calls back after its first frame.
inline int showBareWindow(int argc, char* argv[], const std::function<void()>& painted) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(320, 568);
    auto* grid = new QGridLayout(&window);
    for (int i = 0; i < 30; ++i)
        grid->addWidget(new QPushButton(QStringLiteral("Knapp %1").arg(i + 1)), i / 3, i % 3);
    const FirstFrame frame(&window, painted);
    window.show();
    return application.exec();
}

// The line a started process reports its first frame with: CPU and wall time since main(), CPU time
// since launch, the monotonic clock at the frame, and whether the settings file was written.
inline void reportFrame(const Clocks& atMain, bool settingsWritten) {
    const Clocks now;
    std::printf("frame %.3f %.3f %.3f %.3f %d\n", now.cpuMs - atMain.cpuMs, now.wallMs - atMain.wallMs,
                now.cpuMs, now.wallMs, settingsWritten ? 1 : 0);
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

} // namespace Bench
