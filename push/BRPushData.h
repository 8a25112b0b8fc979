#pragma once

#include <QString>
#include <QVariantMap>

// The parsed payload of one push notification: its standard part and the id of the backend's "Push"
// object that stands for it (empty when the payload has none).
class BRPushData {
public:
    static BRPushData pushDataWithDictionary(const QVariantMap& payload);

    QVariantMap apsDictionary() const { return m_apsDictionary; }
    QString pushId() const { return m_pushId; }

private:
    QVariantMap m_apsDictionary;
    QString m_pushId;
};
