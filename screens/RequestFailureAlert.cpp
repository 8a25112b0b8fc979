/*
 * Reads a failure notification's request type and advice, and shows a retry alert. The answer
 * object is made a child of the alert and set as its delegate. It keeps the retry action, and a
 * guarded pointer to the asking screen, until a button is pressed.
 */
#include "screens/RequestFailureAlert.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/StringTable.h"
#include "service/RedireNotifications.h"

int failedRequestType(const Notification& failure) {
    // A notification without the type key gives -1.
    return failure.userInfo.value(RequestFailedTypeKey, -1).toInt();
}

QString failureAdvice(const Notification& failure) {
    return localizedString(failure.userInfo.value(RequestFailedAnsweredKey).toBool()
                               ? QStringLiteral("common.failure.refused")
                               : QStringLiteral("common.failure.noConnection"));
}

RequestFailureAlert::RequestFailureAlert(QObject* screen, std::function<void()> retry)
    : m_screen(screen)
    , m_retry(std::move(retry)) {}

void RequestFailureAlert::show(const QString& message, QObject* screen, std::function<void()> retry) {
    auto* alert = new AlertView(QString(), message, nullptr, cancelButtonTitle(),
                                {localizedString(QStringLiteral("common.retry"))});
    // Lives as long as the alert it answers.
    auto* answer = new RequestFailureAlert(screen, std::move(retry));
    answer->setParent(alert);
    alert->setDelegate(answer);
    alert->show();
}

void RequestFailureAlert::alertViewClickedButtonAtIndex(AlertView*, int buttonIndex) {
    // Only button index 1 retries. m_screen is a QPointer and turns null once the asking screen is
    // destroyed, so a retry for a closed screen is dropped.
    if (buttonIndex == 1 && m_screen && m_retry)
        m_retry();
}
