#pragma once

#include <QVariantMap>

// The push client's standard handling of a received payload: while the app is active its alert text is
// shown in an alert, and the application badge takes the payload's number whatever the state.
namespace PushNotificationHandler {

void handlePush(const QVariantMap& payload);

} // namespace PushNotificationHandler
