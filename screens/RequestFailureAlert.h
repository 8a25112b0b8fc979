#pragma once

#include "platform/widgets/AlertView.h"

#include <QObject>
#include <QPointer>

#include <functional>

struct Notification;

// The request type a failure announcement names.
int failedRequestType(const Notification& failure);
// What the person can do about a failure, after what failed: check the connection when no answer came, or
// try later when the service answered with an error (the connection is fine then).
QString failureAdvice(const Notification& failure);

// Tells the person that a request did not get through, with "Prøv igjen" to send it once more. The retry
// runs only while the screen that asked still exists.
class RequestFailureAlert : public QObject, public AlertViewDelegate {
    Q_OBJECT
public:
    static void show(const QString& message, QObject* screen, std::function<void()> retry);

    void alertViewClickedButtonAtIndex(AlertView* alertView, int buttonIndex) override;

private:
    RequestFailureAlert(QObject* screen, std::function<void()> retry);

    QPointer<QObject> m_screen;
    std::function<void()> m_retry;
};
