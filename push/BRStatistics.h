#pragma once

#include <QString>

class BRPushData;

// Counts on the push backend how often a push led to the app being opened: "pushOpensDirectCount" when
// the person opened the push itself, "pushOpensCount" when the app became active within 15 minutes of a
// push received in the background. Each counted open goes straight to the push client's outbox, which
// delivers it however long it takes, before its pending record is removed; its id is derived from that
// record, so an open handed over again after a crash is still counted once. The saved lists named like the
// fields only hold increments an earlier version of the app left there; each pass hands one of each over.
class BRStatistics {
public:
    BRStatistics() = delete;

    static inline const QString PushOpensCount = QStringLiteral("pushOpensCount");
    static inline const QString PushOpensDirectCount = QStringLiteral("pushOpensDirectCount");
    static constexpr int PendingLimitSeconds = 900;

    // Counts a direct open when the push has a pending record.
    static void handleDirectPushOpensWithDirectPushData(const BRPushData& pushData);
    // Counts the pending records younger than the limit and empties the pending list.
    static void handlePushOpens();

    static void _handleIncrementForPropertyName(const QString& propertyName, const QString& pushId);
    static void _incrementPendingStatistics();
    static void _incrementNextForPropertyName(const QString& propertyName);
    // The second argument carries the field's name.
    static void _incrementCountForPushId(const QString& pushId, const QString& pushClassName);

private:
    static void countOpen(const QString& pushId, const QString& propertyName, const QString& openId);
};
