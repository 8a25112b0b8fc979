// What a tile server can make the map layer spend: the bytes of one tile, its pixels once decoded, and the
// disk the kept tiles take.
#include "platform/core/DebugLog.h"
#include "platform/maps/MapGeometry.h"
#include "platform/maps/MapTileLayer.h"
#include "tests/support/TemporaryHome.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QHttpServer>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

// Encodes a solid-color PNG of the given size, for use as a tile body.
QByteArray pngOf(const QSize& size, const QColor& color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Answers every tile with the same bytes.
class TileServer {
public:
    // Serves the same bytes for any z/x/y path, so every tile the layer asks for gets this
    // response.
    explicit TileServer(const QByteArray& tile) {
        m_server.route(QStringLiteral("/<arg>/<arg>/<arg>.png"),
                       [tile](int, int, int) { return QHttpServerResponse("image/png", tile); });
        // Listens on any free port; listen() returns the port it bound, which urlTemplate() puts
        // in the address.
        m_port = m_server.listen(QHostAddress::LocalHost);
    }
    QString urlTemplate() const { return QStringLiteral("http://127.0.0.1:%1/{z}/{x}/{y}.png").arg(m_port); }

private:
    QHttpServer m_server;
    quint16 m_port = 0;
};

// Draws the whole world at the zoom level, which asks for every tile of that level.
QImage paintWorld(MapTileLayer& layer, int zoom) {
    // A side of 256 << zoom gives 256 pixels (one tile) at zoom 0 and 512 pixels (four tiles) at
    // zoom 1.
    const int side = 256 << zoom;
    QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    layer.paint(painter, MapGeometry::worldRect(), side / MapGeometry::worldSize);
    return canvas;
}

QStringList filesUnder(const QString& directory) {
    QStringList files;
    QDirIterator found(directory, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (found.hasNext())
        files << found.next();
    return files;
}

qint64 bytesUnder(const QString& directory) {
    qint64 bytes = 0;
    for (const QString& file : filesUnder(directory))
        bytes += QFileInfo(file).size();
    return bytes;
}

void writeOldFile(const QString& path, qint64 bytes, const QDateTime& modified) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
    QVERIFY(file.flush()); // before the time is set: writing sets it again
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

} // namespace

class TestMapTileLayer : public QObject {
    Q_OBJECT

private slots:
    void anOversizedTileIsRefusedAndNotKept_data() {
        QTest::addColumn<QByteArray>("tile");
        QTest::addColumn<QString>("reason");
        QByteArray padded = pngOf(QSize(4, 4), Qt::red);
        padded.append(QByteArray(8 * 1024 * 1024, '\0')); // a valid picture, and after it more than a tile
        QTest::newRow("bytes past the cap") << padded << "larger than 1048576 bytes";
        QTest::newRow("pixels past the cap")
            << pngOf(QSize(3000, 3000), Qt::red) << "not a picture of at most 1024 pixels either way";
        QTest::newRow("no picture") << QByteArray("<html>Logg inn</html>")
                                    << "not a picture of at most 1024 pixels either way";
    }
    // Each bad response must produce exactly one "Map tile" log line ending in the reason. Nothing
    // is drawn, so the center pixel stays transparent, and no file is written under the home
    // directory.
    void anOversizedTileIsRefusedAndNotKept() {
        QFETCH(QByteArray, tile);
        QFETCH(QString, reason);
        TemporaryHome home;
        TileServer server(tile);
        DebugLog::Capture log;
        MapTileLayer layer(server.urlTemplate());
        paintWorld(layer, 0);
        QTRY_COMPARE(log.lines().filter(QStringLiteral("Map tile")).size(), 1);
        const QString line = log.lines().filter(QStringLiteral("Map tile")).first();
        QVERIFY2(line.endsWith(reason), qPrintable(line));
        QCOMPARE(paintWorld(layer, 0).pixelColor(128, 128), QColor(Qt::transparent));
        QCOMPARE(filesUnder(home.path()), QStringList());
    }

    // The three old files are written out of age order, so eviction has to go by modification
    // time, not by the order in which they were made.
    void theKeptTilesStayWithinTheirBoundOldestFirstOut() {
        TemporaryHome home;
        const QByteArray tile = pngOf(QSize(256, 256), Qt::blue);
        const QString kept = home.filePath(QStringLiteral("mapTiles"));
        // Tiles of an earlier run, of a server no longer used, count too.
        const QDateTime now = QDateTime::currentDateTime();
        const QString oldest = kept + QStringLiteral("/other/3/1/1");
        const QString older = kept + QStringLiteral("/other/3/1/2");
        const QString old = kept + QStringLiteral("/other/3/1/3");
        writeOldFile(old, 1000, now.addSecs(-3600));
        writeOldFile(oldest, 1000, now.addSecs(-3 * 3600));
        writeOldFile(older, 1000, now.addSecs(-2 * 3600));
        MapTileLimits limits;
        // With room for 2000 bytes plus one tile, the first tile makes 3000 + tile bytes, so only
        // the oldest file has to go; what remains is exactly 2000 + tile.
        limits.cacheBytes = 2000 + tile.size();
        TileServer server(tile);
        MapTileLayer layer(server.urlTemplate(), nullptr, limits);
        QSignalSpy arrived(&layer, &MapTileLayer::tileArrived);

        paintWorld(layer, 0);
        QTRY_COMPARE(arrived.count(), 1);
        QVERIFY(!QFileInfo::exists(oldest));
        QVERIFY(QFileInfo::exists(older));
        QVERIFY(QFileInfo::exists(old));
        QCOMPARE(bytesUnder(kept), limits.cacheBytes);

        // Zoom 1 brings four more tiles (five in total), which pushes out both remaining old files
        // while the total stays within the limit.
        paintWorld(layer, 1);
        QTRY_COMPARE(arrived.count(), 5);
        QVERIFY(!QFileInfo::exists(older));
        QVERIFY(!QFileInfo::exists(old));
        QVERIFY(bytesUnder(kept) <= limits.cacheBytes);
        QVERIFY(!filesUnder(kept).isEmpty());
        // The center pixel is blue once the zoom 1 tiles have arrived, so tiles must be drawn
        // after the cache has evicted files.
        QCOMPARE(paintWorld(layer, 1).pixelColor(128, 128), QColor(Qt::blue));
    }
};

QTEST_MAIN(TestMapTileLayer)
#include "tst_maptilelayer.moc"
