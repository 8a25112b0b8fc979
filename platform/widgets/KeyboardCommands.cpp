#include "platform/widgets/KeyboardCommands.h"

#include "platform/widgets/KeyboardLayer.h"
#include "platform/widgets/ViewController.h" // the window holds its root screen by a guarded pointer
#include "platform/widgets/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace {

// The names the layouts, alerts and sheets give a layer's way out, the one that closes the least first. Where
// a sheet or screen is still sliding into sight does not matter: it is on top.
const QStringList closingButtonNames = {QStringLiteral("doneButton"), QStringLiteral("cancelButton"),
                                        QStringLiteral("dismissButton"), QStringLiteral("closeButton"),
                                        QStringLiteral("topBarCloseButton")};

bool isKeyEvent(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

} // namespace

KeyboardCommands::KeyboardCommands(Window* window)
    : QObject(window)
    , m_window(window) {}

void KeyboardCommands::install(Window* window) {
    // Tab is taken by the focused widget before its window sees it: only the application sees every key
    // first.
    qApp->installEventFilter(new KeyboardCommands(window));
}

// Every object's every event passes here, Qt Quick's inside the web engine among them, whose types the
// undefined-behaviour sanitizer cannot look up: asking any of them whether it is a widget reads to it as a
// call on an object of unknown type, though it is a QObject like every other.
__attribute__((no_sanitize("vptr"))) bool KeyboardCommands::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Only a key or focus event's receiver is looked at, and the layers only once they have settled.
    if (!isKeyEvent(type) && type != QEvent::FocusIn && type != QEvent::FocusOut)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    if (receiver->window() != m_window)
        return false;
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        bringFocusUp();
        return false;
    }
    QWidget* layer = KeyboardLayer::top(m_window);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.key() == Qt::Key_Q && key.modifiers() == Qt::ControlModifier) {
        if (type == QEvent::KeyPress)
            QApplication::quit();
        return true;
    }
    // A key for a covered control is not its: the focus comes up first, and Tab goes on from there.
    if (receiver != m_window && !KeyboardLayer::contains(layer, receiver)) {
        focusTopLayer();
        if (type == QEvent::KeyPress && (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab))
            keyPressed(m_window, key);
        return true;
    }
    return type == QEvent::KeyPress && keyPressed(receiver, key);
}

bool KeyboardCommands::keyPressed(QWidget* receiver, const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_Tab && modifiers == Qt::NoModifier) {
        moveFocus(true);
        return true;
    }
    if (key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && modifiers == Qt::ShiftModifier)) {
        moveFocus(false);
        return true;
    }
    const bool escape = key.key() == Qt::Key_Escape && modifiers == Qt::NoModifier;
    if (escape && KeyboardLayer::isPanel(KeyboardLayer::top(m_window)))
        return cancelTopLayer();
    // On a screen, Esc and Enter are left to the focused control first (a search field clears itself); what
    // reaches the window is the screen's.
    if (receiver != m_window)
        return false;
    if (escape)
        return cancelTopLayer();
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && modifiers == Qt::NoModifier)
        return pressEnter();
    return false;
}

void KeyboardCommands::moveFocus(bool forward) {
    QWidget* layer = KeyboardLayer::top(m_window);
    const QList<QWidget*> stops = KeyboardLayer::tabStops(layer);
    if (stops.isEmpty())
        return;
    const qsizetype at = stops.indexOf(m_window->focusWidget());
    qsizetype next = 0;
    if (at < 0)
        next = forward ? 0 : stops.size() - 1;
    else
        next = (at + (forward ? 1 : stops.size() - 1)) % stops.size();
    // Tab on the only control still shows where the focus is: it is taken anew, ring and all.
    if (stops.at(next) == m_window->focusWidget())
        stops.at(next)->clearFocus();
    stops.at(next)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool KeyboardCommands::cancelTopLayer() {
    QWidget* layer = KeyboardLayer::top(m_window);
    for (const QString& name : closingButtonNames) {
        for (QAbstractButton* button : layer->findChildren<QAbstractButton*>(name)) {
            if (button->isVisible() && button->isEnabled() &&
                !KeyboardLayer::isInClosedPanel(button, layer)) {
                button->click();
                return true;
            }
        }
    }
    return false;
}

// A push button outside a dialog leaves Enter to its parents; the focused button is what Enter means.
bool KeyboardCommands::pressEnter() {
    QWidget* layer = KeyboardLayer::top(m_window);
    auto* button = qobject_cast<QAbstractButton*>(m_window->focusWidget());
    if (!button || !KeyboardLayer::contains(layer, button))
        button = qobject_cast<QAbstractButton*>(KeyboardLayer::defaultButton(layer));
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

// The layers settle before the focus is looked at again: a closing layer hides first and gives the focus
// back after, and the control a covered screen focuses may be uncovered by then. A focus on nothing or on a
// covered control goes to the top layer's default button, else to the layer itself: Tab then starts there.
void KeyboardCommands::bringFocusUp() {
    if (std::exchange(m_focusCheckPending, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_focusCheckPending = false;
        focusTopLayer();
    });
}

void KeyboardCommands::focusTopLayer() {
    QWidget* layer = KeyboardLayer::top(m_window);
    QWidget* focused = m_window->focusWidget();
    if (focused && KeyboardLayer::contains(layer, focused))
        return;
    if (QWidget* button = KeyboardLayer::defaultButton(layer))
        button->setFocus(Qt::OtherFocusReason);
    else
        layer->setFocus(Qt::OtherFocusReason);
}
