#pragma once

#include "platform/widgets/ViewController.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QUrl>

#include <functional>

enum class SocialService { Facebook, Twitter };
enum class SocialComposeResult { Cancelled, Done };

// The share sheet of a social network. The desktop has no accounts of its own, so sharing goes through the
// network's public web share address: the person edits the prefilled text, and "Del" hands the address to
// the desktop's browser. Twitter's address carries the text; Facebook's takes only a link (the app's
// tell-a-friend link), so for Facebook the text is copied to the clipboard, as the sheet says. "Avbryt"
// shares nothing. Either way the sheet tells its completion handler and goes; only when no browser takes the
// address does it stay, offering to copy it (copying finishes as Cancelled: the app shared nothing).
class SocialComposeViewController : public ViewController {
    Q_OBJECT
public:
    explicit SocialComposeViewController(SocialService service, QObject* parent = nullptr);

    // Whether an account of the network is set up (the device facts of the configuration).
    static bool isAvailableForServiceType(SocialService service);

    SocialService serviceType() const { return m_service; }
    QString text() const { return m_text; }
    bool setInitialText(const QString& text);
    QList<QPixmap> images() const { return m_images; }
    bool addImage(const QPixmap& image);
    void setCompletionHandler(std::function<void(SocialComposeResult)> handler) {
        m_completion = std::move(handler);
    }

    // The web share address for the text as it stands.
    QUrl shareUrl() const;
    // As if the person pressed "Del" (Done) or "Avbryt" (Cancelled).
    void finish(SocialComposeResult result);

protected:
    QWidget* loadView() override;

private:
    void close(SocialComposeResult result);

    SocialService m_service;
    QString m_text;
    QList<QPixmap> m_images;
    std::function<void(SocialComposeResult)> m_completion;
};
