#pragma once

#include "platform/maps/MapGeometry.h"
#include "platform/maps/MapTileCache.h"

#include <QCache>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>
#include <QThreadPool>

class QPainter;

// What a tile server may cost: the bytes of one tile, its size once decoded, and the disk the tiles take.
struct MapTileLimits {
    qint64 tileBytes = 1024 * 1024;
    int tileSide = 1024; // pixels, either way
    qint64 cacheBytes = 64 * 1024 * 1024;
};

// Raster tiles of an XYZ server ("https://tiles.example/{z}/{x}/{y}.png") drawn over the shoreline map,
// with streets and names where the server has them. Tiles are kept on disk under the documents directory,
// one folder per server, so a tile once seen is shown again without the network; a tile not there yet
// is asked for and drawn when it arrives. Tiles are decoded, and kept, away from the main thread.
class MapTileLayer : public QObject {
    Q_OBJECT
public:
    explicit MapTileLayer(const QString& urlTemplate, QObject* parent = nullptr,
                          const MapTileLimits& limits = {});
    ~MapTileLayer() override;

    QString urlTemplate() const { return m_urlTemplate; }
    QString cacheDirectory() const { return m_cacheDirectory; }
    void paint(QPainter& painter, const MapRect& visible, double scale);

signals:
    void tileArrived();

private:
    struct TileKey {
        int zoom;
        qint64 x;
        qint64 y;
    };
    QString pathOf(const TileKey& key) const;
    const QImage* tile(const TileKey& key);
    void load(const QString& path, const TileKey& key);
    void request(const QString& path, const TileKey& key);
    void keep(const QString& path, const QUrl& address, const QByteArray& bytes);
    void show(const QString& path, const QImage& image);
    void refuse(const QString& path, const QUrl& address, const QString& reason);

    const QString m_urlTemplate;
    const MapTileLimits m_limits;
    const QString m_cacheDirectory;
    MapTileCache m_disk; // used by the tasks of m_work only
    QNetworkAccessManager m_network;
    QCache<QString, QImage> m_memory{200};
    QSet<QString> m_pending;              // being read from the disk, fetched or decoded
    QHash<QString, QDateTime> m_failedAt; // not asked again for a while, so a dead server is not hammered
    QThreadPool m_work;                   // one task at a time
};
