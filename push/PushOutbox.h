#pragma once

#include "push/Outbox.h"

#include <QJsonObject>
#include <QString>

// Changes to backend objects that must arrive however long it takes (see Outbox); one the backend refuses
// for good (the object does not exist) is dropped with a log line. Each change goes out with its entry's id
// as request id, so the backend applies it once however many of its answers are lost.
class PushOutbox {
public:
    using Completion = Outbox::Completion;

    // The outbox of the current documents directory, opened (and its waiting changes sent) on first use.
    static PushOutbox& shared();
    // Forgets the shared outbox without sending anything more, as when the app quits; the next shared()
    // opens the file again.
    static void resetShared();

    static QString objectPath(const QString& className, const QString& objectId);

    // id: see Outbox::add.
    void add(const QString& className, const QString& objectId, const QJsonObject& changes,
             const Completion& completion, const QString& id = {});
    // Changes to this device's installation, which needs no object id.
    void addInstallationChange(const QJsonObject& changes);
    int count() const { return m_outbox.count(); }

private:
    explicit PushOutbox(const QString& filePath);

    Outbox m_outbox;
};
