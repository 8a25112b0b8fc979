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

// Changes to backend objects that must arrive however long it takes. Each change is written to disk before
// it is sent; the changes go out one at a time in their order; one the backend cannot take now is retried
// after a pause that doubles with each attempt (up to five minutes), also after a restart of the app; one
// the backend refuses for good (the object does not exist) is dropped with a log line.
class PushOutbox : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(bool succeeded, const Error& error)>;

    // The outbox of the current documents directory, opened (and its waiting changes sent) on first use.
    static PushOutbox& shared();
    // Forgets the shared outbox without sending anything more, as when the app quits; the next shared()
    // opens the file again.
    static void resetShared();

    static QString objectPath(const QString& className, const QString& objectId);

    void add(const QString& className, const QString& objectId, const QJsonObject& changes,
             const Completion& completion);
    int count() const { return int(m_entries.size()); }

    ~PushOutbox() override;

private:
    struct Entry {
        QString id;
        QString className;
        QString objectId;
        QJsonObject changes;
        int attempts = 0;
        QDateTime due;
    };

    explicit PushOutbox(const QString& filePath);
    void load();
    bool store() const;
    void scheduleNext();
    void sendFirst();
    void finishFirst(bool succeeded, const Error& error);

    QString m_filePath;
    QList<Entry> m_entries;
    QHash<QString, Completion> m_completions; // by entry id; only for changes added in this run
    QTimer m_timer;
    bool m_sending = false;
};
