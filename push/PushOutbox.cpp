#include "push/PushOutbox.h"

#include "platform/core/Paths.h"
#include "push/PushBackend.h"

#include <QDir>
#include <QUrl>

#include <memory>

namespace {

const QString kFileName = QStringLiteral("PushOutbox.json");
const QString kClassName = QStringLiteral("className");
const QString kObjectId = QStringLiteral("objectId");
const QString kChanges = QStringLiteral("changes");

std::unique_ptr<PushOutbox>& sharedOutbox() {
    static std::unique_ptr<PushOutbox> outbox;
    return outbox;
}

void sendChange(const QString&, const QJsonObject& change, const Outbox::Result& result) {
    const QString className = change.value(kClassName).toString();
    const QString objectId = change.value(kObjectId).toString();
    if (className.isEmpty() || objectId.isEmpty())
        return result(Outbox::Outcome::Refused,
                      {PushBackend::ErrorDomain, 0, QStringLiteral("No object named")});
    PushBackend::shared().send(
        "PUT", PushOutbox::objectPath(className, objectId), change.value(kChanges).toObject(),
        [result](const PushReply& reply) {
            if (reply.succeeded())
                result(Outbox::Outcome::Delivered, reply.error);
            else
                result(reply.isTransient() ? Outbox::Outcome::Retry : Outbox::Outcome::Refused, reply.error);
        });
}

QString describeChange(const QJsonObject& change) {
    return QStringLiteral("the change to %1 %2")
        .arg(change.value(kClassName).toString(), change.value(kObjectId).toString());
}

} // namespace

PushOutbox& PushOutbox::shared() {
    const QString path = QDir(Paths::documentsDirectory()).filePath(kFileName);
    std::unique_ptr<PushOutbox>& outbox = sharedOutbox();
    if (!outbox || outbox->m_outbox.filePath() != path)
        outbox.reset(new PushOutbox(path));
    return *outbox;
}

void PushOutbox::resetShared() {
    sharedOutbox().reset();
}

QString PushOutbox::objectPath(const QString& className, const QString& objectId) {
    return QStringLiteral("/classes/%1/%2")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(className)),
             QString::fromLatin1(QUrl::toPercentEncoding(objectId)));
}

PushOutbox::PushOutbox(const QString& filePath)
    : m_outbox(filePath, QStringLiteral("Push outbox"), sendChange, describeChange) {}

void PushOutbox::add(const QString& className, const QString& objectId, const QJsonObject& changes,
                     const Completion& completion) {
    m_outbox.add({{kClassName, className}, {kObjectId, objectId}, {kChanges, changes}}, completion);
}
