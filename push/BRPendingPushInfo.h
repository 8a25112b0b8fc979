#pragma once

#include <QDataStream>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

// A received push whose open is not decided yet, kept in the saved list "PendingPushes" until the app
// next becomes active or the push is opened directly. Records are equal when their push ids are.
class BRPendingPushInfo {
public:
    BRPendingPushInfo() = default;
    // A record of the push made now (by the push clock).
    explicit BRPendingPushInfo(const QString& pushId);

    QString pushId() const { return m_pushId; }
    QDateTime date() const { return m_date; }

    // Appends the record to the saved list and writes it at once.
    void save() const;
    // Removes every equal record from the saved list and writes it at once.
    void remove() const;

    // The saved list; nothing when it was never saved.
    static std::optional<QList<BRPendingPushInfo>> allPendingPushInfos();
    static std::optional<BRPendingPushInfo> findPendingInfoWithPushId(const QString& pushId);
    // Removes each record (every equal entry) and writes the list once.
    static void removePendingPushes(const QList<BRPendingPushInfo>& infos);

    bool operator==(const BRPendingPushInfo& other) const { return m_pushId == other.m_pushId; }

    // The archived form: the push id under "pushId", the date under "date".
    friend QDataStream& operator<<(QDataStream& stream, const BRPendingPushInfo& info);
    friend QDataStream& operator>>(QDataStream& stream, BRPendingPushInfo& info);

private:
    QString m_pushId;
    QDateTime m_date;
};

Q_DECLARE_METATYPE(BRPendingPushInfo)
