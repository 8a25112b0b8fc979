#pragma once

#include <QObject>
#include <QProcess>
#include <QTimer>
#include <QUrl>

// Hands one address to the desktop's opener (xdg-open, looked up on PATH) and tells whether something took
// it. The opener gives up on an address nothing handles with a quick non-zero exit; one that handles it exits
// with 0 or keeps running the program it started, so an opener still running after a short while counts as
// a hand-over. Nothing waits on the main thread: the answer comes by signal, once.
class DesktopOpener : public QObject {
    Q_OBJECT
public:
    // Starts the opener for the address. The object lives until the opener has ended.
    static DesktopOpener* open(const QUrl& address);

signals:
    void answered(bool handedOver);

private:
    explicit DesktopOpener(QObject* parent);
    void start(const QUrl& address);
    void answer(bool handedOver);

    QProcess m_process;
    QTimer m_patience;
    bool m_answered = false;
};
