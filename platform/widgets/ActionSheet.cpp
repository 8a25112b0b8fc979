/*
 * Builds and runs action sheets. The constructor fixes the button order and the destructive and
 * cancel indexes. showInView lists the sheet in a process-wide list and, when a widget application
 * exists, builds an overlay whose panel slides up from the bottom. A button click or a direct
 * dismissWithClickedButtonIndex closes the overlay, gives focus back, tells the delegate and
 * schedules deletion; the sheet leaves the list on dismissal or destruction.
 */
#include "platform/widgets/ActionSheet.h"

#include "platform/widgets/Overlay.h"
#include "platform/widgets/RolePanel.h"
#include "platform/widgets/Slide.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sheets shown and not yet dismissed, in showing order; visibleSheets returns a copy.
QList<ActionSheet*>& shownSheets() {
    static QList<ActionSheet*> sheets;
    return sheets;
}

// Every face is opaque: a sheet lies over a screen whose texts and pictures would otherwise show through
// its buttons and mix with their titles.
QString styleSheetOf(ActionSheet::Style style) {
    if (style == ActionSheet::Style::Default)
        return QStringLiteral("#ActionSheetPanel { background: #F0F0F0; }"
                              "QLabel { color: #6d6d72; }"
                              "QPushButton { background: white; color: #0062CC; border-radius: 6px; "
                              "padding: 10px; }"
                              "QPushButton[role=\"destructive\"] { color: #D70015; }"
                              "QPushButton[role=\"cancel\"] { font-weight: bold; }");
    // The translucent style keeps its dark look, as dark as it was over a dimmed screen.
    const QString panel =
        style == ActionSheet::Style::BlackTranslucent ? QStringLiteral("#141414") : QStringLiteral("black");
    // %1 takes the panel colour, so the two dark styles differ only in the panel background.
    return QStringLiteral("#ActionSheetPanel { background: %1; }"
                          "QLabel { color: white; }"
                          "QPushButton { background: #2C2C2E; color: white; border-radius: 6px; "
                          "padding: 10px; }"
                          "QPushButton[role=\"destructive\"] { color: #FF6961; }"
                          "QPushButton[role=\"cancel\"] { font-weight: bold; }")
        .arg(panel);
}

} // namespace

ActionSheet::ActionSheet(const QString& title, ActionSheetDelegate* delegate,
                         const QString& cancelButtonTitle, const QString& destructiveButtonTitle,
                         const QStringList& otherButtonTitles)
    : m_title(title)
    , m_delegate(delegate) {
    // Example: destructive "Delete", others "Copy" and "Move", cancel "Cancel" give Delete 0, Copy
    // 1, Move 2, Cancel 3; without the destructive title Copy is 0 and cancel 2.
    if (!destructiveButtonTitle.isEmpty()) {
        m_destructiveButtonIndex = 0;
        m_buttonTitles.append(destructiveButtonTitle);
    }
    m_buttonTitles.append(otherButtonTitles);
    if (!cancelButtonTitle.isEmpty()) {
        // The size before appending, so the cancel button always takes the last index.
        m_cancelButtonIndex = int(m_buttonTitles.size());
        m_buttonTitles.append(cancelButtonTitle);
    }
}

ActionSheet::~ActionSheet() {
    // Keeps visibleSheets from listing a deleted sheet; deleting the widget takes the overlay down
    // when the sheet goes before being dismissed.
    shownSheets().removeAll(this);
    delete m_widget;
}

QList<ActionSheet*> ActionSheet::visibleSheets() {
    return shownSheets();
}

void ActionSheet::showInView(QWidget* view) {
    // Showing twice, or after dismissal, does nothing, so a sheet is never listed twice nor
    // brought back.
    if (shownSheets().contains(this) || m_dismissed)
        return;
    shownSheets().append(this);
    // Without a widget application the sheet is only listed, with no widget, so tests can still
    // find and answer it while isVisible stays false.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        m_widget = makeWidget(view ? view->window() : Overlay::hostWindow());
}

QWidget* ActionSheet::makeWidget(QWidget* host) {
    auto* overlay = new Overlay(host);
    // With no host the overlay has no size of its own; this one gives the panel a width and a
    // height to slide within.
    if (!host)
        overlay->resize(320, 480);

    // Read as a dialog of choices, named by its question.
    auto* panel = new RolePanel(QAccessible::Dialog, overlay);
    panel->setAccessibleName(m_title);
    panel->setObjectName(QStringLiteral("ActionSheetPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(styleSheetOf(m_style));
    auto* layout = new QVBoxLayout(panel);
    if (!m_title.isEmpty()) {
        auto* label = new QLabel(m_title, panel);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    QPushButton* first = nullptr;
    for (int index = 0; index < m_buttonTitles.size(); ++index) {
        auto* button = new QPushButton(m_buttonTitles[index], panel);
        if (!first)
            first = button;
        if (index == m_destructiveButtonIndex)
            button->setProperty("role", QStringLiteral("destructive"));
        if (index == m_cancelButtonIndex) {
            button->setProperty("role", QStringLiteral("cancel"));
            button->setObjectName(QStringLiteral("cancelButton")); // what Esc presses
            // Sets the cancel button apart from the others.
            layout->addSpacing(6);
        }
        connect(button, &QPushButton::clicked, this, [this, index] { dismissWithClickedButtonIndex(index); });
        layout->addWidget(button);
    }
    // Full width, then placed just below the overlay's bottom edge so it starts out of sight; it
    // slides to y = overlay height minus panel height, flush with the bottom.
    panel->setFixedWidth(overlay->width());
    panel->adjustSize();
    panel->move(0, overlay->height());
    overlay->show();
    overlay->raise();
    // Focus goes to the first button; what had focus before is kept and given back on dismissal.
    m_focusBefore = ScreenFocus::handOver(overlay, first);
    slideView(panel, QPoint(0, overlay->height() - panel->height()), true, [] {});
    return overlay;
}

void ActionSheet::dismissWithClickedButtonIndex(int buttonIndex) {
    if (m_dismissed)
        return;
    // Set first, so a second click while closing, or a nested call from the delegate, returns at
    // once and the delegate hears once.
    m_dismissed = true;
    shownSheets().removeAll(this);
    Overlay::close(m_widget);
    m_focusBefore.giveBack();
    // The delegate may delete the sheet itself; the guarded pointer tells whether it still exists
    // before deleteLater.
    const QPointer<ActionSheet> self(this);
    if (ActionSheetDelegate* delegate = m_delegate.get())
        delegate->actionSheetClickedButtonAtIndex(this, buttonIndex);
    if (self)
        deleteLater();
}
