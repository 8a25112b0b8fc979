#pragma once

#include "platform/maps/MapGeometry.h"

#include <QCache>
#include <QDateTime>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPixmap>
#include <QSet>

class QPainter;

// Raster tiles of an XYZ server ("https://tiles.example/{z}/{x}/{y}.png") drawn over the shoreline map,
// with streets and names where the server has them. Tiles are kept on disk under the documents directory,
// one folder per server, so a tile once seen is shown again without the network; a tile not there yet
// is asked for and drawn when it arrives.
class MapTileLayer : public QObject {
    Q_OBJECT
public:
    explicit MapTileLayer(const QString& urlTemplate, QObject* parent = nullptr);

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
    const QPixmap* tile(const TileKey& key);
    void request(const TileKey& key);

    QString m_urlTemplate;
    QString m_cacheDirectory;
    QNetworkAccessManager m_network;
    QCache<QString, QPixmap> m_memory{200};
    QSet<QString> m_pending;
    QHash<QString, QDateTime> m_failedAt; // not asked again for a while, so a dead server is not hammered
};
