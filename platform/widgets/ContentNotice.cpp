/*
 * A panel that shows either a spinning indicator with a message, or a message with an action
 * button, in place of missing content. Both kinds of show call end in showWith, which sets the
 * text, fits the height to it around the panel's current centre, shows the panel and raises it.
 * The button runs the stored action only while the panel is visible. The panel starts hidden.
 */
#include "platform/widgets/ContentNotice.h"

#include "platform/core/StringTable.h"
#include "platform/widgets/ActivityIndicator.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ContentNotice::ContentNotice(QWidget* parent)
    : QWidget(parent)
    , m_message(new QLabel(this))
    , m_action(new QPushButton(this))
    , m_loading(new ActivityIndicator(this)) {
    setObjectName(QStringLiteral("contentNotice"));
    // A plain QWidget subclass paints stylesheet backgrounds and borders only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // Rules are scoped by class, so they style only this panel and the widgets inside it.
    setStyleSheet(QStringLiteral(
        "ContentNotice { background: white; border: 1px solid #C8C8C8; border-radius: 8px; } "
        "QLabel { color: #333333; font-family: \"Helvetica\"; font-size: 14px; background: transparent; } "
        "QPushButton { color: white; background: #1464C8; border: none; border-radius: 6px; "
        "font-family: \"Helvetica\"; font-size: 14px; font-weight: bold; padding: 6px 16px; } "
        "QPushButton:pressed { background: #0F4C99; }"));
    m_message->setObjectName(QStringLiteral("noticeMessage"));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_action->setObjectName(QStringLiteral("noticeAction"));
    m_action->setCursor(Qt::PointingHandCursor);
    m_loading->setFixedSize(20, 20);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);
    layout->addWidget(m_loading, 0, Qt::AlignHCenter);
    layout->addWidget(m_message);
    layout->addWidget(m_action, 0, Qt::AlignHCenter);

    connect(m_action, &QAbstractButton::clicked, this, [this] {
        // A click arriving after the panel was hidden, or with no action set, does nothing.
        if (isVisible() && m_onAction)
            m_onAction();
    });
    hide();
}

void ContentNotice::showLoading(const QString& message) {
    // The action is cleared so one left from an earlier problem cannot run while loading.
    m_onAction = nullptr;
    m_action->hide();
    m_loading->startAnimating();
    showWith(message);
}

void ContentNotice::showProblem(const QString& message, const QString& actionTitle,
                                std::function<void()> action) {
    m_onAction = std::move(action);
    // A problem replaces loading, so the spinner stops.
    m_loading->stopAnimating();
    m_action->setText(actionTitle);
    m_action->show();
    showWith(message);
}

void ContentNotice::showFailure(const QString& message, std::function<void()> retry) {
    // The button title is looked up under the common retry key of the string table.
    showProblem(message, localizedString(QStringLiteral("common.retry")), std::move(retry));
}

// The panel keeps its width and centre and takes the height its text needs.
void ContentNotice::showWith(const QString& message) {
    m_message->setText(message);
    // The centre is taken before resizing, so the panel can grow or shrink around it.
    const QPoint centre = geometry().center();
    resize(width(),
           layout()->heightForWidth(width()) > 0 ? layout()->heightForWidth(width()) : sizeHint().height());
    // Example: a centre at y 200 and a new height of 96 put the top at 152.
    move(x(), centre.y() - height() / 2);
    show();
    // Raised above sibling widgets so the panel covers the content area it sits over.
    raise();
}
