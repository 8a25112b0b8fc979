/*
 * Shows the no-program alert and answers it. offer builds the alert and an answer object parented
 * to it, and that object copies the stored text when the copy button is pressed.
 */
#include "platform/compose/HandOverFallback.h"

#include "platform/core/StringTable.h"

#include <QClipboard>
#include <QGuiApplication>

HandOverFallback::HandOverFallback(const QString& clipboardText, QObject* context,
                                   std::function<void()> copied)
    : m_clipboardText(clipboardText)
    , m_context(context)
    , m_copied(std::move(copied)) {}

void HandOverFallback::offer(const HandOverCopy& copy, QObject* context, std::function<void()> copied) {
    auto* alert = new AlertView(copy.title, copy.message, nullptr, cancelButtonTitle(), {copy.copyButton});
    // Lives as long as the alert it answers.
    auto* answer = new HandOverFallback(copy.text, context, std::move(copied));
    // Parenting to the alert frees the answer together with the alert, so it needs no other owner.
    answer->setParent(alert);
    alert->setDelegate(answer);
    alert->show();
}

void HandOverFallback::alertViewClickedButtonAtIndex(AlertView*, int buttonIndex) {
    // Only index 1 copies; any other index, cancel included, leaves the clipboard alone and calls
    // nothing.
    if (buttonIndex != 1)
        return;
    QGuiApplication::clipboard()->setText(m_clipboardText);
    // m_context is a QPointer, so once the context object is destroyed it reads null and copied is
    // skipped, though the text still reaches the clipboard.
    if (m_context && m_copied)
        m_copied();
}
