/*
 * Maps each of the four stored entities to its table: the table name, the column names after the
 * row id, a write that binds an entity's values and a read that rebuilds it from a selected row.
 * For each entity, write, read and columns() must walk the same columns in the same order, because
 * placeholders and result columns are matched by position only. ColumnWriter and ColumnReader keep
 * the running position, so each field simply takes the next slot.
 */
#include "storage/DatabaseRows.h"

namespace {

// Reads the columns of one selected row in order, starting after the row id.
class ColumnReader {
public:
    explicit ColumnReader(const SqliteStatement& row)
        : m_row(row) {}

    qint64 rowId() const { return m_row.integer(0); }
    qint64 integer() { return m_row.integer(m_column++); }
    double real() { return m_row.real(m_column++); }
    bool boolean() { return m_row.boolean(m_column++); }
    QString text() { return m_row.text(m_column++); }
    QDateTime date() { return m_row.date(m_column++); }

private:
    const SqliteStatement& m_row;
    // Starts at 1 because column 0 of every selected row holds the row id, which rowId() reads.
    int m_column = 1;
};

// Binds the columns of one row in order, starting at the first placeholder. Absent text and dates are
// stored as SQL NULL so that they read back as absent, not as empty.
class ColumnWriter {
public:
    explicit ColumnWriter(SqliteStatement& row)
        : m_row(row) {}

    void integer(qint64 value) { m_row.bindInteger(m_position++, value); }
    void real(double value) { m_row.bindReal(m_position++, value); }
    void text(const QString& text) { m_row.bindText(m_position++, text); }
    // A valid date is stored as milliseconds since the epoch through integer(), which also
    // advances the position; an invalid one binds NULL and reads back as an invalid date.
    void date(const QDateTime& date) {
        if (date.isValid())
            integer(date.toMSecsSinceEpoch());
        else
            m_row.bindNull(m_position++);
    }
    // The position after the last bound one: after the twelve Store columns, for instance, it is
    // 13.
    int next() const { return m_position; }

private:
    SqliteStatement& m_row;
    int m_position = 1;
};

} // namespace

QString DatabaseRow<BadgesData>::table() {
    return QStringLiteral("badges_data");
}

QStringList DatabaseRow<BadgesData>::columns() {
    return {"couponId", "typeId", "isNew"};
}

int DatabaseRow<BadgesData>::write(SqliteStatement& row, const BadgesData& badge) {
    ColumnWriter column(row);
    column.integer(badge.couponId);
    column.integer(badge.typeId);
    // The flag is stored as 1 or 0 and read back by boolean(), where any nonzero value is true.
    column.integer(badge.isNew);
    return column.next();
}

// The reads mirror write() field for field; reading one column out of turn would shift every later
// value by one.
BadgesData DatabaseRow<BadgesData>::read(const SqliteStatement& row) {
    ColumnReader column(row);
    BadgesData badge;
    badge.rowId = column.rowId();
    badge.couponId = column.integer();
    badge.typeId = column.integer();
    badge.isNew = column.boolean();
    return badge;
}

QString DatabaseRow<Store>::table() {
    return QStringLiteral("store");
}

QStringList DatabaseRow<Store>::columns() {
    return {"storeID",        "title",      "addressTitle",     "telephone",
            "wash",           "latitude",   "longitude",        "avRating",
            "av2MonthRating", "totRatings", "tot2MonthRatings", "isRatable"};
}

int DatabaseRow<Store>::write(SqliteStatement& row, const Store& store) {
    ColumnWriter column(row);
    column.integer(store.storeID);
    // A null title binds NULL and reads back null, while an empty one reads back empty, which
    // keeps Store's equality true across a save and a read.
    column.text(store.title);
    column.text(store.addressTitle);
    column.text(store.telephone);
    column.integer(store.wash);
    column.real(store.latitude);
    column.real(store.longitude);
    column.real(store.avRating);
    column.real(store.av2MonthRating);
    column.integer(store.totRatings);
    column.integer(store.tot2MonthRatings);
    column.integer(store.isRatable);
    return column.next();
}

Store DatabaseRow<Store>::read(const SqliteStatement& row) {
    ColumnReader column(row);
    Store store;
    store.rowId = column.rowId();
    store.storeID = column.integer();
    store.title = column.text();
    store.addressTitle = column.text();
    store.telephone = column.text();
    store.wash = column.boolean();
    store.latitude = column.real();
    store.longitude = column.real();
    store.avRating = column.real();
    store.av2MonthRating = column.real();
    store.totRatings = column.integer();
    store.tot2MonthRatings = column.integer();
    store.isRatable = column.boolean();
    return store;
}

QString DatabaseRow<StoreStats>::table() {
    return QStringLiteral("store_stats");
}

QStringList DatabaseRow<StoreStats>::columns() {
    return {"storeID", "weekNumber", "avgRating", "count"};
}

int DatabaseRow<StoreStats>::write(SqliteStatement& row, const StoreStats& stats) {
    ColumnWriter column(row);
    column.integer(stats.storeID);
    column.integer(stats.weekNumber);
    column.real(stats.avgRating);
    column.integer(stats.count);
    return column.next();
}

StoreStats DatabaseRow<StoreStats>::read(const SqliteStatement& row) {
    ColumnReader column(row);
    StoreStats stats;
    stats.rowId = column.rowId();
    stats.storeID = column.integer();
    // Week numbers are stored as 64-bit integers and narrowed to int on reading.
    stats.weekNumber = int(column.integer());
    stats.avgRating = column.real();
    stats.count = column.integer();
    return stats;
}

QString DatabaseRow<RatingState>::table() {
    return QStringLiteral("rating_state");
}

QStringList DatabaseRow<RatingState>::columns() {
    return {"ratingAvailable", "timeToLive", "ratingId", "shopId",  "shopName",
            "noRatings",       "remRatings", "epoch",    "epochTTL"};
}

int DatabaseRow<RatingState>::write(SqliteStatement& row, const RatingState& state) {
    ColumnWriter column(row);
    column.integer(state.ratingAvailable);
    // An invalid time to live is stored as NULL, so a state saved without one reads back with an
    // invalid date rather than the epoch.
    column.date(state.timeToLive);
    column.integer(state.ratingId);
    column.integer(state.shopId);
    column.text(state.shopName);
    column.integer(state.noRatings);
    column.integer(state.remRatings);
    column.integer(state.epoch);
    column.integer(state.epochTTL);
    return column.next();
}

RatingState DatabaseRow<RatingState>::read(const SqliteStatement& row) {
    ColumnReader column(row);
    RatingState state;
    state.rowId = column.rowId();
    state.ratingAvailable = column.boolean();
    state.timeToLive = column.date();
    state.ratingId = column.integer();
    state.shopId = column.integer();
    state.shopName = column.text();
    // Both counts are narrowed to int on reading.
    state.noRatings = int(column.integer());
    state.remRatings = int(column.integer());
    state.epoch = column.integer();
    state.epochTTL = column.integer();
    return state;
}
