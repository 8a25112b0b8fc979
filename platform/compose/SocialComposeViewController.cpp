/*
 * Holds the sheet's service, text and images. Text and images can be set only before the view is
 * built, and after that the text field keeps m_text current. finish turns Done into a web share
 * address and hands it to the browser. Both outcomes end in close, which reports the result to the
 * completion handler and dismisses the sheet.
 */
#include "platform/compose/SocialComposeViewController.h"

#include "platform/compose/ComposerForm.h"
#include "platform/compose/HandOver.h"
#include "platform/core/Configuration.h"
#include "platform/core/StringTable.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

// Maps the service to its name in the configuration's socialAccounts list.
QString accountName(SocialService service) {
    return service == SocialService::Facebook ? QStringLiteral("facebook") : QStringLiteral("twitter");
}

} // namespace

SocialComposeViewController::SocialComposeViewController(SocialService service, QObject* parent)
    : ViewController(parent)
    , m_service(service) {}

bool SocialComposeViewController::isAvailableForServiceType(SocialService service) {
    return Configuration::current().socialAccounts.contains(accountName(service));
}

bool SocialComposeViewController::setInitialText(const QString& text) {
    if (isViewLoaded())
        return false; // as on the phone: only before the sheet is shown
    m_text = text;
    return true;
}

bool SocialComposeViewController::addImage(const QPixmap& image) {
    // Images are fixed once the view is loaded, because loadView draws them only once. A null
    // pixmap is refused.
    if (isViewLoaded() || image.isNull())
        return false;
    m_images.append(image);
    return true;
}

QUrl SocialComposeViewController::shareUrl() const {
    QUrl address;
    QUrlQuery query;
    if (m_service == SocialService::Twitter) {
        address = QUrl(QStringLiteral("https://twitter.com/intent/tweet"));
        // Only Twitter's address carries the text, percent-encoded before it goes into the query.
        query.addQueryItem(QStringLiteral("text"), QString::fromLatin1(QUrl::toPercentEncoding(m_text)));
    } else {
        address = QUrl(QStringLiteral("https://www.facebook.com/sharer/sharer.php"));
        // Facebook's address carries the configured tell-a-friend link instead of the text. That
        // is why finish puts the text on the clipboard.
        query.addQueryItem(QStringLiteral("u"), QString::fromLatin1(QUrl::toPercentEncoding(
                                                    Configuration::current().tellAFriendLink.toString())));
    }
    address.setQuery(query);
    return address;
}

void SocialComposeViewController::finish(SocialComposeResult result) {
    // Cancel reports and dismisses at once, with no hand-over and no clipboard change.
    if (result == SocialComposeResult::Cancelled) {
        close(result);
        return;
    }
    // The text is copied before the hand-over, so it is on the clipboard even when no browser
    // takes the address. Accepting the copy offer then replaces it with the page's address.
    if (m_service == SocialService::Facebook)
        QGuiApplication::clipboard()->setText(m_text);
    // Shared only once the browser has the share page. Without a browser the sheet stays, and the person may
    // copy the page's address and share by other means.
    handOver(
        shareUrl(), this, webPageCopy(shareUrl()), [this] { close(SocialComposeResult::Done); },
        [this] { close(SocialComposeResult::Cancelled); });
}

void SocialComposeViewController::close(SocialComposeResult result) {
    // The handler runs on every close, before the sheet is dismissed.
    if (m_completion)
        m_completion(result);
    dismissViewControllerAnimated(true);
}

QWidget* SocialComposeViewController::loadView() {
    QWidget* view = ViewController::loadView();
    QVBoxLayout* layout = makeComposerForm(
        view, [this] { finish(SocialComposeResult::Cancelled); },
        [this] { finish(SocialComposeResult::Done); }, tr("Del"));

    auto* network = new QLabel(
        m_service == SocialService::Facebook ? QStringLiteral("Facebook") : QStringLiteral("Twitter"), view);
    network->setAlignment(Qt::AlignCenter);
    network->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 17px;"));
    layout->addWidget(network);

    auto* text = new QPlainTextEdit(m_text, view);
    text->setObjectName(QStringLiteral("shareTextField"));
    connect(text, &QPlainTextEdit::textChanged, this, [this, text] { m_text = text->toPlainText(); });
    layout->addWidget(text, 1);
    for (const QPixmap& image : std::as_const(m_images)) {
        auto* picture = new QLabel(view);
        // Scales the image to fit 72 by 72 times the pixel ratio, keeping its shape: a 400 by 200
        // image at ratio 2 becomes 144 by 72.
        picture->setPixmap(image.scaled(QSize(72, 72) * image.devicePixelRatio(), Qt::KeepAspectRatio,
                                        Qt::SmoothTransformation));
        layout->addWidget(picture, 0, Qt::AlignLeft);
    }
    // Only the Facebook sheet shows this note, because only Facebook's text goes through the
    // clipboard.
    if (m_service == SocialService::Facebook) {
        auto* note =
            new QLabel(localizedString(QStringLiteral("socialComposer.facebook.clipboardNote")), view);
        note->setObjectName(QStringLiteral("clipboardNote"));
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    text->setFocus();
    return view;
}
