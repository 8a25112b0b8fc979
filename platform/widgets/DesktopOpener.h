#pragma once

#include <QObject>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

// Hands one address to the desktop and tells whether something took it: through the desktop portal's OpenURI
// where the session offers the portal, otherwise through the desktop's opener (xdg-open, looked up on PATH),
// and through the opener too when the portal refuses the call itself. The portal answers once the desktop
// has started a program or failed to; the opener gives up on an address nothing handles with a quick non-zero
// exit, and one that handles it exits with 0 or keeps running the program it started. Either still busy after
// a short while (the opener running, the portal asking the person which program to use) counts as a
// hand-over. Nothing waits on the main thread: the answer comes by signal, once.
class DesktopOpener : public QObject {
    Q_OBJECT
public:
    // Starts the opener for the address. The object lives until the opener has ended.
    static DesktopOpener* open(const QUrl& address);
    ~DesktopOpener() override;

signals:
    void answered(bool handedOver);

private slots:
    void onPortalResponse(uint response, const QVariantMap& results);

private:
    explicit DesktopOpener(QObject* parent);
    void start(const QUrl& address);
    void startThroughPortal(const QUrl& address);
    void listenForPortalResponse(const QString& requestPath);
    void startOpener(const QUrl& address);
    void answer(bool handedOver);

    QProcess m_process;
    QTimer m_patience;
    bool m_answered = false;
    QString m_requestPath;
};
