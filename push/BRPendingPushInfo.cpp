/*
 * Keeps the records of pushes whose open is not decided yet in the saved array "PendingPushes",
 * each stored as a QVariant of the registered BRPendingPushInfo type and streamed as a map with
 * "pushId" and "date". Every entry point registers that type before touching the list. save and
 * remove write the list at once, while removePendingPushes removes all its records first and
 * writes once at the end. Lookups read the whole list back and drop elements that do not convert.
 */
#include "push/BRPendingPushInfo.h"

#include "platform/core/DebugLog.h"
#include "push/BRHelper.h"
#include "push/PushClock.h"
#include "storage/BRArrayStorage.h"

#include <QVariantMap>

namespace {

const QString kListName = QStringLiteral("PendingPushes");

// The list holds records as QVariants: their type must be known before the first one is read back.
void registerType() {
    // A function-local static, so the registration runs once, on the first call of any entry
    // point.
    static const int registered = qRegisterMetaType<BRPendingPushInfo>();
    Q_UNUSED(registered);
}

// Shared by remove and removePendingPushes so both log each removed record the same way.
void logRemoved(const BRPendingPushInfo& info) {
    if (BRHelper::sharedHelper().debugEnabled())
        DebugLog::write(QStringLiteral("Removed PendingPush object with pushId: %1").arg(info.pushId()));
}

} // namespace

BRPendingPushInfo::BRPendingPushInfo(const QString& pushId)
    : m_pushId(pushId)
    , m_date(PushClock::now()) {}

void BRPendingPushInfo::save() const {
    registerType();
    BRArrayStorage::addObject(QVariant::fromValue(*this), kListName, true);
    if (BRHelper::sharedHelper().debugEnabled())
        DebugLog::write(QStringLiteral("Added PendingPush object with pushId: %1").arg(m_pushId));
}

void BRPendingPushInfo::remove() const {
    registerType();
    // Equality compares only push ids, so every record of that push goes, whatever its date.
    BRArrayStorage::removeObject(QVariant::fromValue(*this), kListName, true);
    logRemoved(*this);
}

std::optional<QList<BRPendingPushInfo>> BRPendingPushInfo::allPendingPushInfos() {
    registerType();
    const std::optional<QVariantList> stored = BRArrayStorage::arrayForKey(kListName);
    // Never saved gives nullopt, which callers can tell apart from a saved but empty list.
    if (!stored)
        return std::nullopt;
    QList<BRPendingPushInfo> infos;
    for (const QVariant& element : *stored) {
        // Elements that cannot convert are skipped without a log line.
        if (element.canConvert<BRPendingPushInfo>())
            infos.append(element.value<BRPendingPushInfo>());
    }
    return infos;
}

std::optional<BRPendingPushInfo> BRPendingPushInfo::findPendingInfoWithPushId(const QString& pushId) {
    // A list never saved counts as empty; the first record with that id in list order is returned.
    for (const BRPendingPushInfo& info : allPendingPushInfos().value_or(QList<BRPendingPushInfo>())) {
        if (info.pushId() == pushId)
            return info;
    }
    return std::nullopt;
}

void BRPendingPushInfo::removePendingPushes(const QList<BRPendingPushInfo>& infos) {
    registerType();
    for (const BRPendingPushInfo& info : infos) {
        // The false defers writing; the synchronize call below writes once for the whole batch.
        BRArrayStorage::removeObject(QVariant::fromValue(info), kListName, false);
        logRemoved(info);
    }
    BRArrayStorage::synchronize();
}

QDataStream& operator<<(QDataStream& stream, const BRPendingPushInfo& info) {
    return stream << QVariantMap{{QStringLiteral("pushId"), info.m_pushId},
                                 {QStringLiteral("date"), info.m_date}};
}

QDataStream& operator>>(QDataStream& stream, BRPendingPushInfo& info) {
    QVariantMap archived;
    stream >> archived;
    // A missing key leaves an empty id or an invalid date.
    info.m_pushId = archived.value(QStringLiteral("pushId")).toString();
    info.m_date = archived.value(QStringLiteral("date")).toDateTime();
    return stream;
}
