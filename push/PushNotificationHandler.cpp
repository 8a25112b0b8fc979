#include "push/PushNotificationHandler.h"

#include "platform/core/StringTable.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/Application.h"

namespace PushNotificationHandler {

namespace {
// The alert is either the text itself or a map whose "body" holds it.
QString alertText(const QVariant& alert) {
    if (alert.typeId() == QMetaType::QVariantMap)
        return alert.toMap().value(QStringLiteral("body")).toString();
    return alert.toString();
}
} // namespace

void handlePush(const QVariantMap& payload) {
    const QVariantMap aps = payload.value(QStringLiteral("aps")).toMap();
    bool isNumber = false;
    const int badge = aps.value(QStringLiteral("badge")).toInt(&isNumber);
    if (isNumber)
        Application::shared().setApplicationIconBadgeNumber(badge);
    const QString text = alertText(aps.value(QStringLiteral("alert")));
    // Titled with who sends it: in the middle of any screen, an untitled text could be the screen's own.
    if (Application::shared().applicationState() == Application::State::Active && !text.isEmpty())
        (new AlertView(localizedString(QStringLiteral("push.alert.title")), text, nullptr, okButtonTitle()))
            ->show();
}

} // namespace PushNotificationHandler
