/*
 * Registrations are kept in order in one list, each with a shared active flag, plus one
 * destroyed-signal connection per observer. forget() clears the flag and drops matching
 * registrations. postNotification() delivers from a copy but checks each flag first, so a removal
 * made during delivery takes effect at once.
 */
#include "platform/core/NotificationCenter.h"

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject* observer, const QString& name, Handler handler) {
    m_registrations.append({observer, name, std::move(handler), std::make_shared<bool>(true)});
    // There is one connection per observer, however many names it observes, so a destroyed
    // observer is forgotten for every name.
    if (!m_destroyWatch.contains(observer)) {
        m_destroyWatch.insert(observer, connect(observer, &QObject::destroyed, this,
                                                [this, observer] { forget(observer, nullptr); }));
    }
}

void NotificationCenter::removeObserver(QObject* observer) {
    forget(observer, nullptr);
}

void NotificationCenter::removeObserver(QObject* observer, const QString& name) {
    forget(observer, &name);
}

void NotificationCenter::forget(QObject* observer, const QString* name) {
    bool remaining = false;
    for (auto it = m_registrations.begin(); it != m_registrations.end();) {
        if (it->observer == observer && (!name || it->name == *name)) {
            *it->active = false;
            it = m_registrations.erase(it);
        } else {
            // This records whether the observer still observes other names. For example, removing
            // "A" from an observer of "A" and "B" keeps its destroyed connection.
            remaining = remaining || it->observer == observer;
            ++it;
        }
    }
    if (!remaining)
        disconnect(m_destroyWatch.take(observer));
}

void NotificationCenter::postNotification(const QString& name, const QVariant& object,
                                          const QVariantMap& userInfo) {
    const Notification notification{name, object, userInfo};
    // A snapshot, so that handlers may add or remove observers while we deliver.
    QList<Registration> receivers;
    for (const Registration& registration : std::as_const(m_registrations)) {
        if (registration.name == name)
            receivers.append(registration);
    }
    for (const Registration& registration : std::as_const(receivers)) {
        if (*registration.active)
            registration.handler(notification);
    }
}
