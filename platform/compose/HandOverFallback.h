#pragma once

#include "platform/widgets/AlertView.h"

#include <QObject>
#include <QPointer>

#include <functional>

// What a composer does when the desktop has no program to hand its mail or message to: it tells the
// person so and offers to copy the address and the text, which they can then send by other means. The
// composer learns whether they were copied; without an answer (the alert cancelled) it stays as it is.
class HandOverFallback : public QObject, public AlertViewDelegate {
    Q_OBJECT
public:
    static void offer(const QString& title, const QString& message, const QString& clipboardText,
                      QObject* composer, std::function<void()> copied);

    void alertViewClickedButtonAtIndex(AlertView* alertView, int buttonIndex) override;

private:
    HandOverFallback(const QString& clipboardText, QObject* composer, std::function<void()> copied);

    QString m_clipboardText;
    QPointer<QObject> m_composer;
    std::function<void()> m_copied;
};
