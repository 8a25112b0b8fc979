#pragma once

#include <QString>

class BRPushData;

// Counts on the push backend how often a push led to the app being opened: "pushOpensDirectCount" when
// the person opened the push itself, "pushOpensCount" when the app became active within 15 minutes of a
// push received in the background. Increments wait in saved lists named like the fields until they are
// handed to the push client, which delivers them however long it takes.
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
};
