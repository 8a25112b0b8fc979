/*
 * Builds and runs alerts. The constructor puts the cancel title first. show lists the alert in a
 * process-wide list, arranges the deletion of alerts left at exit and, with a widget application,
 * builds a centred box on an overlay over the host window. Dismissal closes the overlay, gives
 * focus back, tells the delegate and schedules deletion; the destructor also takes the alert off
 * the list.
 */
#include "platform/widgets/AlertView.h"

#include "platform/widgets/Overlay.h"
#include "platform/widgets/RolePanel.h"
#include "platform/widgets/ScreenFocus.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Alerts shown and not yet dismissed, in showing order; visibleAlerts returns a copy.
QList<AlertView*>& shownAlerts() {
    static QList<AlertView*> alerts;
    return alerts;
}

// Alerts own themselves until dismissed; one still on screen when the application ends goes with it, while
// its widgets can still be destroyed.
void deleteAlertsLeftAtExit() {
    // The post routine is added once while alerts are shown; the routine clears the flag, so a
    // later application in the same process registers it again.
    static bool registered = false;
    if (std::exchange(registered, true))
        return;
    qAddPostRoutine([] {
        // Copied first, since each destructor removes its alert from the list qDeleteAll would
        // otherwise walk.
        const QList<AlertView*> left = shownAlerts();
        qDeleteAll(left);
        registered = false;
    });
}

} // namespace

AlertView::AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
                     const QString& cancelButtonTitle, const QStringList& otherButtonTitles)
    : m_title(title)
    , m_message(message)
    , m_delegate(delegate) {
    // Without a cancel title the other buttons start at index 0, and the first of them takes the
    // Esc and Enter role below.
    if (!cancelButtonTitle.isEmpty())
        m_buttonTitles.append(cancelButtonTitle);
    m_buttonTitles.append(otherButtonTitles);
}

AlertView::~AlertView() {
    shownAlerts().removeAll(this);
    delete m_widget;
}

QList<AlertView*> AlertView::visibleAlerts() {
    return shownAlerts();
}

void AlertView::show() {
    // A second show does nothing, so the alert is never listed twice.
    if (m_visible)
        return;
    m_visible = true;
    shownAlerts().append(this);
    deleteAlertsLeftAtExit();
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        m_widget = makeWidget();
}

QWidget* AlertView::makeWidget() {
    QWidget* host = Overlay::hostWindow();
    auto* overlay = new Overlay(host);
    if (!host)
        overlay->resize(320, 240);

    auto* box = new RolePanel(QAccessible::AlertMessage, overlay);
    // Without a title the message names the box; with one the message becomes its description, so
    // it is read once.
    box->setAccessibleName(m_title.isEmpty() ? m_message : m_title);
    if (!m_title.isEmpty())
        box->setAccessibleDescription(m_message);
    box->setObjectName(QStringLiteral("AlertViewBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#AlertViewBox { background: white; border-radius: 10px; }"));
    box->setMaximumWidth(280);
    auto* boxLayout = new QVBoxLayout(box);
    // The title bold, the message plain; an empty text makes no blank label.
    for (const auto& [text, bold] : {std::pair{m_title, true}, std::pair{m_message, false}}) {
        if (text.isEmpty())
            continue;
        // Alerts tell texts of the service and of pushes: shown as written, never read as markup.
        auto* label = new QLabel(text, box);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        if (bold) {
            QFont font = label->font();
            font.setBold(true);
            label->setFont(font);
        }
        boxLayout->addWidget(label);
    }
    auto* buttons = new QHBoxLayout;
    QPushButton* cancel = nullptr;
    for (int index = 0; index < m_buttonTitles.size(); ++index) {
        auto* button = new QPushButton(m_buttonTitles[index], box);
        // The first button answers Esc and Enter: the cancel button, or the only way out of the alert.
        if (index == 0) {
            cancel = button;
            button->setObjectName(QStringLiteral("cancelButton"));
            button->setDefault(true);
        }
        connect(button, &QPushButton::clicked, this, [this, index] { dismissWithClickedButtonIndex(index); });
        buttons->addWidget(button);
    }
    boxLayout->addLayout(buttons);

    auto* overlayLayout = new QVBoxLayout(overlay);
    overlayLayout->addWidget(box, 0, Qt::AlignCenter);
    overlay->show();
    overlay->raise();
    // Focus goes to the first button, or nowhere when there are none; the earlier focus is given
    // back on dismissal.
    m_focusBefore = ScreenFocus::handOver(overlay, cancel);
    // A screen reader interrupts what it reads for an alert only when told one came up.
    QAccessibleEvent shown(box, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);
    return overlay;
}

void AlertView::dismissWithClickedButtonIndex(int buttonIndex) {
    if (m_dismissed)
        return;
    // Set first, so a second press or a nested call from the delegate returns at once and the
    // delegate hears once.
    m_dismissed = true;
    m_visible = false;
    shownAlerts().removeAll(this);
    Overlay::close(m_widget);
    m_focusBefore.giveBack();
    // The delegate may delete the alert itself; the guarded pointer tells whether it still exists
    // before deleteLater.
    const QPointer<AlertView> self(this);
    if (AlertViewDelegate* delegate = m_delegate.get())
        delegate->alertViewClickedButtonAtIndex(this, buttonIndex);
    if (self)
        deleteLater();
}
