/*
 * Holds a text message's recipients and body, written both by the setters and by the form's edit
 * handlers, and turns them into an sms: link. finish hands that link over and tells the delegate
 * Sent when a program takes it, or Failed after the person copies the message. Cancelled goes
 * straight to the delegate, and without a delegate the controller dismisses itself.
 */
#include "platform/compose/MessageComposeViewController.h"

#include "platform/compose/ComposerForm.h"
#include "platform/compose/HandOver.h"
#include "platform/core/Device.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

MessageComposeViewController::MessageComposeViewController(QObject* parent)
    : ViewController(parent) {}

bool MessageComposeViewController::canSendText() {
    return Device::canSendText();
}

QUrl MessageComposeViewController::smsUrl() const {
    QByteArrayList numbers;
    for (const QString& recipient : m_recipients) {
        // Blank entries are dropped, and "+" stays literal for international numbers, so ["+47
        // 123", " "] gives "sms:+47%20123".
        if (!recipient.trimmed().isEmpty())
            numbers.append(QUrl::toPercentEncoding(recipient.trimmed(), "+"));
    }
    QByteArray link = "sms:" + numbers.join(',');
    // The body is escaped whole, so a "&" or "?" in it stays part of the body. An empty body adds
    // no query at all.
    if (!m_body.isEmpty())
        link += "?body=" + QUrl::toPercentEncoding(m_body);
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

void MessageComposeViewController::finish(MessageComposeResult result) {
    if (result != MessageComposeResult::Sent) {
        tellDelegate(result);
        return;
    }
    // Sent only once a program has taken it. Nothing written is lost otherwise: the person may copy it, or
    // cancel and keep the composer open.
    handOver(
        smsUrl(), this, textMessageCopy(m_recipients, m_body),
        [this] { tellDelegate(MessageComposeResult::Sent); },
        [this] { tellDelegate(MessageComposeResult::Failed); });
}

void MessageComposeViewController::tellDelegate(MessageComposeResult result) {
    if (m_delegate)
        m_delegate->messageComposeViewControllerDidFinishWithResult(this, result);
    else
        dismissViewControllerAnimated(true);
}

QWidget* MessageComposeViewController::loadView() {
    QWidget* view = ViewController::loadView();
    QVBoxLayout* layout = makeComposerForm(
        view, [this] { finish(MessageComposeResult::Cancelled); },
        [this] { finish(MessageComposeResult::Sent); });

    auto* header = new QFormLayout;
    auto* recipients = new QLineEdit(m_recipients.join(QStringLiteral(", ")), view);
    recipients->setObjectName(QStringLiteral("recipientField"));
    recipients->setPlaceholderText(tr("Telefonnummer"));
    // Recipients are split on commas but not trimmed here; smsUrl trims them when it builds the
    // link.
    connect(recipients, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_recipients = text.split(QLatin1Char(','), Qt::SkipEmptyParts); });
    header->addRow(tr("Til:"), recipients);
    layout->addLayout(header);

    auto* body = new QPlainTextEdit(m_body, view);
    // Each change copies the whole field back, so finish works from what the field shows.
    connect(body, &QPlainTextEdit::textChanged, this, [this, body] { m_body = body->toPlainText(); });
    layout->addWidget(body, 1);
    return view;
}
