/*
 * Keeps the mail's recipients, subject and body in fields that both the setters and the form's
 * edit handlers write, and builds the mailto: link and the plain copy from them. "Send" goes
 * through finish, which hands the link over and tells the delegate Sent only when a program takes
 * it, or Failed once the person copies the mail instead. Every other result goes straight to the
 * delegate, and without a delegate the controller dismisses itself.
 */
#include "platform/compose/MailComposeViewController.h"

#include "platform/compose/ComposerForm.h"
#include "platform/compose/HandOver.h"
#include "platform/core/Device.h"
#include "platform/core/StringTable.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Renders the HTML body through QTextDocument to get its plain text, which both the link and the
// copy use.
QString plainTextOf(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    // Line breaks come back as line separators, and a mail wants plain line breaks.
    return document.toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n'));
}

QByteArray encoded(const QString& text, const QByteArray& keep = {}) {
    return QUrl::toPercentEncoding(text, keep);
}

} // namespace

MailComposeViewController::MailComposeViewController(QObject* parent)
    : ViewController(parent) {}

bool MailComposeViewController::canSendMail() {
    return Device::canSendMail();
}

void MailComposeViewController::setMessageBody(const QString& body, bool isHTML) {
    m_body = body;
    m_isHTML = isHTML;
}

QUrl MailComposeViewController::mailtoUrl() const {
    QByteArrayList recipients;
    for (const QString& recipient : m_recipients)
        recipients.append(encoded(recipient, "@"));
    QByteArray link = "mailto:" + recipients.join(',');
    QByteArrayList fields;
    // Escaping everything keeps a "&" or "=" in the subject from starting a new field: "Hi & bye"
    // becomes "Hi%20%26%20bye".
    if (!m_subject.isEmpty())
        fields.append("subject=" + encoded(m_subject));
    const QString body = m_isHTML ? plainTextOf(m_body) : m_body;
    if (!body.isEmpty())
        fields.append("body=" + encoded(body));
    if (!fields.isEmpty())
        link += '?' + fields.join('&');
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

QString MailComposeViewController::plainMail() const {
    const QString body = m_isHTML ? plainTextOf(m_body) : m_body;
    // As in mailtoUrl, an HTML body is rendered down to plain text. Recipients are joined with ",
    // " so the copy reads as one line.
    return tr("Til: %1\nEmne: %2\n\n%3").arg(m_recipients.join(QStringLiteral(", ")), m_subject, body);
}

void MailComposeViewController::finish(MailComposeResult result) {
    // Cancelled, Saved and Failed reach the delegate at once; only Sent waits for the hand-over.
    // When the person copies the mail instead, the delegate hears Failed, because nothing was
    // sent.
    if (result != MailComposeResult::Sent) {
        tellDelegate(result);
        return;
    }
    // Sent only once a program has taken it. Nothing written is lost otherwise: the person may copy it, or
    // cancel and keep the composer open.
    handOver(
        mailtoUrl(), this,
        {localizedString(QStringLiteral("composer.mail.missing.title")),
         localizedString(QStringLiteral("composer.mail.missing.message")),
         localizedString(QStringLiteral("composer.mail.copy")), plainMail()},
        [this] { tellDelegate(MailComposeResult::Sent); },
        [this] { tellDelegate(MailComposeResult::Failed); });
}

void MailComposeViewController::tellDelegate(MailComposeResult result) {
    // With no delegate set, the controller dismisses itself instead of reporting the result.
    if (m_delegate)
        m_delegate->mailComposeControllerDidFinishWithResult(this, result);
    else
        dismissViewControllerAnimated(true);
}

// This and the next two overrides let the composer turn to any orientation the device is held in.
bool MailComposeViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation) const {
    return true;
}

bool MailComposeViewController::shouldAutorotate() const {
    return true;
}

unsigned MailComposeViewController::supportedInterfaceOrientations() const {
    return InterfaceOrientationMaskAll;
}

QWidget* MailComposeViewController::loadView() {
    QWidget* view = ViewController::loadView();
    // makeComposerForm builds the form with its cancel and send actions wired to finish. The
    // layout it returns takes the fields added below.
    QVBoxLayout* layout = makeComposerForm(
        view, [this] { finish(MailComposeResult::Cancelled); }, [this] { finish(MailComposeResult::Sent); });

    auto* header = new QFormLayout;
    auto* recipients = new QLineEdit(m_recipients.join(QStringLiteral(", ")), view);
    recipients->setObjectName(QStringLiteral("recipientField"));
    recipients->setPlaceholderText(tr("E-postadresse"));
    connect(recipients, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_recipients.clear();
        for (const QString& recipient : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
            m_recipients.append(recipient.trimmed());
    });
    auto* subject = new QLineEdit(m_subject, view);
    subject->setObjectName(QStringLiteral("subjectField"));
    subject->setCursorPosition(0); // a long subject shows its beginning
    connect(subject, &QLineEdit::textChanged, this, [this](const QString& text) { m_subject = text; });
    header->addRow(tr("Til:"), recipients);
    header->addRow(tr("Emne:"), subject);
    layout->addLayout(header);

    auto* body = new QTextEdit(view);
    body->setObjectName(QStringLiteral("bodyField"));
    // Filling the field before textChanged is connected keeps this initial load from turning an
    // HTML body into plain text.
    if (m_isHTML)
        body->setHtml(m_body);
    else
        body->setPlainText(m_body);
    // What the person writes is what goes: the edited text as plain text.
    connect(body, &QTextEdit::textChanged, this, [this, body] {
        // Any edit replaces the body with the field's plain text and clears m_isHTML, so mailtoUrl
        // and plainMail stop rendering it as HTML.
        m_body = body->toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n'));
        m_isHTML = false;
    });
    layout->addWidget(body, 1);
    return view;
}
