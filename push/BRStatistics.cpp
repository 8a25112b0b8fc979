#include "push/BRStatistics.h"

#include "platform/core/DebugLog.h"
#include "push/BRHelper.h"
#include "push/BRPendingPushInfo.h"
#include "push/BRPushData.h"
#include "push/PushClock.h"
#include "push/PushObject.h"
#include "storage/BRArrayStorage.h"

namespace {

const QString kPushClassName = QStringLiteral("Push");

void debugLog(const QString& line) {
    if (BRHelper::sharedHelper().debugEnabled())
        DebugLog::write(line);
}

} // namespace

void BRStatistics::handleDirectPushOpensWithDirectPushData(const BRPushData& pushData) {
    if (const std::optional<BRPendingPushInfo> pending =
            BRPendingPushInfo::findPendingInfoWithPushId(pushData.pushId())) {
        pending->remove();
        _handleIncrementForPropertyName(PushOpensDirectCount, pushData.pushId());
    }
    _incrementPendingStatistics();
}

void BRStatistics::handlePushOpens() {
    const QDateTime cutOff = PushClock::now().addSecs(-PendingLimitSeconds);
    const QList<BRPendingPushInfo> pending =
        BRPendingPushInfo::allPendingPushInfos().value_or(QList<BRPendingPushInfo>());
    QStringList recent;
    for (const BRPendingPushInfo& info : pending) {
        if (info.date() > cutOff)
            recent.append(info.pushId());
    }
    BRPendingPushInfo::removePendingPushes(pending);
    for (const QString& pushId : recent)
        _handleIncrementForPropertyName(PushOpensCount, pushId);
    _incrementPendingStatistics();
}

void BRStatistics::_handleIncrementForPropertyName(const QString& propertyName, const QString& pushId) {
    BRArrayStorage::addObject(pushId, propertyName, true);
    _incrementPendingStatistics();
}

void BRStatistics::_incrementPendingStatistics() {
    _incrementNextForPropertyName(PushOpensCount);
    _incrementNextForPropertyName(PushOpensDirectCount);
}

void BRStatistics::_incrementNextForPropertyName(const QString& propertyName) {
    const QVariant first = BRArrayStorage::firstObjectForKey(propertyName);
    if (!first.isValid())
        return;
    BRArrayStorage::removeObject(first, propertyName, true);
    const QString pushId = first.toString();
    // Nothing on the backend stands for a push without an id: the entry only leaves the queue.
    if (pushId.isEmpty()) {
        debugLog(QStringLiteral("Skipped %1 increment without a pushId").arg(propertyName));
        return;
    }
    _incrementCountForPushId(pushId, propertyName);
}

void BRStatistics::_incrementCountForPushId(const QString& pushId, const QString& pushClassName) {
    auto push = std::make_shared<PushObject>(kPushClassName, pushId);
    push->incrementKey(pushClassName);
    debugLog(QStringLiteral("Will increment %1 with pushId:%2").arg(pushClassName, pushId));
    push->saveEventually([push, pushId, pushClassName](bool, const Error&) {
        push->saveInBackground([pushId, pushClassName](bool succeeded, const Error& error) {
            debugLog(QStringLiteral("%1: Increment %2 with pushId:%3")
                         .arg(succeeded && error.domain.isEmpty() ? QStringLiteral("Success")
                                                                  : QStringLiteral("Fail"),
                              pushClassName, pushId));
        });
    });
}
