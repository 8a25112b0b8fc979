#pragma once

#include "storage/BadgesData.h"
#include "storage/RatingState.h"
#include "storage/SqliteStatement.h"
#include "storage/Store.h"
#include "storage/StoreStats.h"

#include <QStringList>

// How each entity lies in its table: the table name, its columns after the row id (in this order),
// the values written and the entity read back from a row selecting id followed by those columns.
template <typename Entity> struct DatabaseRow;

template <> struct DatabaseRow<BadgesData> {
    static QString table();
    static QStringList columns();
    // Binds the columns from position 1 on; answers the position after the last.
    static int write(SqliteStatement& row, const BadgesData& badge);
    static BadgesData read(const SqliteStatement& row);
};

template <> struct DatabaseRow<Store> {
    static QString table();
    static QStringList columns();
    // Binds the columns from position 1 on; answers the position after the last.
    static int write(SqliteStatement& row, const Store& store);
    static Store read(const SqliteStatement& row);
};

template <> struct DatabaseRow<StoreStats> {
    static QString table();
    static QStringList columns();
    // Binds the columns from position 1 on; answers the position after the last.
    static int write(SqliteStatement& row, const StoreStats& stats);
    static StoreStats read(const SqliteStatement& row);
};

template <> struct DatabaseRow<RatingState> {
    static QString table();
    static QStringList columns();
    // Binds the columns from position 1 on; answers the position after the last.
    static int write(SqliteStatement& row, const RatingState& state);
    static RatingState read(const SqliteStatement& row);
};
