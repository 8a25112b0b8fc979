/*
 * Keeps a queue of JSON entries in a file and hands only the first to the sender, driven by a
 * single-shot timer set for the moment that entry is due. Construction loads the entries left in
 * the file; add appends and stores; finishFirst removes or postpones the first entry on the
 * sender's result and schedules the next. m_sending stops a second send while one is in flight. A
 * reachability change makes the first entry due at once.
 */
#include "push/Outbox.h"

#include "platform/core/DebugLog.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Paths.h"
#include "platform/core/Reachability.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QUuid>

namespace {

constexpr qint64 kFirstPauseMs = 1000;
constexpr qint64 kLongestPauseMs = 5 * 60 * 1000;
const QString kId = QStringLiteral("id");
const QString kAttempts = QStringLiteral("attempts");
const QString kDue = QStringLiteral("due");

// Worked: attempts 1 gives 1000 ms, 3 gives 4000 ms, 9 gives 256000 ms, 10 doubles to 512000 and
// is capped at 300000; the loop guard also stops doubling for any larger count.
qint64 pauseAfter(int attempts) {
    qint64 pause = kFirstPauseMs;
    for (int i = 1; i < attempts && pause < kLongestPauseMs; ++i)
        pause *= 2;
    return std::min(pause, kLongestPauseMs);
}

} // namespace

Outbox::Outbox(const QString& filePath, const QString& name, Sender sender, Describer describe)
    : m_filePath(filePath)
    , m_name(name)
    , m_sender(std::move(sender))
    , m_describe(std::move(describe)) {
    // Single-shot, so each scheduleNext call starts one wait for whatever entry is first then.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Outbox::sendFirst);
    // The observer is removed again in the destructor, matching the captured this.
    NotificationCenter::defaultCenter().addObserver(
        this, kReachabilityChangedNotification,
        [this](const Notification& n) { connectionChanged(n.object); });
    // Loading comes before scheduling, so entries left from an earlier run go out first.
    load();
    scheduleNext();
}

Outbox::~Outbox() {
    NotificationCenter::defaultCenter().removeObserver(this);
}

QString Outbox::add(const QJsonObject& content, const Completion& completion, const QString& id) {
    // An id already waiting only gets its completion set, replacing an earlier one; content, file
    // and schedule stay as they are.
    if (!id.isEmpty() && contains(id)) {
        if (completion)
            m_completions.insert(id, completion);
        return id;
    }
    Entry entry{id.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : id, content, 0,
                QDateTime::currentDateTimeUtc()};
    m_entries.append(entry);
    if (completion)
        m_completions.insert(entry.id, completion);
    // The entry is written before the send is scheduled; a failed write is only logged and the
    // entry is still sent from memory.
    store();
    scheduleNext();
    return entry.id;
}

bool Outbox::contains(const QString& id) const {
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [&id](const Entry& entry) { return entry.id == id; });
}

void Outbox::load() {
    QFile file(m_filePath);
    // A missing file silently means an empty queue.
    if (!file.open(QIODevice::ReadOnly))
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isArray()) {
        DebugLog::write(QStringLiteral("%1 %2 is unreadable (%3); its entries are lost")
                            .arg(m_name, m_filePath, error.errorString()));
        return;
    }
    for (const QJsonValue& value : document.array()) {
        QJsonObject content = value.toObject();
        // take strips the bookkeeping keys, so content matches what add was given.
        Entry entry{content.take(kId).toString(),
                    {},
                    content.take(kAttempts).toInt(),
                    QDateTime::fromString(content.take(kDue).toString(), Qt::ISODateWithMs)};
        entry.content = content;
        if (entry.id.isEmpty())
            continue;
        m_entries.append(entry);
    }
}

bool Outbox::store() const {
    QJsonArray stored;
    for (const Entry& entry : m_entries) {
        QJsonObject object = entry.content;
        object.insert(kId, entry.id);
        object.insert(kAttempts, entry.attempts);
        object.insert(kDue, entry.due.toString(Qt::ISODateWithMs));
        stored.append(object);
    }
    QString error;
    if (Paths::writeOwnerOnlyFile(m_filePath, QJsonDocument(stored).toJson(), &error))
        return true;
    DebugLog::write(QStringLiteral("%1 cannot be written to %2: %3").arg(m_name, m_filePath, error));
    return false;
}

void Outbox::scheduleNext() {
    // Nothing is scheduled while a send is in flight; finishFirst schedules again.
    if (m_sending || m_entries.isEmpty())
        return;
    const qint64 wait = QDateTime::currentDateTimeUtc().msecsTo(m_entries.first().due);
    // A past due clamps to 0 and fires on the next event loop turn; the cap keeps the value within
    // int.
    m_timer.start(int(std::clamp<qint64>(wait, 0, kLongestPauseMs)));
}

void Outbox::sendFirst() {
    if (m_sending || m_entries.isEmpty())
        return;
    m_sending = true;
    const Entry& first = m_entries.first();
    // QPointer drops a result that arrives after the outbox is destroyed.
    m_sender(first.id, first.content, [self = QPointer<Outbox>(this)](Outcome outcome, const Error& error) {
        if (self)
            self->finishFirst(outcome, error);
    });
}

void Outbox::finishFirst(Outcome outcome, const Error& error) {
    m_sending = false;
    // The failed entry stays first, so later entries wait behind it and order is kept.
    if (outcome == Outcome::Retry) {
        Entry& first = m_entries.first();
        first.attempts += 1;
        const qint64 pause = pauseAfter(first.attempts);
        // Worked: a third failed attempt sets attempts to 3 and due 4 seconds from now.
        first.due = QDateTime::currentDateTimeUtc().addMSecs(pause);
        DebugLog::write(QStringLiteral("%1: %2 not delivered (%3); next attempt in %4 s")
                            .arg(m_name, m_describe(first.content), error.description)
                            .arg(double(pause) / 1000));
        store();
        scheduleNext();
        return;
    }
    // Both Delivered and Refused remove the entry; only Refused is logged.
    const Entry first = m_entries.takeFirst();
    if (outcome == Outcome::Refused)
        DebugLog::write(QStringLiteral("%1: dropped %2: %3 (%4)")
                            .arg(m_name, m_describe(first.content), error.description)
                            .arg(error.code));
    store();
    // Entries loaded from the file have no completion, so none runs for them.
    const Completion completion = m_completions.take(first.id);
    // The next send is scheduled before the completion runs, so the queue moves on whatever the
    // completion does.
    scheduleNext();
    if (completion)
        completion(outcome == Outcome::Delivered, error);
}

// Waiting out the pause after the connection is back would only delay what can now arrive.
void Outbox::connectionChanged(const QVariant& monitor) {
    // Only a Reachability object in the notification counts; anything else is ignored.
    const auto* reachability = qobject_cast<Reachability*>(monitor.value<QObject*>());
    if (!reachability || reachability->currentReachabilityStatus() == Reachability::NotReachable ||
        m_entries.isEmpty() || m_sending)
        return;
    // Only due is reset; attempts stay, so a further failure still gets its long pause.
    m_entries.first().due = QDateTime::currentDateTimeUtc();
    scheduleNext();
}
