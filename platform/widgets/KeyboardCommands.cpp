#include "platform/widgets/KeyboardCommands.h"

#include "platform/widgets/ActionSheet.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/NavigationController.h"
#include "platform/widgets/ViewController.h"
#include "platform/widgets/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace {

// The names the layouts give a screen's way out, the one that closes the least first.
const QStringList closingButtonNames = {QStringLiteral("doneButton"), QStringLiteral("cancelButton"),
                                        QStringLiteral("dismissButton"), QStringLiteral("closeButton"),
                                        QStringLiteral("topBarCloseButton")};

bool inSight(const QWidget* widget, const QWidget* window) {
    if (!widget->isVisible() || !widget->isEnabled())
        return false;
    const QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return window->rect().contains(shown.center());
}

// The screen a person sees on top: presented screens lie over their presenter, and a navigation container
// shows its top screen, which may present others.
ViewController* topScreen(ViewController* screen) {
    while (screen) {
        ViewController* next = screen->presentedViewController();
        if (const auto* navigation = qobject_cast<NavigationController*>(screen); !next && navigation) {
            ViewController* shown = navigation->topViewController();
            next = shown ? shown->presentedViewController() : nullptr;
        }
        if (!next)
            return screen;
        screen = next;
    }
    return nullptr;
}

} // namespace

KeyboardCommands::KeyboardCommands(Window* window)
    : QObject(window)
    , m_window(window) {}

void KeyboardCommands::install(Window* window) {
    window->installEventFilter(new KeyboardCommands(window));
}

bool KeyboardCommands::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Q && key->modifiers() == Qt::ControlModifier) {
        QApplication::quit();
        return true;
    }
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier)
        return cancelTopLayer();
    // A push button outside a dialog leaves Enter to its parents; the focused button is what Enter means.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        auto* button = qobject_cast<QAbstractButton*>(m_window->focusWidget());
        if (button && button->isEnabled() && m_window->isAncestorOf(button)) {
            button->click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool KeyboardCommands::cancelTopLayer() {
    if (const QList<AlertView*> alerts = AlertView::visibleAlerts(); !alerts.isEmpty()) {
        alerts.last()->dismissWithClickedButtonIndex(0);
        return true;
    }
    if (const QList<ActionSheet*> sheets = ActionSheet::visibleSheets(); !sheets.isEmpty()) {
        ActionSheet* sheet = sheets.last();
        if (sheet->cancelButtonIndex() >= 0)
            sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex());
        return true;
    }
    ViewController* top = topScreen(m_window->rootViewController());
    if (!top || top == m_window->rootViewController() || !top->isViewLoaded())
        return false;
    for (const QString& name : closingButtonNames) {
        for (QAbstractButton* button : top->view()->findChildren<QAbstractButton*>(name)) {
            if (inSight(button, m_window)) {
                button->click();
                return true;
            }
        }
    }
    return false;
}
