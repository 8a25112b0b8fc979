#include "platform/widgets/DesktopOpener.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace {
// Long enough for xdg-open to find out that no program handles a scheme, short enough that a person
// waiting on a button does not wonder.
constexpr int patienceMs = 2000;
} // namespace

DesktopOpener::DesktopOpener(QObject* parent)
    : QObject(parent) {
    m_patience.setSingleShot(true);
    m_patience.setInterval(patienceMs);
    connect(&m_patience, &QTimer::timeout, this, [this] { answer(true); });
    connect(&m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        answer(status == QProcess::NormalExit && exitCode == 0);
        deleteLater();
    });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        answer(false);
        deleteLater();
    });
}

DesktopOpener* DesktopOpener::open(const QUrl& address) {
    // The application owns it: an opener still running when the app quits is ended with it.
    auto* opener = new DesktopOpener(QCoreApplication::instance());
    opener->start(address);
    return opener;
}

void DesktopOpener::start(const QUrl& address) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
        // Told after the caller has connected, as every other answer.
        QTimer::singleShot(0, this, [this] {
            answer(false);
            deleteLater();
        });
        return;
    }
    // What the opener says (why nothing handles the address) goes where the app's own messages go.
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.start(program, {QString::fromUtf8(address.toEncoded())});
    m_patience.start();
}

void DesktopOpener::answer(bool handedOver) {
    m_patience.stop();
    if (std::exchange(m_answered, true))
        return;
    emit answered(handedOver);
}
