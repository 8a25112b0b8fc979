/*
 * Wraps one prepared SQLite statement on the raw connection. It can be run in two ways: execute()
 * takes a list of variants and, for a query, leaves the rows to next(); the bindX calls fill
 * placeholders one by one and run() then steps a statement that returns no rows. Failures are kept
 * in m_failed, and bind failures in m_bindFailed until run(), so error() can report the last one
 * together with the statement's text.
 */
#include "storage/SqliteStatement.h"

#include <QTimeZone>

#include <sqlite3.h>

#include <utility>

SqliteStatement::SqliteStatement(sqlite3* database, const QString& statement)
    : m_database(database)
    , m_text(statement) {
    // Without a connection nothing is prepared; every later run then fails and every read gives
    // zero or nothing.
    if (!m_database)
        return;
    const QByteArray utf8 = statement.toUtf8();
    if (sqlite3_prepare_v2(m_database, utf8.constData(), int(utf8.size()), &m_statement, nullptr) !=
        SQLITE_OK)
        m_failed = true;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_statement);
}

bool SqliteStatement::bind(const QVariantList& values) {
    // Resetting first lets a statement that ran before, or stopped partway through its rows, be
    // bound and run again; until next() finds a row the column reads give zero.
    sqlite3_reset(m_statement);
    m_hasRow = false;
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        const int position = i + 1;
        int result = SQLITE_OK;
        if (value.isNull()) {
            result = sqlite3_bind_null(m_statement, position);
        } else {
            // Booleans and both integer sizes bind as 64-bit integers and doubles as reals; any
            // other type binds as its toString() text.
            switch (value.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::LongLong:
                result = sqlite3_bind_int64(m_statement, position, value.toLongLong());
                break;
            case QMetaType::Double:
                result = sqlite3_bind_double(m_statement, position, value.toDouble());
                break;
            default: {
                const QString text = value.toString();
                result = sqlite3_bind_text16(m_statement, position, text.utf16(),
                                             int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (result != SQLITE_OK)
            return false;
    }
    return true;
}

bool SqliteStatement::execute(const QVariantList& values) {
    if (!m_statement || !bind(values)) {
        m_failed = true;
        return false;
    }
    m_failed = false;
    // A query's first row is read by next(); anything else runs to its end here.
    if (sqlite3_column_count(m_statement) > 0)
        return true;
    const int result = sqlite3_step(m_statement);
    // A statement that returns no rows succeeds only when stepping reports it done.
    m_failed = result != SQLITE_DONE;
    sqlite3_reset(m_statement);
    return !m_failed;
}

void SqliteStatement::bindInteger(int position, qint64 value) {
    // Failures accumulate with |=, so one bad value among the columns of a row makes the following
    // run() fail.
    m_bindFailed |= !m_statement || sqlite3_bind_int64(m_statement, position, value) != SQLITE_OK;
}

void SqliteStatement::bindReal(int position, double value) {
    m_bindFailed |= !m_statement || sqlite3_bind_double(m_statement, position, value) != SQLITE_OK;
}

void SqliteStatement::bindText(int position, const QString& text) {
    if (text.isNull()) {
        bindNull(position);
        return;
    }
    // The database keeps UTF-8: text handed over as such is not converted again inside SQLite.
    const QByteArray utf8 = text.toUtf8();
    m_bindFailed |= !m_statement || sqlite3_bind_text(m_statement, position, utf8.constData(),
                                                      int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK;
}

void SqliteStatement::bindNull(int position) {
    m_bindFailed |= !m_statement || sqlite3_bind_null(m_statement, position) != SQLITE_OK;
}

bool SqliteStatement::run() {
    m_hasRow = false;
    // The exchange clears the bind failure for the next row; when binding failed, the
    // short-circuit means the row is never stepped.
    m_failed = std::exchange(m_bindFailed, false) || !m_statement || sqlite3_step(m_statement) != SQLITE_DONE;
    if (m_statement)
        sqlite3_reset(m_statement);
    return !m_failed;
}

bool SqliteStatement::next() {
    if (!m_statement || m_failed)
        return false;
    const int result = sqlite3_step(m_statement);
    m_hasRow = result == SQLITE_ROW;
    m_failed = result != SQLITE_ROW && result != SQLITE_DONE;
    // Past the last row, or on an error, the statement is reset so that it can be executed again.
    if (!m_hasRow)
        sqlite3_reset(m_statement);
    return m_hasRow;
}

qint64 SqliteStatement::integer(int column) const {
    return m_hasRow ? sqlite3_column_int64(m_statement, column) : 0;
}

double SqliteStatement::real(int column) const {
    return m_hasRow ? sqlite3_column_double(m_statement, column) : 0;
}

QString SqliteStatement::text(int column) const {
    if (!m_hasRow || sqlite3_column_type(m_statement, column) == SQLITE_NULL)
        return {};
    const auto* characters = static_cast<const char16_t*>(sqlite3_column_text16(m_statement, column));
    // The size comes in bytes, so a 6-byte result gives 3 UTF-16 characters.
    const int bytes = sqlite3_column_bytes16(m_statement, column);
    // An empty text stays empty, not null: null is an attribute never written.
    return characters ? QString(reinterpret_cast<const QChar*>(characters), bytes / qsizetype(sizeof(QChar)))
                      : QStringLiteral("");
}

QDateTime SqliteStatement::date(int column) const {
    if (!m_hasRow || sqlite3_column_type(m_statement, column) == SQLITE_NULL)
        return {};
    return QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(m_statement, column), QTimeZone::utc());
}

qint64 SqliteStatement::lastInsertId() const {
    // SQLite keeps the last insert id and the changed-row count per connection, so these reflect
    // the last completed change on that connection, not necessarily this statement's.
    return m_database ? sqlite3_last_insert_rowid(m_database) : 0;
}

int SqliteStatement::rowsChanged() const {
    return m_database ? sqlite3_changes(m_database) : 0;
}

QString SqliteStatement::error() const {
    if (!m_failed)
        return {};
    const QString message =
        m_database ? QString::fromUtf8(sqlite3_errmsg(m_database)) : QStringLiteral("no database");
    return QStringLiteral("%1 (%2)").arg(message, m_text);
}
