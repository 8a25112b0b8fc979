/*
 * Collects changes to one backend object and hands them off for saving. They go either straight to
 * the backend as a PUT to the object's path, or to the outbox for delivery that outlasts failures.
 * Either way the collected changes are cleared when handed over.
 */
#include "push/PushObject.h"

#include "push/PushBackend.h"
#include "push/PushOutbox.h"

PushObject::PushObject(const QString& className, const QString& objectId)
    : m_className(className)
    , m_objectId(objectId) {}

void PushObject::incrementKey(const QString& key, double amount) {
    // Increments of the same key merge: 2 and then 3 give one Increment of 5.
    const QJsonObject previous = m_changes.value(key).toObject();
    const double total = previous.value(QStringLiteral("amount")).toDouble() + amount;
    m_changes.insert(key, QJsonObject{{QStringLiteral("__op"), QStringLiteral("Increment")},
                                      {QStringLiteral("amount"), total}});
}

void PushObject::saveInBackground(const Completion& completion) {
    PushBackend::shared().send("PUT", PushOutbox::objectPath(m_className, m_objectId),
                               std::exchange(m_changes, {}), [completion](const PushReply& reply) {
                                   if (completion)
                                       completion(reply.succeeded(), reply.error);
                               });
}

void PushObject::saveEventually(const Completion& completion, const QString& id) {
    PushOutbox::shared().add(m_className, m_objectId, std::exchange(m_changes, {}), completion, id);
}
