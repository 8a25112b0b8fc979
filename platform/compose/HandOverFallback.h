#pragma once

#include "platform/widgets/AlertView.h"

#include <QObject>
#include <QPointer>

#include <functional>

// What the person is told when nothing on the desktop takes a hand-over, and what they may copy instead.
struct HandOverCopy {
    QString title;
    QString message;
    QString copyButton;
    QString text; // what goes to the clipboard
};

// What a hand-over does when the desktop has no program to take it: it tells the person so and offers to copy
// the number, address or text, which they can then use by other means. The one who asked learns whether it
// was copied; without an answer (the alert cancelled) it stays as it is.
class HandOverFallback : public QObject, public AlertViewDelegate {
    Q_OBJECT
public:
    static void offer(const HandOverCopy& copy, QObject* context, std::function<void()> copied);

    void alertViewClickedButtonAtIndex(AlertView* alertView, int buttonIndex) override;

private:
    HandOverFallback(const QString& clipboardText, QObject* context, std::function<void()> copied);

    QString m_clipboardText;
    QPointer<QObject> m_context;
    std::function<void()> m_copied;
};
