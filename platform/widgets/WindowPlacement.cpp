/*
 * Restores a window's saved desktop position once and then records its later moves. install
 * creates the filter as a child of the window, restores from the INI settings file, and installs
 * the filter. Each move of the visible window restarts a single-shot timer. The position and
 * screen name are written only once moves stop for restMs.
 */
#include "platform/widgets/WindowPlacement.h"

#include "platform/core/Paths.h"

#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>

namespace {
const QString positionKey = QStringLiteral("window/position");
const QString screenKey = QStringLiteral("window/screen");
// Milliseconds the window must stay put before its place is written.
constexpr int restMs = 500;
} // namespace

WindowPlacement::WindowPlacement(QWidget* window, const QString& settingsFile)
    : QObject(window)
    , m_window(window)
    , m_settingsFile(settingsFile) {
    m_write.setSingleShot(true);
    m_write.setInterval(restMs);
    connect(&m_write, &QTimer::timeout, this, &WindowPlacement::write);
}

WindowPlacement::~WindowPlacement() {
    // The window goes (the app quits) before the last move was written.
    if (m_write.isActive())
        write();
}

void WindowPlacement::install(QWidget* window, const QString& settingsFile) {
    auto* placement = new WindowPlacement(window, settingsFile);
    placement->restore();
    window->installEventFilter(placement);
}

void WindowPlacement::restore() {
    // Nothing moves when no position was saved or the saved value is not a point.
    const QSettings settings(m_settingsFile, QSettings::IniFormat);
    const QVariant kept = settings.value(positionKey);
    if (!kept.canConvert<QPoint>())
        return;
    // The frame is not known before the window is shown: the title bar counts as at least the window's
    // own size reaches.
    const QRect wanted(kept.toPoint(), m_window->frameGeometry().size().expandedTo(m_window->size()));
    const QString screenName = settings.value(screenKey).toString();
    QList<QScreen*> screens = QGuiApplication::screens();
    // The screen it was on first, then any other.
    std::stable_partition(screens.begin(), screens.end(),
                          [&screenName](const QScreen* screen) { return screen->name() == screenName; });
    for (QScreen* screen : screens) {
        // Only a screen whose available area holds the whole rectangle accepts it; if none does,
        // the window stays where the desktop puts it.
        if (screen->availableGeometry().contains(wanted)) {
            m_window->move(wanted.topLeft());
            return;
        }
    }
}

void WindowPlacement::write() {
    m_write.stop();
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    settings.setValue(positionKey, m_position);
    settings.setValue(screenKey, m_screenName);
    settings.sync();
    // The file is restricted to its owner after each write.
    QFile::setPermissions(m_settingsFile, Paths::kOwnerOnlyFile);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    // Moves of a hidden window, such as the one restore makes before the first show, are not
    // recorded.
    if (watched == m_window && event->type() == QEvent::Move && m_window->isVisible()) {
        m_position = m_window->pos();
        m_screenName = m_window->screen() ? m_window->screen()->name() : QString();
        m_write.start();
    }
    return QObject::eventFilter(watched, event);
}
