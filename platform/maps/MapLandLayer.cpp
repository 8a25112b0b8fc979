/*
 * Draws sea and land in 256-pixel tiles, keyed by column and row in whole pixels of the world at
 * the current scale. paint finds the tiles that cover the view and renders the missing ones
 * through renderTile. It keeps up to 120 of them in a QCache. A new scale or device pixel ratio
 * clears the cache, since keys and pixels hold for one scale only.
 */
#include "platform/maps/MapLandLayer.h"

#include "platform/maps/ShorelineDatabase.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr int tileSize = 256;

} // namespace

const QColor MapLandLayer::seaColor(165, 205, 240);
const QColor MapLandLayer::landColor(236, 232, 220);

MapLandLayer::MapLandLayer(ShorelineDatabase& database)
    : m_database(database) {}

void MapLandLayer::paint(QPainter& painter, const MapRect& visible, double scale, qreal devicePixelRatio) {
    if (scale != m_scale || devicePixelRatio != m_devicePixelRatio) {
        m_tiles.clear();
        m_scale = scale;
        m_devicePixelRatio = devicePixelRatio;
    }
    // Tiles are counted in whole pixels of the world at this scale; the view's origin is rounded to a
    // pixel so that tiles meet without seams.
    const QPointF origin(std::round(visible.x() * scale), std::round(visible.y() * scale));
    // floor rather than truncation places negative coordinates, west or north of the world, in the
    // right tile.
    const qint64 firstColumn = qint64(std::floor(origin.x() / tileSize));
    const qint64 firstRow = qint64(std::floor(origin.y() / tileSize));
    // The last tile is the one that holds the far edge; e.g. origin 300 and a width of 600 pixels
    // give columns 1 to 3.
    const qint64 lastColumn = qint64(std::floor((origin.x() + visible.width() * scale) / tileSize));
    const qint64 lastRow = qint64(std::floor((origin.y() + visible.height() * scale) / tileSize));
    for (qint64 row = firstRow; row <= lastRow; ++row) {
        for (qint64 column = firstColumn; column <= lastColumn; ++column) {
            const QPair<qint64, qint64> key(column, row);
            QPixmap* tile = m_tiles.object(key);
            if (!tile) {
                // QCache owns the pixmap and may delete it on a later insert; the pointer is used
                // only for this draw.
                tile = new QPixmap(renderTile(column, row));
                m_tiles.insert(key, tile);
            }
            painter.drawPixmap(QPointF(column * tileSize - origin.x(), row * tileSize - origin.y()), *tile);
        }
    }
}

QPixmap MapLandLayer::renderTile(qint64 column, qint64 row) const {
    // Device pixels keep the tile sharp on dense screens while it stays 256 logical pixels.
    QPixmap tile(QSize(tileSize, tileSize) * m_devicePixelRatio);
    tile.setDevicePixelRatio(m_devicePixelRatio);
    tile.fill(seaColor);
    const MapRect area(column * tileSize / m_scale, row * tileSize / m_scale, tileSize / m_scale,
                       tileSize / m_scale);
    // A tile wholly outside the world stays plain sea without asking the database.
    if (!area.intersects(MapGeometry::worldRect()))
        return tile;
    // At scale 2^-20 the world is 2^28 × 2^-20 = 256 pixels, one tile, which is zoom level 0.
    const double zoomLevel = std::log2(m_scale * MapGeometry::worldSize / tileSize);
    const ShorelineResolution resolution = ShorelineDatabase::resolutionForZoomLevel(zoomLevel);

    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawing happens in map points: the tile's area is moved to the origin and then scaled to
    // pixels.
    painter.setTransform(QTransform::fromScale(m_scale, m_scale).translate(-area.x(), -area.y()));
    // A thin outline in the fill's own colour closes the hairline seams between neighbouring bins.
    QPen outline;
    outline.setCosmetic(true);
    outline.setWidthF(0.8);
    for (const std::shared_ptr<const ShorelineBin>& bin : m_database.binsInRect(resolution, area)) {
        for (const ShorelinePolygon& polygon : bin->polygons) {
            // A bin can reach beyond the tile, so polygons whose bounds miss it are skipped.
            if (!polygon.bounds.intersects(area))
                continue;
            // Polygons that are not land are filled in the sea colour, so the order of the bins
            // and polygons decides what covers what.
            const QColor color = polygon.isLand() ? landColor : seaColor;
            outline.setColor(color);
            painter.setPen(outline);
            painter.setBrush(color);
            painter.drawPolygon(polygon.points);
        }
    }
    return tile;
}
