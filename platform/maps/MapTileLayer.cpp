#include "platform/maps/MapTileLayer.h"

#include "platform/core/DebugLog.h"
#include "platform/core/Paths.h"

#include <QCryptographicHash>
#include <QNetworkReply>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int tileSize = 256;
constexpr int highestZoom = 19;
constexpr int retryAfterSeconds = 60;

} // namespace

MapTileLayer::MapTileLayer(const QString& urlTemplate, QObject* parent)
    : QObject(parent)
    , m_urlTemplate(urlTemplate)
    , m_cacheDirectory(QStringLiteral("%1/mapTiles/%2")
                           .arg(Paths::documentsDirectory(),
                                QString::fromLatin1(
                                    QCryptographicHash::hash(urlTemplate.toUtf8(), QCryptographicHash::Sha1)
                                        .toHex()
                                        .left(12)))) {}

QString MapTileLayer::pathOf(const TileKey& key) const {
    return QStringLiteral("%1/%2/%3/%4").arg(m_cacheDirectory).arg(key.zoom).arg(key.x).arg(key.y);
}

void MapTileLayer::paint(QPainter& painter, const MapRect& visible, double scale) {
    const double zoomLevel = std::log2(scale * MapGeometry::worldSize / tileSize);
    const int zoom = std::clamp(int(std::lround(zoomLevel)), 0, highestZoom);
    const qint64 tilesPerSide = qint64(1) << zoom;
    const double tileMapSize = MapGeometry::worldSize / double(tilesPerSide);
    const MapRect area = visible.intersected(MapGeometry::worldRect());
    if (area.isEmpty())
        return;
    const qint64 firstX = qint64(std::floor(area.left() / tileMapSize));
    const qint64 lastX = std::min(qint64(std::ceil(area.right() / tileMapSize)), tilesPerSide) - 1;
    const qint64 firstY = qint64(std::floor(area.top() / tileMapSize));
    const qint64 lastY = std::min(qint64(std::ceil(area.bottom() / tileMapSize)), tilesPerSide) - 1;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (qint64 y = firstY; y <= lastY; ++y) {
        for (qint64 x = firstX; x <= lastX; ++x) {
            const QPixmap* image = tile({zoom, x, y});
            if (!image)
                continue;
            const QRectF target((x * tileMapSize - visible.x()) * scale,
                                (y * tileMapSize - visible.y()) * scale, tileMapSize * scale,
                                tileMapSize * scale);
            painter.drawPixmap(target, *image, QRectF(image->rect()));
        }
    }
    painter.restore();
}

const QPixmap* MapTileLayer::tile(const TileKey& key) {
    const QString path = pathOf(key);
    if (const QPixmap* image = m_memory.object(path))
        return image;
    QPixmap image;
    if (image.load(path)) {
        m_memory.insert(path, new QPixmap(image));
        return m_memory.object(path);
    }
    request(key);
    return nullptr;
}

void MapTileLayer::request(const TileKey& key) {
    const QString path = pathOf(key);
    const auto failed = m_failedAt.constFind(path);
    if (m_pending.contains(path) || (failed != m_failedAt.constEnd() &&
                                     failed->secsTo(QDateTime::currentDateTimeUtc()) < retryAfterSeconds))
        return;
    QString address = m_urlTemplate;
    address.replace(QLatin1String("{z}"), QString::number(key.zoom))
        .replace(QLatin1String("{x}"), QString::number(key.x))
        .replace(QLatin1String("{y}"), QString::number(key.y));
    QNetworkRequest request{QUrl(address)};
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("KorvoStore/1.0 (map tiles)"));
    request.setTransferTimeout(15000);
    m_pending.insert(path);
    QNetworkReply* reply = m_network.get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, path] {
        reply->deleteLater();
        m_pending.remove(path);
        const QByteArray data = reply->readAll();
        QPixmap image;
        if (reply->error() != QNetworkReply::NoError || !image.loadFromData(data)) {
            DebugLog::write(
                QStringLiteral("Map tile %1: %2").arg(reply->url().toString(), reply->errorString()));
            m_failedAt.insert(path, QDateTime::currentDateTimeUtc());
            return;
        }
        m_failedAt.remove(path);
        QString error;
        if (!Paths::writeOwnerOnlyFile(path, data, &error))
            DebugLog::write(QStringLiteral("Map tile %1 cannot be kept: %2").arg(path, error));
        m_memory.insert(path, new QPixmap(image));
        emit tileArrived();
    });
}
