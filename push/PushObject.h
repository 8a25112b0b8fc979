#pragma once

#include "platform/core/Error.h"

#include <QJsonObject>
#include <QString>

#include <functional>

// A reference to one object of the push backend by class and id, never loaded, with the changes made to it
// since it was last handed over for saving.
class PushObject {
public:
    using Completion = std::function<void(bool succeeded, const Error& error)>;

    PushObject(const QString& className, const QString& objectId);

    QString className() const { return m_className; }
    QString objectId() const { return m_objectId; }
    // Adds the amount to a numeric field on the backend (a field the object lacks starts from 0).
    void incrementKey(const QString& key, double amount = 1);
    QJsonObject changes() const { return m_changes; }

    // Sends the changes (possibly none) now; the completion tells whether the backend took them.
    void saveInBackground(const Completion& completion);
    // Hands the changes to the outbox, which delivers them however long it takes; the completion runs
    // once they are delivered or refused for good, as long as the app runs until then. Changes handed over
    // again under the same id are applied once (see Outbox::add).
    void saveEventually(const Completion& completion, const QString& id = {});

private:
    QString m_className;
    QString m_objectId;
    QJsonObject m_changes;
};
