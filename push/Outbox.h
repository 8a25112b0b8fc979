#pragma once

#include "platform/core/Error.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// Requests that must arrive however long it takes. Each is written to an owner-only file before it is
// sent; they go out one at a time in their order; one the receiver cannot take now is retried after a
// pause that doubles with each attempt (up to five minutes), at once when the connection comes back, and
// also after a restart of the app; one the receiver refuses for good is dropped with a log line.
class Outbox : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Delivered, Retry, Refused };
    using Result = std::function<void(Outcome outcome, const Error& error)>;
    // Hands one entry to its receiver; result runs once, on the main thread. The id stays the same across
    // attempts and restarts, so a receiver can tell a retry from a new entry.
    using Sender = std::function<void(const QString& id, const QJsonObject& content, const Result& result)>;
    // How log lines name an entry ("the change to Push abc").
    using Describer = std::function<QString(const QJsonObject& content)>;
    using Completion = std::function<void(bool delivered, const Error& error)>;

    // name begins the log lines; the entries left in the file are sent first.
    Outbox(const QString& filePath, const QString& name, Sender sender, Describer describe);
    ~Outbox() override;

    // The content's keys "id", "attempts" and "due" are the outbox's own. Returns the entry's id: the
    // one given, or a new one. An entry whose id is already waiting is not added again, so a caller that
    // derives the id from its own record can hand it over again after a crash without doubling it.
    QString add(const QJsonObject& content, const Completion& completion, const QString& id = {});
    int count() const { return int(m_entries.size()); }
    bool contains(const QString& id) const;
    QString filePath() const { return m_filePath; }

private:
    struct Entry {
        QString id;
        QJsonObject content;
        int attempts = 0;
        QDateTime due;
    };

    void load();
    bool store() const;
    void scheduleNext();
    void sendFirst();
    void finishFirst(Outcome outcome, const Error& error);
    void connectionChanged(const QVariant& monitor);

    QString m_filePath;
    QString m_name;
    Sender m_sender;
    Describer m_describe;
    QList<Entry> m_entries;
    QHash<QString, Completion> m_completions; // by entry id; only for entries added in this run
    QTimer m_timer;
    bool m_sending = false;
};
