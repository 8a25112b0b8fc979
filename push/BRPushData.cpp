/*
 * Takes the "aps" map and the "pushObjectId" string from a payload; missing keys leave them empty.
 */
#include "push/BRPushData.h"

BRPushData BRPushData::pushDataWithDictionary(const QVariantMap& payload) {
    BRPushData data;
    data.m_apsDictionary = payload.value(QStringLiteral("aps")).toMap();
    data.m_pushId = payload.value(QStringLiteral("pushObjectId")).toString();
    return data;
}
