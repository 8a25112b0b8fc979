#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// The map tiles kept on disk under one folder, within a bound on their bytes: a tile stored past the bound
// takes the place of the oldest ones. The folder is counted once, when the first tile is stored. Used by one
// thread at a time.
class MapTileCache {
public:
    MapTileCache(const QString& directory, qint64 limitBytes);

    // The stored tile, or nothing when there is none or it is larger than maxBytes.
    QByteArray read(const QString& path, qint64 maxBytes) const;
    // Writes the tile (readable by its owner only), then removes the oldest tiles until the bound holds.
    bool store(const QString& path, const QByteArray& bytes);

private:
    struct Entry {
        QString path;
        qint64 bytes;
        QDateTime stored;
    };
    void count();
    void forget(const QString& path);

    const QString m_directory;
    const qint64 m_limitBytes;
    bool m_counted = false;
    QList<Entry> m_entries; // oldest first
    qint64 m_totalBytes = 0;
};
