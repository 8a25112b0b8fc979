/*
 * Keeps the app's SQLite database. One shared instance is opened from the documents directory,
 * migrated to the latest schema on open and closed at process exit. Reads go through select(),
 * which builds a SELECT from an entity's DatabaseRow mapping and steps it with SqliteStatement on
 * the raw SQLite handle. Writes run inside inTransaction(), which commits only when the work
 * returns an empty error string and otherwise rolls back and logs. Most methods return an empty
 * result, zero or false when opening or migrating failed.
 */
#include "storage/Database.h"

#include "platform/core/DebugLog.h"
#include "platform/core/Paths.h"
#include "storage/DatabaseMigrations.h"
#include "storage/DatabaseRows.h"
#include "storage/SqliteStatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<Database>& sharedInstance() {
    static std::unique_ptr<Database> instance;
    return instance;
}

// Each Database gets its own Qt connection name, so a replacement made after resetShared() never
// shares a connection with an old one.
QString uniqueConnectionName() {
    static int made = 0;
    return QStringLiteral("korvo.database.%1").arg(++made);
}

// Quotes each name as an SQL identifier: a and b give "a", "b".
QString quotedColumns(const QStringList& columns) {
    QStringList quoted;
    for (const QString& column : columns)
        quoted.append(u'"' + column + u'"');
    return quoted.join(u", ");
}

// 3 gives ?, ?, ? and 0 gives an empty string.
QString placeholders(qsizetype count) {
    return QStringList(count, QStringLiteral("?")).join(u", ");
}

template <typename Entity> QString insertStatement() {
    using Row = DatabaseRow<Entity>;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(Row::table(), quotedColumns(Row::columns()), placeholders(Row::columns().size()));
}

// The id placeholder comes last; save() binds rowId at the index that Row::write returns.
template <typename Entity> QString updateStatement() {
    using Row = DatabaseRow<Entity>;
    QStringList assignments;
    for (const QString& column : Row::columns())
        assignments.append(u'"' + column + QStringLiteral("\" = ?"));
    return QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(Row::table(), assignments.join(u", "));
}

QString failure(const QSqlQuery& query) {
    return QStringLiteral("%1 (%2)").arg(query.lastError().text(), query.lastQuery());
}

// Binds by position from 0, so the arguments must follow the order of the question marks.
bool execute(QSqlQuery& query, const QVariantList& arguments) {
    for (qsizetype i = 0; i < arguments.size(); ++i)
        query.bindValue(int(i), arguments.at(i));
    return query.exec();
}

// One placeholder per type id, filled in the same order by asArguments(); only badges still marked
// new match.
QString typeCondition(const QList<qint64>& typeIds) {
    return QStringLiteral("typeId IN (%1) AND isNew = 1").arg(placeholders(typeIds.size()));
}

QVariantList asArguments(const QList<qint64>& numbers) {
    QVariantList arguments;
    for (qint64 number : numbers)
        arguments.append(number);
    return arguments;
}

} // namespace

Database& Database::shared() {
    std::unique_ptr<Database>& instance = sharedInstance();
    if (!instance) {
        instance = std::make_unique<Database>(QDir(Paths::documentsDirectory()).filePath(fileName));
        // Closed at exit before Qt's own list of database connections is destroyed (registered after it was
        // made, so run before): a process that never reset the database crashed on its way out.
        static const bool closedAtExit = std::atexit([] { resetShared(); }) == 0;
        Q_UNUSED(closedAtExit);
    }
    return *instance;
}

void Database::resetShared() {
    sharedInstance().reset();
}

// A failure to open is only logged and leaves the connection closed, and the other methods check
// for that.
Database::Database(const QString& filePath)
    : m_filePath(filePath)
    , m_connectionName(uniqueConnectionName()) {
    open();
}

// The handle is released before removeDatabase, because Qt expects no live copies of a connection
// when it is removed.
Database::~Database() {
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void Database::open() {
    // The directory is restricted to the owner before SQLite creates the file in it.
    Paths::makeOwnerOnlyPath(QFileInfo(m_filePath).absolutePath());
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_database.setDatabaseName(m_filePath);
    if (!m_database.open()) {
        DebugLog::write(QStringLiteral("Database error: cannot open %1: %2")
                            .arg(m_filePath, m_database.lastError().text()));
        return;
    }
    // SQLite gives its journal files the permissions of the database file.
    QFile::setPermissions(m_filePath, Paths::kOwnerOnlyFile);
    // A database that cannot be migrated is closed, so later reads and writes treat it as not open
    // and do not use an unknown schema.
    if (!migrate())
        m_database.close();
}

bool Database::migrate() {
    QSqlQuery query(m_database);
    // user_version holds the schema version; a new file reads 0 and runs every step.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        DebugLog::write(QStringLiteral("Database error: cannot read %1: %2").arg(m_filePath, failure(query)));
        return false;
    }
    const int version = query.value(0).toInt();
    const int latest = DatabaseMigrations::latestVersion();
    if (version > latest) {
        // Written by a newer release: its tables are a superset of ours, so keep using them unchanged.
        DebugLog::write(QStringLiteral("Database: %1 has schema version %2, newer than %3")
                            .arg(m_filePath)
                            .arg(version)
                            .arg(latest));
        return true;
    }
    if (version == latest)
        return true;
    // All missing steps and the version update run in one transaction, so a failure leaves the
    // file at its old version. Steps are indexed by the version they start from, so going from 1
    // to 3 runs steps().at(1) and then steps().at(2).
    return inTransaction(QStringLiteral("migration from version %1").arg(version), [&]() -> QString {
        QSqlQuery step(m_database);
        for (int next = version; next < latest; ++next) {
            for (const QString& statement : DatabaseMigrations::steps().at(next)) {
                if (!step.exec(statement))
                    return failure(step);
            }
        }
        if (!step.exec(QStringLiteral("PRAGMA user_version = %1").arg(latest)))
            return failure(step);
        return {};
    });
}

// work returns an empty string on success or an error text; a failed commit also counts as an
// error, and any error leads to a rollback.
bool Database::inTransaction(const QString& operation, const std::function<QString()>& work) {
    if (!m_database.isOpen()) {
        DebugLog::write(QStringLiteral("Database error: %1 failed: database not open").arg(operation));
        return false;
    }
    if (!m_database.transaction()) {
        DebugLog::write(
            QStringLiteral("Database error: %1 failed: %2").arg(operation, m_database.lastError().text()));
        return false;
    }
    QString error = work();
    if (error.isEmpty() && !m_database.commit())
        error = m_database.lastError().text();
    if (error.isEmpty())
        return true;
    m_database.rollback();
    DebugLog::write(QStringLiteral("Database error: %1 failed: %2").arg(operation, error));
    return false;
}

// id is selected first, so Row::read finds it at index 0. Condition and order are pasted in as SQL
// text, while values are bound from arguments. Any error gives an empty list, never part of the
// rows.
template <typename Entity>
QList<Entity> Database::select(const QString& condition, const QVariantList& arguments,
                               const QString& order) const {
    using Row = DatabaseRow<Entity>;
    if (!isOpen())
        return {};
    QString statement =
        QStringLiteral("SELECT id, %1 FROM %2").arg(quotedColumns(Row::columns()), Row::table());
    if (!condition.isEmpty())
        statement += QStringLiteral(" WHERE ") + condition;
    statement += QStringLiteral(" ORDER BY ") + order;

    SqliteStatement query(handle(), statement);
    QList<Entity> rows;
    if (query.execute(arguments)) {
        while (query.next())
            rows.append(Row::read(query));
    }
    if (!query.error().isEmpty()) {
        DebugLog::write(
            QStringLiteral("Database error: reading %1 failed: %2").arg(Row::table(), query.error()));
        return {};
    }
    return rows;
}

template <typename Entity> bool Database::save(const QString& operation, std::span<Entity> rows) {
    using Row = DatabaseRow<Entity>;
    if (rows.empty())
        return true;
    // Row ids are handed out only once the transaction is committed, so a failed save leaves the
    // caller's objects exactly as they were.
    QList<qint64> insertedIds(qsizetype(rows.size()), 0);
    const bool saved = inTransaction(operation, [&]() -> QString {
        SqliteStatement insert(handle(), insertStatement<Entity>());
        SqliteStatement update(handle(), updateStatement<Entity>());
        for (size_t i = 0; i < rows.size(); ++i) {
            const Entity& row = rows[i];
            // Rows with rowId 0 are inserted, and all others are updated by id.
            if (row.rowId == 0) {
                Row::write(insert, row);
                if (!insert.run())
                    return insert.error();
                insertedIds[qsizetype(i)] = insert.lastInsertId();
                continue;
            }
            update.bindInteger(Row::write(update, row), row.rowId);
            if (!update.run())
                return update.error();
            // An update that matched no row fails the whole save, just like a statement error.
            if (update.rowsChanged() != 1)
                return QStringLiteral("row %1 of %2 no longer exists").arg(row.rowId).arg(Row::table());
        }
        return {};
    });
    if (!saved)
        return false;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].rowId == 0)
            rows[i].rowId = insertedIds.at(qsizetype(i));
    }
    return true;
}

// Null unless the driver's handle really is an sqlite3 pointer, which is checked by its type name.
sqlite3* Database::handle() const {
    if (!isOpen())
        return nullptr;
    const QVariant handle = m_database.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QList<BadgesData> Database::fetchAllBadges() const {
    return select<BadgesData>({}, {}, QStringLiteral("id"));
}

// Returns zero for an empty list, a closed database or a failed query, just as for no new badges.
int Database::countNewBadges(const QList<qint64>& typeIds) const {
    if (!isOpen() || typeIds.isEmpty())
        return 0;
    QSqlQuery query(m_database);
    if (!query.prepare(QStringLiteral("SELECT COUNT(*) FROM badges_data WHERE ") + typeCondition(typeIds)) ||
        !execute(query, asArguments(typeIds)) || !query.next()) {
        DebugLog::write(QStringLiteral("Database error: counting new badges failed: %1").arg(failure(query)));
        return 0;
    }
    return query.value(0).toInt();
}

bool Database::clearNewBadges(const QList<qint64>& typeIds) {
    // An empty list succeeds without touching the database, even when it is not open.
    if (typeIds.isEmpty())
        return true;
    return inTransaction(QStringLiteral("clearing new badges"), [&]() -> QString {
        QSqlQuery query(m_database);
        if (!query.prepare(QStringLiteral("UPDATE badges_data SET isNew = 0 WHERE ") +
                           typeCondition(typeIds)) ||
            !execute(query, asArguments(typeIds)))
            return failure(query);
        return {};
    });
}

QList<Store> Database::fetchAllStores() const {
    return select<Store>({}, {}, QStringLiteral("id"));
}

QList<Store> Database::ratableStores() const {
    return select<Store>(QStringLiteral("isRatable = 1 AND title IS NOT NULL"), {},
                         QStringLiteral("storeID, id"));
}

// Within one week, rows keep id order in both directions.
QList<StoreStats> Database::storeStats(qint64 storeID, bool ascending) const {
    return select<StoreStats>(QStringLiteral("storeID = ?"), {storeID},
                              ascending ? QStringLiteral("weekNumber ASC, id")
                                        : QStringLiteral("weekNumber DESC, id"));
}

// The newest state is the one with the highest id; all states are read to find it.
std::optional<RatingState> Database::lastRatingState() const {
    const QList<RatingState> states = select<RatingState>({}, {}, QStringLiteral("id"));
    if (states.isEmpty())
        return std::nullopt;
    return states.last();
}

bool Database::saveBadges(QList<BadgesData>& badges) {
    return save(QStringLiteral("saving badges"), std::span<BadgesData>(badges.data(), size_t(badges.size())));
}

bool Database::saveStores(QList<Store>& stores) {
    return save(QStringLiteral("saving stores"), std::span<Store>(stores.data(), size_t(stores.size())));
}

bool Database::saveStoreStats(QList<StoreStats>& stats) {
    return save(QStringLiteral("saving store statistics"),
                std::span<StoreStats>(stats.data(), size_t(stats.size())));
}

// A single state is saved as a one-element span, so its rowId is set when it is first inserted.
bool Database::saveRatingState(RatingState& state) {
    return save(QStringLiteral("saving the rating state"), std::span<RatingState>(&state, 1));
}

// Both tables are emptied together, or neither is.
bool Database::deleteBadgesAndRatingStates() {
    return inTransaction(QStringLiteral("log-out clean-up"), [&]() -> QString {
        QSqlQuery query(m_database);
        if (!query.exec(QStringLiteral("DELETE FROM badges_data")))
            return failure(query);
        if (!query.exec(QStringLiteral("DELETE FROM rating_state")))
            return failure(query);
        return {};
    });
}
