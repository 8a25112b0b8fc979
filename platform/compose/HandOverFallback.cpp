#include "platform/compose/HandOverFallback.h"

#include "platform/core/StringTable.h"

#include <QClipboard>
#include <QGuiApplication>

HandOverFallback::HandOverFallback(const QString& clipboardText, QObject* composer,
                                   std::function<void()> copied)
    : m_clipboardText(clipboardText)
    , m_composer(composer)
    , m_copied(std::move(copied)) {}

void HandOverFallback::offer(const QString& title, const QString& message, const QString& clipboardText,
                             QObject* composer, std::function<void()> copied) {
    auto* alert = new AlertView(title, message, nullptr, cancelButtonTitle(),
                                {localizedString(QStringLiteral("composer.handOver.copy"))});
    // Lives as long as the alert it answers.
    auto* answer = new HandOverFallback(clipboardText, composer, std::move(copied));
    answer->setParent(alert);
    alert->setDelegate(answer);
    alert->show();
}

void HandOverFallback::alertViewClickedButtonAtIndex(AlertView*, int buttonIndex) {
    if (buttonIndex != 1)
        return;
    QGuiApplication::clipboard()->setText(m_clipboardText);
    if (m_composer && m_copied)
        m_copied();
}
