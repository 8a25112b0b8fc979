/*
 * Passes an address to the desktop through the application's openUrl. When nothing takes it, an
 * alert offers the person a copy instead. The three copy builders fill that alert's title,
 * message, button and clipboard text from the string table, and the text message copy also carries
 * the recipients and body.
 */
#include "platform/compose/HandOver.h"

#include "platform/core/StringTable.h"
#include "platform/widgets/Application.h"

#include <QCoreApplication>

void handOver(const QUrl& address, QObject* context, const HandOverCopy& copy,
              std::function<void()> handedOver, std::function<void()> copied) {
    Application::shared().openUrl(
        address, context,
        [context, copy, handedOver = std::move(handedOver), copied = std::move(copied)](bool taken) {
            // taken is openUrl's answer. A refusal opens the copy alert with the same context and
            // copied callback, while success calls handedOver only when one was given.
            if (!taken)
                HandOverFallback::offer(copy, context, copied);
            else if (handedOver)
                handedOver();
        });
}

HandOverCopy textMessageCopy(const QStringList& recipients, const QString& body) {
    return {localizedString(QStringLiteral("composer.message.missing.title")),
            localizedString(QStringLiteral("composer.message.missing.message")),
            localizedString(QStringLiteral("composer.message.copy")),
            QCoreApplication::translate("HandOver", "Til: %1\n\n%2")
                .arg(recipients.join(QStringLiteral(", ")), body)};
}

HandOverCopy webPageCopy(const QUrl& address) {
    return {localizedString(QStringLiteral("handOver.web.missing.title")),
            localizedString(QStringLiteral("handOver.web.missing.message")),
            localizedString(QStringLiteral("handOver.web.copy")), address.toString()};
}

HandOverCopy telephoneNumberCopy(const QString& number) {
    // The looked-up message carries a %@ mark, which is replaced here by the number itself. The
    // bare number is also what goes to the clipboard.
    return {localizedString(QStringLiteral("handOver.phone.missing.title")),
            localizedString(QStringLiteral("handOver.phone.missing.message%@"))
                .replace(QStringLiteral("%@"), number),
            localizedString(QStringLiteral("handOver.phone.copy")), number};
}
