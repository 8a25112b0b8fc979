#pragma once

#include "platform/maps/MapGeometry.h"

#include <QCache>
#include <QColor>
#include <QPixmap>

class QPainter;
class ShorelineDatabase;

// Sea and land from the shoreline data, drawn in tiles of 256 pixels at the map's current scale and kept
// while the scale stays, so that panning and pins do not draw the coast again; a new scale starts afresh.
class MapLandLayer {
public:
    static const QColor seaColor;
    static const QColor landColor;

    explicit MapLandLayer(ShorelineDatabase& database);

    // Draws the visible map rectangle at the scale (pixels per map point) over the painter's whole target.
    void paint(QPainter& painter, const MapRect& visible, double scale, qreal devicePixelRatio);
    int cachedTileCount() const { return int(m_tiles.count()); }

private:
    QPixmap renderTile(qint64 column, qint64 row) const;

    ShorelineDatabase& m_database;
    double m_scale = 0;
    qreal m_devicePixelRatio = 0;
    QCache<QPair<qint64, qint64>, QPixmap> m_tiles{120};
};
