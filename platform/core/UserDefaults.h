#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class QTimer;

// The persistent settings store: one map from text keys to values of distinct types (text, integer, real,
// boolean, date, bytes, list, map). Writes are visible to every reader at once and reach the disk on
// synchronize(), which replaces the whole file atomically.
class UserDefaults {
public:
    // The store of the documents directory's settings file, opened on first use.
    static UserDefaults& standardUserDefaults();
    // Forgets the shared store, so that the next standardUserDefaults() reopens it (tests, a new home).
    static void resetStandardUserDefaults();

    explicit UserDefaults(const QString& filePath);
    // Writes what synchronizeSoon() still owes the disk.
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    QVariant objectForKey(const QString& key) const;
    QString stringForKey(const QString& key) const;
    qint64 integerForKey(const QString& key) const;
    double doubleForKey(const QString& key) const;
    bool boolForKey(const QString& key) const;
    QDateTime dateForKey(const QString& key) const;
    QByteArray dataForKey(const QString& key) const;
    QVariantList arrayForKey(const QString& key) const;
    QVariantMap dictionaryForKey(const QString& key) const;

    // An invalid (null) QVariant removes the key.
    void setObject(const QVariant& value, const QString& key);
    void setBool(bool value, const QString& key);
    void setInteger(qint64 value, const QString& key);
    void setDouble(double value, const QString& key);
    void removeObjectForKey(const QString& key);
    // Sets one entry of the map stored under the key (a new map when there is none) without copying the
    // map, so that many entries set one after another cost time in proportion to their number.
    void setObjectInDictionary(const QVariant& value, const QString& entry, const QString& key);

    // Writes the whole store to disk atomically; false when the write failed (the old file stays). A store
    // that has not changed since it was read or last written costs nothing: start-up reads and re-saves the
    // same lists, and each whole-file write waits for the disk.
    bool synchronize();
    // One synchronize() once the current turn of the event loop is over, however often it is asked for
    // during the turn: writers of many small changes in a row cost one write of the whole file.
    void synchronizeSoon();

    QString filePath() const;

private:
    void load();
    // Stores the value unless the key already holds the same value of the same type.
    void store(const QString& key, QVariant value);

    QString m_filePath;
    QVariantMap m_values;
    std::unique_ptr<QTimer> m_pendingWrite;
    bool m_changed = false; // since the file was read or last written
};
