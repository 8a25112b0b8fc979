/*
 * Wraps a generic Outbox, stored in the documents directory, with the encoding of push changes.
 * Each entry is a JSON object holding a class name, an object id and the changes. sendChange turns
 * an entry into a backend request and maps the reply to delivered, retry or refused. Installation
 * changes use a reserved class name and go out as a POST to the installations path instead of a
 * PUT to an object path. shared() replaces the outbox whenever the documents directory changes.
 */
#include "push/PushOutbox.h"

#include "platform/core/Paths.h"
#include "push/PushBackend.h"
#include "push/PushInstallation.h"

#include <QDir>
#include <QUrl>

#include <memory>

namespace {

const QString kFileName = QStringLiteral("PushOutbox.json");
const QString kClassName = QStringLiteral("className");
const QString kObjectId = QStringLiteral("objectId");
const QString kChanges = QStringLiteral("changes");
const QString kInstallationClass = QStringLiteral("_Installation");

std::unique_ptr<PushOutbox>& sharedOutbox() {
    static std::unique_ptr<PushOutbox> outbox;
    return outbox;
}

void handOver(const QString& id, const QByteArray& method, const QString& path, const QJsonObject& body,
              const Outbox::Result& result) {
    PushBackend::shared().send(
        method, path, body,
        [result](const PushReply& reply) {
            // A duplicate request means the backend already applied this id, so it counts as
            // delivered. Only transient errors are retried; any other failure refuses the entry
            // for good.
            if (reply.succeeded() || reply.isDuplicateRequest())
                result(Outbox::Outcome::Delivered, {});
            else
                result(reply.isTransient() ? Outbox::Outcome::Retry : Outbox::Outcome::Refused, reply.error);
        },
        id);
}

// The backend matches an installation by its id: the same request updates it, or makes it when it is new.
void sendInstallationChange(const QString& id, const QJsonObject& changes, const Outbox::Result& result) {
    QJsonObject body = changes;
    // Inserted after the changes are copied, so these two keys override keys of the same names in
    // the changes.
    body.insert(QStringLiteral("installationId"), PushBackend::installationId());
    body.insert(QStringLiteral("deviceType"), PushInstallation::DeviceType);
    handOver(id, "POST", QStringLiteral("/installations"), body, result);
}

void sendChange(const QString& id, const QJsonObject& change, const Outbox::Result& result) {
    const QString className = change.value(kClassName).toString();
    const QString objectId = change.value(kObjectId).toString();
    if (className == kInstallationClass)
        return sendInstallationChange(id, change.value(kChanges).toObject(), result);
    // An entry lacking a class or object id cannot form a path. It is refused at once, with code
    // 0, and no request is sent.
    if (className.isEmpty() || objectId.isEmpty())
        return result(Outbox::Outcome::Refused,
                      {PushBackend::ErrorDomain, 0, QStringLiteral("No object named")});
    handOver(id, "PUT", PushOutbox::objectPath(className, objectId), change.value(kChanges).toObject(),
             result);
}

QString describeChange(const QJsonObject& change) {
    // Gives the outbox's log text: class "Visit" with id "a1" reads "the change to Visit a1".
    if (change.value(kClassName).toString() == kInstallationClass)
        return QStringLiteral("the change to this installation");
    return QStringLiteral("the change to %1 %2")
        .arg(change.value(kClassName).toString(), change.value(kObjectId).toString());
}

} // namespace

PushOutbox& PushOutbox::shared() {
    const QString path = QDir(Paths::documentsDirectory()).filePath(kFileName);
    std::unique_ptr<PushOutbox>& outbox = sharedOutbox();
    // When the documents directory changes, the outbox is reopened from the new file and the old
    // object is dropped.
    if (!outbox || outbox->m_outbox.filePath() != path)
        outbox.reset(new PushOutbox(path));
    return *outbox;
}

void PushOutbox::resetShared() {
    sharedOutbox().reset();
}

QString PushOutbox::objectPath(const QString& className, const QString& objectId) {
    // Both parts are percent-encoded, so a slash in an id stays inside its segment: class "A B"
    // with id "x/y" gives "/classes/A%20B/x%2Fy".
    return QStringLiteral("/classes/%1/%2")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(className)),
             QString::fromLatin1(QUrl::toPercentEncoding(objectId)));
}

PushOutbox::PushOutbox(const QString& filePath)
    : m_outbox(filePath, QStringLiteral("Push outbox"), sendChange, describeChange) {}

void PushOutbox::add(const QString& className, const QString& objectId, const QJsonObject& changes,
                     const Completion& completion, const QString& id) {
    m_outbox.add({{kClassName, className}, {kObjectId, objectId}, {kChanges, changes}}, completion, id);
}

void PushOutbox::addInstallationChange(const QJsonObject& changes) {
    // No completion is attached, so nothing hears whether the installation change arrived.
    m_outbox.add({{kClassName, kInstallationClass}, {kChanges, changes}}, {});
}
