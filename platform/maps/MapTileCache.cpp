/*
 * Keeps map tiles on disk under a byte bound. The first store scans the folder into a list sorted
 * oldest first. Each store drops any entry for the same path, appends the new one and removes
 * files from the front until the total fits.
 */
#include "platform/maps/MapTileCache.h"

#include "platform/core/DebugLog.h"
#include "platform/core/Paths.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

MapTileCache::MapTileCache(const QString& directory, qint64 limitBytes)
    : m_directory(directory)
    , m_limitBytes(limitBytes) {}

QByteArray MapTileCache::read(const QString& path, qint64 maxBytes) const {
    QFile file(path);
    // A missing file, or one larger than maxBytes, yields an empty array without reading.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes)
        return {};
    return file.read(maxBytes);
}

bool MapTileCache::store(const QString& path, const QByteArray& bytes) {
    if (!m_counted)
        count();
    QString error;
    if (!Paths::writeOwnerOnlyFile(path, bytes, &error)) {
        DebugLog::write(QStringLiteral("Map tile %1 cannot be kept: %2").arg(path, error));
        return false;
    }
    // An overwritten path loses its old entry and bytes first, so each file is counted once.
    forget(path);
    m_entries.append({path, bytes.size(), QDateTime::currentDateTimeUtc()});
    m_totalBytes += bytes.size();
    // E.g. limit 100 with entries of 60 and 30 bytes: storing 20 makes 110, so the 60-byte oldest
    // goes and 50 remain.
    while (m_totalBytes > m_limitBytes && !m_entries.isEmpty()) {
        const Entry oldest = m_entries.takeFirst();
        m_totalBytes -= oldest.bytes;
        // The entry and its bytes are dropped whether or not the removal succeeds.
        QFile::remove(oldest.path);
    }
    return true;
}

// Tiles kept by earlier runs, and by servers no longer used, count as well.
void MapTileCache::count() {
    QDirIterator files(m_directory, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        // The modification time stands for the time of storing.
        m_entries.append({file.filePath(), file.size(), file.lastModified().toUTC()});
        m_totalBytes += file.size();
    }
    std::sort(m_entries.begin(), m_entries.end(),
              [](const Entry& a, const Entry& b) { return a.stored < b.stored; });
    m_counted = true;
}

void MapTileCache::forget(const QString& path) {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&path](const Entry& entry) { return entry.path == path; });
    if (found == m_entries.end())
        return;
    m_totalBytes -= found->bytes;
    m_entries.erase(found);
}
