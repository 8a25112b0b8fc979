#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement run straight on SQLite, on the connection Qt's driver opened. Binding and reading
// through Qt's query costs several times what SQLite itself spends on a row (each bound value is looked up
// by a placeholder name made for it, each column read becomes a variant), and the stores and flags are
// written and read by the thousand.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* database, const QString& statement);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool isPrepared() const { return m_statement != nullptr; }
    // Values bound one at a time, by position counted from 1, for run(): rows written by the thousand
    // would otherwise pass each value through a variant.
    void bindInteger(int position, qint64 value);
    void bindReal(int position, double value);
    void bindText(int position, const QString& text); // a null text is bound as NULL
    void bindNull(int position);
    // Runs a statement that selects nothing with the values bound since its last run. True when it
    // succeeded.
    bool run();
    // Runs the statement with these values for its placeholders, in order; a query's rows are then read
    // with next(). True when it succeeded.
    bool execute(const QVariantList& values);
    // Moves to the next selected row; false after the last one or on an error (see error()).
    bool next();
    // Columns of the current row, counted from 0; a NULL reads as 0, false, a null text or an invalid date.
    qint64 integer(int column) const;
    double real(int column) const;
    bool boolean(int column) const { return integer(column) != 0; }
    QString text(int column) const;
    QDateTime date(int column) const; // milliseconds since the epoch, UTC

    qint64 lastInsertId() const;
    int rowsChanged() const;
    // The last error with the statement's text; empty when there was none.
    QString error() const;

private:
    bool bind(const QVariantList& values);

    sqlite3* m_database;
    QString m_text;
    sqlite3_stmt* m_statement = nullptr;
    bool m_hasRow = false;
    bool m_failed = false;
    bool m_bindFailed = false;
};
