#include "push/BRStatistics.h"

#include "platform/core/DebugLog.h"
#include "push/BRHelper.h"
#include "push/BRPendingPushInfo.h"
#include "push/BRPushData.h"
#include "push/PushBackend.h"
#include "push/PushClock.h"
#include "push/PushObject.h"
#include "storage/BRArrayStorage.h"

#include <QHash>
#include <QUuid>

namespace {

const QString kPushClassName = QStringLiteral("Push");

void debugLog(const QString& line) {
    if (BRHelper::sharedHelper().debugEnabled())
        DebugLog::write(line);
}

// Records of one push saved in the same millisecond differ only by their place among each other.
QString recordKey(const BRPendingPushInfo& record) {
    return QStringLiteral("%1|%2").arg(record.pushId()).arg(record.date().toMSecsSinceEpoch());
}

// Derived, not drawn: a record counted again after a crash yields the same id, and the outbox and the
// backend each take an id once. The installation id keeps two devices' opens of one push apart.
QString openId(const BRPendingPushInfo& record, int occurrence) {
    static const QUuid space(QStringLiteral("6f1d2a9e-3c4b-4e58-9a51-0c7e2b9d4f10"));
    return QUuid::createUuidV5(space, QStringLiteral("%1|%2|%3")
                                          .arg(PushBackend::installationId(), recordKey(record))
                                          .arg(occurrence))
        .toString(QUuid::WithoutBraces);
}

} // namespace

void BRStatistics::handleDirectPushOpensWithDirectPushData(const BRPushData& pushData) {
    if (const std::optional<BRPendingPushInfo> pending =
            BRPendingPushInfo::findPendingInfoWithPushId(pushData.pushId())) {
        countOpen(pushData.pushId(), PushOpensDirectCount, openId(*pending, 0));
        pending->remove();
    }
    _incrementPendingStatistics();
}

void BRStatistics::handlePushOpens() {
    const QDateTime cutOff = PushClock::now().addSecs(-PendingLimitSeconds);
    const QList<BRPendingPushInfo> pending =
        BRPendingPushInfo::allPendingPushInfos().value_or(QList<BRPendingPushInfo>());
    QHash<QString, int> occurrences;
    for (const BRPendingPushInfo& info : pending) {
        const int occurrence = occurrences[recordKey(info)]++;
        if (info.date() > cutOff)
            countOpen(info.pushId(), PushOpensCount, openId(info, occurrence));
    }
    BRPendingPushInfo::removePendingPushes(pending);
    _incrementPendingStatistics();
}

void BRStatistics::_handleIncrementForPropertyName(const QString& propertyName, const QString& pushId) {
    _incrementCountForPushId(pushId, propertyName);
    _incrementPendingStatistics();
}

void BRStatistics::_incrementPendingStatistics() {
    _incrementNextForPropertyName(PushOpensCount);
    _incrementNextForPropertyName(PushOpensDirectCount);
}

// The outbox first, then the list: a crash in between counts the open again rather than losing it.
void BRStatistics::_incrementNextForPropertyName(const QString& propertyName) {
    const QVariant first = BRArrayStorage::firstObjectForKey(propertyName);
    if (!first.isValid())
        return;
    _incrementCountForPushId(first.toString(), propertyName);
    BRArrayStorage::removeObject(first, propertyName, true);
}

void BRStatistics::_incrementCountForPushId(const QString& pushId, const QString& pushClassName) {
    countOpen(pushId, pushClassName, QUuid::createUuid().toString(QUuid::WithoutBraces));
}

void BRStatistics::countOpen(const QString& pushId, const QString& propertyName, const QString& openId) {
    // Nothing on the backend stands for a push without an id.
    if (pushId.isEmpty()) {
        debugLog(QStringLiteral("Skipped %1 increment without a pushId").arg(propertyName));
        return;
    }
    auto push = std::make_shared<PushObject>(kPushClassName, pushId);
    push->incrementKey(propertyName);
    debugLog(QStringLiteral("Will increment %1 with pushId:%2").arg(propertyName, pushId));
    push->saveEventually(
        [push, pushId, propertyName](bool, const Error&) {
            push->saveInBackground([pushId, propertyName](bool succeeded, const Error& error) {
                debugLog(QStringLiteral("%1: Increment %2 with pushId:%3")
                             .arg(succeeded && error.domain.isEmpty() ? QStringLiteral("Success")
                                                                      : QStringLiteral("Fail"),
                                  propertyName, pushId));
            });
        },
        openId);
}
