#include "push/PushOutbox.h"

#include "platform/core/DebugLog.h"
#include "platform/core/Paths.h"
#include "push/PushBackend.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QUuid>

#include <memory>

namespace {

const QString kFileName = QStringLiteral("PushOutbox.json");
constexpr qint64 kFirstPauseMs = 1000;
constexpr qint64 kLongestPauseMs = 5 * 60 * 1000;

std::unique_ptr<PushOutbox>& sharedOutbox() {
    static std::unique_ptr<PushOutbox> outbox;
    return outbox;
}

qint64 pauseAfter(int attempts) {
    qint64 pause = kFirstPauseMs;
    for (int i = 1; i < attempts && pause < kLongestPauseMs; ++i)
        pause *= 2;
    return std::min(pause, kLongestPauseMs);
}

} // namespace

PushOutbox& PushOutbox::shared() {
    const QString path = QDir(Paths::documentsDirectory()).filePath(kFileName);
    std::unique_ptr<PushOutbox>& outbox = sharedOutbox();
    if (!outbox || outbox->m_filePath != path)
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
    : m_filePath(filePath) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &PushOutbox::sendFirst);
    load();
    scheduleNext();
}

PushOutbox::~PushOutbox() = default;

void PushOutbox::add(const QString& className, const QString& objectId, const QJsonObject& changes,
                     const Completion& completion) {
    Entry entry{QUuid::createUuid().toString(QUuid::WithoutBraces),
                className,
                objectId,
                changes,
                0,
                QDateTime::currentDateTimeUtc()};
    m_entries.append(entry);
    if (completion)
        m_completions.insert(entry.id, completion);
    store();
    scheduleNext();
}

void PushOutbox::load() {
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isArray()) {
        DebugLog::write(QStringLiteral("Push outbox %1 is unreadable (%2); its changes are lost")
                            .arg(m_filePath, error.errorString()));
        return;
    }
    for (const QJsonValue& value : document.array()) {
        const QJsonObject stored = value.toObject();
        Entry entry{stored.value(QStringLiteral("id")).toString(),
                    stored.value(QStringLiteral("className")).toString(),
                    stored.value(QStringLiteral("objectId")).toString(),
                    stored.value(QStringLiteral("changes")).toObject(),
                    stored.value(QStringLiteral("attempts")).toInt(),
                    QDateTime::fromString(stored.value(QStringLiteral("due")).toString(), Qt::ISODateWithMs)};
        if (entry.className.isEmpty() || entry.objectId.isEmpty())
            continue;
        m_entries.append(entry);
    }
}

bool PushOutbox::store() const {
    QJsonArray stored;
    for (const Entry& entry : m_entries)
        stored.append(QJsonObject{{QStringLiteral("id"), entry.id},
                                  {QStringLiteral("className"), entry.className},
                                  {QStringLiteral("objectId"), entry.objectId},
                                  {QStringLiteral("changes"), entry.changes},
                                  {QStringLiteral("attempts"), entry.attempts},
                                  {QStringLiteral("due"), entry.due.toString(Qt::ISODateWithMs)}});
    QString error;
    if (Paths::writeOwnerOnlyFile(m_filePath, QJsonDocument(stored).toJson(), &error))
        return true;
    DebugLog::write(QStringLiteral("Push outbox cannot be written to %1: %2").arg(m_filePath, error));
    return false;
}

void PushOutbox::scheduleNext() {
    if (m_sending || m_entries.isEmpty())
        return;
    const qint64 wait = QDateTime::currentDateTimeUtc().msecsTo(m_entries.first().due);
    m_timer.start(int(std::clamp<qint64>(wait, 0, kLongestPauseMs)));
}

void PushOutbox::sendFirst() {
    if (m_sending || m_entries.isEmpty())
        return;
    m_sending = true;
    const Entry& first = m_entries.first();
    PushBackend::shared().send("PUT", objectPath(first.className, first.objectId), first.changes,
                               [self = QPointer<PushOutbox>(this)](const PushReply& reply) {
                                   if (!self)
                                       return;
                                   self->m_sending = false;
                                   if (reply.isTransient()) {
                                       Entry& first = self->m_entries.first();
                                       first.attempts += 1;
                                       const qint64 pause = pauseAfter(first.attempts);
                                       first.due = QDateTime::currentDateTimeUtc().addMSecs(pause);
                                       DebugLog::write(
                                           QStringLiteral("Push outbox: %1 %2 not delivered (%3); "
                                                          "next attempt in %4 s")
                                               .arg(first.className, first.objectId, reply.error.description)
                                               .arg(double(pause) / 1000));
                                       self->store();
                                       self->scheduleNext();
                                       return;
                                   }
                                   self->finishFirst(reply.succeeded(), reply.error);
                               });
}

void PushOutbox::finishFirst(bool succeeded, const Error& error) {
    const Entry first = m_entries.takeFirst();
    if (!succeeded)
        DebugLog::write(QStringLiteral("Push outbox: dropped the change to %1 %2: %3 (%4)")
                            .arg(first.className, first.objectId, error.description)
                            .arg(error.code));
    store();
    const Completion completion = m_completions.take(first.id);
    scheduleNext();
    if (completion)
        completion(succeeded, error);
}
