/*
 * Draws z/x/y tiles from a URL template over the visible rectangle. paint asks tile for each key.
 * On a miss, tile marks the path pending and calls load, which reads and decodes the disk copy on
 * one worker thread. Back on this object's thread, the result is either shown or requested from
 * the server. A download is decoded and stored on the worker, then shown. A download that fails is
 * refused, and its path is not asked for again for 60 seconds. tileArrived tells the owner a new
 * tile is ready.
 */
#include "platform/maps/MapTileLayer.h"

#include "platform/core/DebugLog.h"
#include "platform/core/Paths.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QNetworkReply>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int tileSize = 256;
constexpr int highestZoom = 19;
constexpr int retryAfterSeconds = 60;

// The picture, or a null one when it is none or larger than a tile may be: the size is read from the
// picture's header before a pixel is decoded, so a huge picture costs neither memory nor time.
QImage decodeTile(const QByteArray& bytes, int maxSide) {
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // A header that gives no valid size counts as no picture.
    if (!size.isValid() || size.width() > maxSide || size.height() > maxSide)
        return {};
    // Converted here, away from the main thread, into the form the painter draws without converting it again
    // at every frame.
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

MapTileLayer::MapTileLayer(const QString& urlTemplate, QObject* parent, const MapTileLimits& limits)
    : QObject(parent)
    , m_urlTemplate(urlTemplate)
    , m_limits(limits)
    , m_cacheDirectory(QStringLiteral("%1/mapTiles/%2")
                           .arg(Paths::documentsDirectory(),
                                QString::fromLatin1(
                                    QCryptographicHash::hash(urlTemplate.toUtf8(), QCryptographicHash::Sha1)
                                        .toHex()
                                        .left(12))))
    , m_disk(QStringLiteral("%1/mapTiles").arg(Paths::documentsDirectory()), limits.cacheBytes) {
    // One worker thread, so disk reads, decoding and stores happen one at a time, as the disk
    // cache needs.
    m_work.setMaxThreadCount(1);
}

// The tasks not yet started are dropped; a running one ends before the disk cache and this layer go.
MapTileLayer::~MapTileLayer() {
    m_work.clear();
    m_work.waitForDone();
}

QString MapTileLayer::pathOf(const TileKey& key) const {
    return QStringLiteral("%1/%2/%3/%4").arg(m_cacheDirectory).arg(key.zoom).arg(key.x).arg(key.y);
}

void MapTileLayer::paint(QPainter& painter, const MapRect& visible, double scale) {
    const double zoomLevel = std::log2(scale * MapGeometry::worldSize / tileSize);
    // The zoom is the nearest whole level to the scale, within 0 to 19; that level's tiles are
    // stretched to fit the scale.
    const int zoom = std::clamp(int(std::lround(zoomLevel)), 0, highestZoom);
    const qint64 tilesPerSide = qint64(1) << zoom;
    // E.g. zoom 2: 4 tiles per side, each 2^28 / 4 = 2^26 map points.
    const double tileMapSize = MapGeometry::worldSize / double(tilesPerSide);
    // Only the part of the view inside the world gets tiles, so keys stay within 0 to tilesPerSide
    // − 1.
    const MapRect area = visible.intersected(MapGeometry::worldRect());
    if (area.isEmpty())
        return;
    const qint64 firstX = qint64(std::floor(area.left() / tileMapSize));
    // ceil of the right edge, minus one, is the last tile that touches it; e.g. an edge at 2.5
    // tiles gives tile 2. min stops at the world's last column.
    const qint64 lastX = std::min(qint64(std::ceil(area.right() / tileMapSize)), tilesPerSide) - 1;
    const qint64 firstY = qint64(std::floor(area.top() / tileMapSize));
    const qint64 lastY = std::min(qint64(std::ceil(area.bottom() / tileMapSize)), tilesPerSide) - 1;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (qint64 y = firstY; y <= lastY; ++y) {
        for (qint64 x = firstX; x <= lastX; ++x) {
            const QImage* image = tile({zoom, x, y});
            // A missing tile leaves its square unpainted until tileArrived.
            if (!image)
                continue;
            const QRectF target((x * tileMapSize - visible.x()) * scale,
                                (y * tileMapSize - visible.y()) * scale, tileMapSize * scale,
                                tileMapSize * scale);
            painter.drawImage(target, *image, QRectF(image->rect()));
        }
    }
    // save and restore keep the smoothing hint from reaching later drawing.
    painter.restore();
}

const QImage* MapTileLayer::tile(const TileKey& key) {
    const QString path = pathOf(key);
    if (const QImage* image = m_memory.object(path))
        return image;
    const auto failed = m_failedAt.constFind(path);
    // A tile on its way, or one refused less than 60 seconds ago, is not asked for again.
    if (m_pending.contains(path) || (failed != m_failedAt.constEnd() &&
                                     failed->secsTo(QDateTime::currentDateTimeUtc()) < retryAfterSeconds))
        return nullptr;
    // The path is marked pending before load, so the next paint does not start a second load.
    m_pending.insert(path);
    load(path, key);
    return nullptr;
}

// From the disk when it is there, else from the server.
void MapTileLayer::load(const QString& path, const TileKey& key) {
    m_work.start([this, path, key] {
        const QImage image = decodeTile(m_disk.read(path, m_limits.tileBytes), m_limits.tileSide);
        // The result is posted with this as context, so request and show run on this object's
        // thread rather than the worker's.
        QMetaObject::invokeMethod(
            this,
            [this, path, key, image] {
                // A missing, oversized or undecodable disk copy falls through to the server.
                if (image.isNull())
                    request(path, key);
                else
                    show(path, image);
            },
            Qt::QueuedConnection);
    });
}

void MapTileLayer::request(const QString& path, const TileKey& key) {
    QString address = m_urlTemplate;
    address.replace(QLatin1String("{z}"), QString::number(key.zoom))
        .replace(QLatin1String("{x}"), QString::number(key.x))
        .replace(QLatin1String("{y}"), QString::number(key.y));
    QNetworkRequest request{QUrl(address)};
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("KorvoStore/1.0 (map tiles)"));
    // The transfer aborts after 15 seconds without data.
    request.setTransferTimeout(15000);
    QNetworkReply* reply = m_network.get(request);
    // A tile past its bytes is not read to its end: whatever follows could fill the memory and the disk.
    const auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, reply, tooLarge](qint64 received, qint64 total) {
                // total is −1 when the length is unknown, which passes this check, but received
                // still stops an overlong body.
                if (received <= m_limits.tileBytes && total <= m_limits.tileBytes)
                    return;
                *tooLarge = true;
                reply->abort();
            });
    connect(reply, &QNetworkReply::finished, this, [this, reply, path, tooLarge] {
        // deleteLater is used because the reply is still emitting finished.
        reply->deleteLater();
        if (*tooLarge)
            return refuse(path, reply->url(), QStringLiteral("larger than %1 bytes").arg(m_limits.tileBytes));
        if (reply->error() != QNetworkReply::NoError)
            return refuse(path, reply->url(), reply->errorString());
        keep(path, reply->url(), reply->readAll());
    });
}

void MapTileLayer::keep(const QString& path, const QUrl& address, const QByteArray& bytes) {
    m_work.start([this, path, address, bytes] {
        // Only a tile that decodes within the size limits is written to disk.
        const QImage image = decodeTile(bytes, m_limits.tileSide);
        // The result of store is ignored, so a tile that could not be kept is still shown.
        if (!image.isNull())
            m_disk.store(path, bytes);
        QMetaObject::invokeMethod(
            this,
            [this, path, address, image] {
                if (image.isNull())
                    refuse(path, address,
                           QStringLiteral("not a picture of at most %1 pixels either way")
                               .arg(m_limits.tileSide));
                else
                    show(path, image);
            },
            Qt::QueuedConnection);
    });
}

void MapTileLayer::show(const QString& path, const QImage& image) {
    m_pending.remove(path);
    // With pending and the failure time cleared, a tile later dropped from memory is loaded
    // afresh.
    m_failedAt.remove(path);
    m_memory.insert(path, new QImage(image));
    emit tileArrived();
}

void MapTileLayer::refuse(const QString& path, const QUrl& address, const QString& reason) {
    DebugLog::write(QStringLiteral("Map tile %1: %2").arg(address.toString(), reason));
    m_pending.remove(path);
    // This time starts the 60-second pause that tile checks.
    m_failedAt.insert(path, QDateTime::currentDateTimeUtc());
}
