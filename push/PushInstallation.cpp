/*
 * Keeps this device's push registration in a JSON file and sends it to the backend.
 * currentInstallation builds the object from the file in the current documents directory. The
 * setters change one field and rewrite the whole file at once. saveInBackground posts the full
 * state and lets at most one request run at a time: saves asked for meanwhile are folded into one
 * follow-up request, sent from the running one's reply. The badge reset goes through the outbox
 * instead, so it survives failed requests.
 */
#include "push/PushInstallation.h"

#include "platform/core/DebugLog.h"
#include "platform/core/Paths.h"
#include "push/PushBackend.h"
#include "push/PushOutbox.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace {
const QString kFileName = QStringLiteral("PushInstallation.json");
} // namespace

PushInstallation& PushInstallation::currentInstallation() {
    static std::unique_ptr<PushInstallation> installation;
    const QString path = QDir(Paths::documentsDirectory()).filePath(kFileName);
    // Replacing the object on a directory change deletes the old one, and with it any completions
    // still waiting: the reply of its request finds the QPointer null and only logs.
    if (!installation || installation->m_filePath != path)
        installation.reset(new PushInstallation(path));
    return *installation;
}

PushInstallation::PushInstallation(const QString& filePath)
    : m_filePath(filePath) {
    QFile file(filePath);
    // A missing or unreadable file leaves an empty token and no channels. Unparsable JSON gives an
    // empty object, with the same result.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
    m_deviceToken = stored.value(QStringLiteral("deviceToken")).toString();
    for (const QJsonValue& channel : stored.value(QStringLiteral("channels")).toArray())
        m_channels.append(channel.toString());
}

QString PushInstallation::installationId() const {
    return PushBackend::installationId();
}

void PushInstallation::setDeviceTokenFromData(const QByteArray& token) {
    // Stored as lowercase hex: the bytes 0x0A 0xFF become "0aff".
    m_deviceToken = QString::fromLatin1(token.toHex());
    storeLocally();
}

void PushInstallation::setChannels(const QStringList& channels) {
    m_channels = channels;
    storeLocally();
}

void PushInstallation::storeLocally() const {
    const QJsonObject stored{{QStringLiteral("deviceToken"), m_deviceToken},
                             {QStringLiteral("channels"), QJsonArray::fromStringList(m_channels)}};
    QString error;
    // A failed write only logs; the values in memory stay as they were set.
    if (!Paths::writeOwnerOnlyFile(m_filePath, QJsonDocument(stored).toJson(), &error))
        DebugLog::write(
            QStringLiteral("Push installation cannot be stored in %1: %2").arg(m_filePath, error));
}

void PushInstallation::resetBadgeEventually() {
    PushOutbox::shared().addInstallationChange({{QStringLiteral("badge"), 0}});
}

void PushInstallation::saveInBackground(const Completion& completion) {
    // While a request runs, this save only marks a follow-up and parks its completion in m_next.
    // The follow-up is sent from the running request's reply and carries the state as it is at
    // that moment.
    if (m_sending) {
        m_sendAgain = true;
        if (completion)
            m_next.append(completion);
        return;
    }
    if (completion)
        m_waiting.append(completion);
    send();
}

void PushInstallation::send() {
    // Stays true until the reply arrives, whatever its outcome.
    m_sending = true;
    QJsonObject body{{QStringLiteral("installationId"), installationId()},
                     {QStringLiteral("deviceType"), DeviceType},
                     {QStringLiteral("channels"), QJsonArray::fromStringList(m_channels)}};
    // An empty token is left out of the body rather than sent empty.
    if (!m_deviceToken.isEmpty())
        body.insert(QStringLiteral("deviceToken"), m_deviceToken);
    // The backend matches the installation id, so the same request creates the record or updates it.
    PushBackend::shared().send("POST", QStringLiteral("/installations"), body,
                               [self = QPointer<PushInstallation>(this)](const PushReply& reply) {
                                   if (!reply.succeeded())
                                       DebugLog::write(QStringLiteral("Push installation not saved: %1 (%2)")
                                                           .arg(reply.error.description)
                                                           .arg(reply.error.code));
                                   if (!self)
                                       return;
                                   // Completions are taken out and any follow-up is started before
                                   // one of them runs. So a completion that calls saveInBackground
                                   // joins the new request through m_next instead of re-entering
                                   // this one.
                                   const QList<Completion> done = std::exchange(self->m_waiting, {});
                                   self->m_sending = false;
                                   if (std::exchange(self->m_sendAgain, false)) {
                                       // Those who asked during the previous request become the
                                       // waiters of this one.
                                       self->m_waiting = std::exchange(self->m_next, {});
                                       self->send();
                                   }
                                   for (const Completion& completion : done)
                                       completion(reply.succeeded(), reply.error);
                               });
}
