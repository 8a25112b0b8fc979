/*
 * Tests how a coupon record reads its fields from a map and keeps its picture. The picture version
 * is recorded per TypeId_Id key in the settings' version dictionary. A newer version removes the
 * stored picture, and a cached picture is used without a download. A download is kept only when
 * the answer is a picture with a success status, and it is reported to the delegate and written to
 * the picture cache. Each test function gets its own TestHome, made in init and released in
 * cleanup. Pictures are small PNGs made in memory, told apart by their sizes.
 */
#include "platform/core/DebugLog.h"
#include "platform/core/Internals.h"
#include "platform/core/UserDefaults.h"
#include "service/RedireCoupon.h"
#include "storage/SettingsKeys.h"
#include "storage/StorageManager.h"
#include "tests/support/TestHome.h"

#include <QBuffer>
#include <QHttpServer>
#include <QTest>

namespace {

// Encodes a picture filled with one colour as PNG bytes. Tests compare those bytes with what the
// cache and the record return, and check sizes such as 6 x 2 after decoding.
QByteArray pngOf(const QSize& size, const QColor& color) {
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// An address nothing listens on: a record that tried to fetch from it would get no picture.
const QString kUnreachableUrl = QStringLiteral("http://127.0.0.1:9/coupon.png");

// Starts from a full coupon map and applies the changes. A valid value adds or replaces its key,
// and an invalid QVariant removes it. For example, {{"TypeId", QVariant()}} gives a map without
// TypeId.
QVariantMap coupon(const QVariantMap& changes = {}) {
    QVariantMap map{{"Id", "77"},
                    {"TypeId", "145"},
                    {"AmountLeft", "4"},
                    {"Text", "Kaffe og bolle"},
                    {"SubText", "Hver dag"},
                    {"Expires", "31.05.2014 23:59:00"},
                    {"Universe", "KAFFE"},
                    {"redeemed", "true"}};
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().isValid())
            map.insert(it.key(), it.value());
        else
            map.remove(it.key());
    }
    return map;
}

// Reads the whole version dictionary from settings. Its keys are TypeId_Id, such as "145_77", and
// each value holds a version number and an image URL.
QVariantMap versionMap() {
    return UserDefaults::standardUserDefaults().dictionaryForKey(kVersionDictionaryKey);
}

// Collects every image the record reports as loaded, so a test can count the reports and check the
// decoded size.
class LoadedPictures : public RedireCouponLoading {
public:
    void imageLoaded(const QImage& image) override { pictures.append(image); }
    QList<QImage> pictures;
};

} // namespace

class TestRedireCoupon : public QObject {
    Q_OBJECT

private slots:
    // Each test gets its own TestHome, made in init and released in cleanup, so none outlives its
    // test.
    void init() { m_home = std::make_unique<TestHome>(); }
    void cleanup() { m_home.reset(); }

    // Text fields come back typed: "145" as the int 145, "true" as true. The expiry "31.05.2014
    // 23:59:00" is read as local time, and a fresh record is not flipped.
    void readsTheCouponsFieldsTyped() {
        const RedireCoupon record(coupon());
        QCOMPARE(record.ID(), "77");
        QCOMPARE(record.type(), 145);
        QCOMPARE(record.left(), 4);
        QCOMPARE(record.backCoverText(), "Kaffe og bolle");
        QCOMPARE(record.subText(), "Hver dag");
        QCOMPARE(record.universeString(), "KAFFE");
        QVERIFY(record.redeemed());
        QCOMPARE(record.expirationDate(), QDateTime(QDate(2014, 5, 31), QTime(23, 59), Qt::LocalTime));
        QVERIFY(!record.isFlipped());
    }

    // Each row changes the base map and names what the record then reads. A type that is not a
    // number, or is absent, reads as 0. Only the lowercase "true" counts as redeemed, so "TRUE"
    // reads false. An expiry without a time reads as an invalid date.
    void oddTextsReadAsNothing_data() {
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("redeemed");
        QTest::addColumn<bool>("expires");

        QTest::newRow("type not a number") << QVariantMap{{"TypeId", "abc"}} << 0 << true << true;
        QTest::newRow("type absent") << QVariantMap{{"TypeId", QVariant()}} << 0 << true << true;
        QTest::newRow("redeemed in capitals") << QVariantMap{{"redeemed", "TRUE"}} << 145 << false << true;
        QTest::newRow("redeemed absent") << QVariantMap{{"redeemed", QVariant()}} << 145 << false << true;
        QTest::newRow("expiry without time")
            << QVariantMap{{"Expires", "31.05.2014"}} << 145 << true << false;
        QTest::newRow("expiry absent") << QVariantMap{{"Expires", QVariant()}} << 145 << true << false;
    }
    void oddTextsReadAsNothing() {
        QFETCH(QVariantMap, changes);
        QFETCH(int, type);
        QFETCH(bool, redeemed);
        QFETCH(bool, expires);

        const RedireCoupon record(coupon(changes));
        QCOMPARE(record.type(), type);
        QCOMPARE(record.redeemed(), redeemed);
        QCOMPARE(record.expirationDate().isValid(), expires);
    }

    // The rows show that one space or any text with a letter allows flipping. The empty text, two
    // spaces, or no Text at all do not.
    void backSide_data() {
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<bool>("canFlip");
        QTest::newRow("one space") << QVariant(" ") << true;
        QTest::newRow("word") << QVariant("a") << true;
        QTest::newRow("word among spaces") << QVariant("  a ") << true;
        QTest::newRow("empty") << QVariant("") << false;
        QTest::newRow("two spaces") << QVariant("  ") << false;
        QTest::newRow("absent") << QVariant() << false;
    }
    void backSide() {
        QFETCH(QVariant, text);
        QFETCH(bool, canFlip);
        QCOMPARE(RedireCoupon(coupon({{"Text", text}})).isCanFlip(), canFlip);
    }

    void aNewPictureVersionReplacesTheStoredPicture() {
        StorageManager& cache = StorageManager::sharedStorageManager();
        // The cache already holds a red picture for this URL before any record exists.
        cache.saveImage(pngOf({4, 4}, Qt::red), kUnreachableUrl);

        RedireCoupon first(coupon({{"Url", kUnreachableUrl}, {"Version", "3"}}));
        QCoreApplication::processEvents(); // a new record asks for its picture once the event loop runs
        const QVariantMap expected{{kVersionNumberKey, 3}, {kImageUrlKey, kUnreachableUrl}};
        // The first record writes its TypeId_Id entry, "145_77", with version 3. Because the
        // picture was cached, its caching map carries Image.
        QCOMPARE(versionMap(), (QVariantMap{{"145_77", expected}}));
        QVERIFY(first.dictionaryForCaching().contains("Image"));

        // Copies the saved map, Image included, and raises the version from 3 to 4.
        QVariantMap saved = first.dictionaryForCaching();
        saved.insert("Version", "4");
        RedireCoupon changed(saved);
        QCoreApplication::processEvents();

        // The higher version removes the stored picture and the Image entry. The saved version
        // becomes 4, and the dictionary still has one entry because the key is the same.
        QVERIFY(!cache.isImageExist(kUnreachableUrl));
        QVERIFY(!changed.dictionaryForCaching().contains("Image"));
        QCOMPARE(changed.savedVersionNumber(), 4);
        QCOMPARE(versionMap().size(), 1);
    }

    void aCouponWithoutVersionIsVersionZero() {
        RedireCoupon record(coupon({{"Url", kUnreachableUrl}}));
        QCoreApplication::processEvents();
        // A map without Version is recorded as version 0 under its URL.
        QCOMPARE(record.dictionaryWithSavedVersionForCurrentCoupon(),
                 (QVariantMap{{kVersionNumberKey, 0}, {kImageUrlKey, kUnreachableUrl}}));
    }

    // The first two records share TypeId and Id, so they share "145_77" and both read version 2.
    // TypeId 146 makes a separate key "146_77", with version 0 because its map has no Version.
    void recordsOfOneCouponShareTheirVersionEntry() {
        RedireCoupon first(coupon({{"Url", kUnreachableUrl}, {"Version", "2"}}));
        RedireCoupon second(coupon({{"Url", kUnreachableUrl}, {"Version", "2"}}));
        RedireCoupon otherKind(coupon({{"Url", kUnreachableUrl}, {"TypeId", "146"}}));
        QCoreApplication::processEvents();

        QCOMPARE(versionMap().keys(), (QStringList{"145_77", "146_77"}));
        QCOMPARE(second.savedVersionNumber(), 2);
        QCOMPARE(otherKind.savedVersionNumber(), 0);
    }

    void aCachedPictureIsReadWithoutNetwork() {
        const QByteArray png = pngOf({3, 5}, Qt::blue);
        // The picture is cached before the record is made, so image() returns it at once without
        // the event loop running.
        StorageManager::sharedStorageManager().saveImage(png, kUnreachableUrl);

        RedireCoupon record(coupon({{"Url", kUnreachableUrl}}));
        QCOMPARE(record.image(), png);
        QCOMPARE(record.dictionaryForCaching().value("Image").toByteArray(), png);
        // The reflection is 218 x 304 even though the picture is 3 x 5.
        QCOMPARE(record.reflectionImage().size(), QSize(218, 304));
    }

    // A body that is a PNG but comes with status 404 is not kept. Neither is an HTML page served
    // under a .png path.
    void aDownloadIsKeptOnlyWhenItIsAPicture_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("kept");
        QTest::newRow("picture") << "/ok.png" << true;
        QTest::newRow("picture with error status") << "/missing.png" << false;
        QTest::newRow("web page") << "/page.png" << false;
    }
    void aDownloadIsKeptOnlyWhenItIsAPicture() {
        QFETCH(QString, path);
        QFETCH(bool, kept);

        const QByteArray png = pngOf({6, 2}, Qt::green);
        // Serves the three paths on a loopback port chosen by the system. listen returns 0 when it
        // could not bind.
        QHttpServer server;
        server.route("/ok.png", [png] { return QHttpServerResponse("image/png", png); });
        server.route("/missing.png", [png] {
            return QHttpServerResponse("image/png", png, QHttpServerResponder::StatusCode::NotFound);
        });
        server.route("/page.png", [] { return QHttpServerResponse("text/html", "<html>busy</html>"); });
        const quint16 port = server.listen(QHostAddress::LocalHost);
        QVERIFY(port != 0);
        const QString url = QString("http://127.0.0.1:%1%2").arg(port).arg(path);

        DebugLog::Capture log;
        LoadedPictures loaded;
        RedireCoupon record(coupon({{"Url", url}}));
        record.setDelegate(&loaded);
        // Right after construction nothing is cached for this URL, so image() is empty until the
        // download finishes.
        QVERIFY(record.image().isEmpty());

        // A kept picture is reported once with size 6 x 2, returned by image() and written to the
        // picture cache, and nothing is logged. A refused one logs a line beginning with the URL,
        // reports nothing and stores nothing.
        if (kept) {
            QTRY_COMPARE(loaded.pictures.size(), 1);
            QCOMPARE(loaded.pictures.first().size(), QSize(6, 2));
            QCOMPARE(record.image(), png);
            QCOMPARE(StorageManager::sharedStorageManager().getImageData(url), png);
            QVERIFY(log.lines().isEmpty());
        } else {
            QTRY_VERIFY(!log.lines().isEmpty());
            QVERIFY(log.lines().first().startsWith("Picture download failed: " + url));
            QVERIFY(loaded.pictures.isEmpty());
            QVERIFY(!record.dictionaryForCaching().contains("Image"));
            QVERIFY(!StorageManager::sharedStorageManager().isImageExist(url));
        }
    }

    void aPictureIsDecodedOnceHoweverOftenItIsShown_data() {
        QTest::addColumn<bool>("downloaded");
        QTest::newRow("from the picture cache") << false;
        QTest::newRow("downloaded") << true;
    }
    void aPictureIsDecodedOnceHoweverOftenItIsShown() {
        QFETCH(bool, downloaded);
        const QByteArray png = pngOf({6, 2}, Qt::green);
        QHttpServer server;
        server.route("/ok.png", [png] { return QHttpServerResponse("image/png", png); });
        const quint16 port = server.listen(QHostAddress::LocalHost);
        QVERIFY(port != 0);
        const QString url = QString("http://127.0.0.1:%1/ok.png").arg(port);
        // In the cache row, the picture is stored before the record exists, so no download
        // happens.
        if (!downloaded)
            StorageManager::sharedStorageManager().saveImage(png, url);

        LoadedPictures loaded;
        RedireCoupon record(coupon({{"Url", url}}));
        record.setDelegate(&loaded);
        if (downloaded) {
            QVERIFY(record.image().isEmpty());
            QTRY_COMPARE(loaded.pictures.size(), 1);
        }
        // What a card asks for each time it shows the coupon.
        for (int shown = 0; shown < 3; ++shown) {
            QCOMPARE(record.image(), png);
            QCOMPARE(record.picture().size(), QSize(6, 2));
            QCOMPARE(record.reflectionImage().size(), QSize(218, 304));
        }
        QCOMPARE(Internals::pictureDecodes(record), 1);
    }

    // A 40 x 40 solid red picture gives a 218 x 304 reflection whose alpha at column 100 fades
    // with the row. It is above 240 at row 0, between 100 and 155 at row 23, and 0 from row 46
    // down to row 303. Red stays at 255 where visible, and a null picture gives a null reflection.
    void theReflectionFadesOutBelowTheTopEdge() {
        QImage solid(40, 40, QImage::Format_ARGB32);
        solid.fill(Qt::red);
        const QImage reflection = RedireCoupon::generateReflectionImageForImage(solid);

        QCOMPARE(reflection.deviceIndependentSize(), QSizeF(218, 304));
        const auto alphaAt = [&](int row) { return reflection.pixelColor(100, row).alpha(); };
        QVERIFY2(alphaAt(0) > 240, qPrintable(QString::number(alphaAt(0))));
        QVERIFY2(alphaAt(23) > 100 && alphaAt(23) < 155, qPrintable(QString::number(alphaAt(23))));
        QCOMPARE(alphaAt(46), 0);
        QCOMPARE(alphaAt(303), 0);
        QCOMPARE(reflection.pixelColor(100, 0).red(), 255);
        QVERIFY(RedireCoupon::generateReflectionImageForImage(QImage()).isNull());
    }

    void theReflectionMirrorsThePictureAndShiftsItUp() {
        // Red bottom quarter under a green rest, drawn 1:1 on the 218 x 304 canvas.
        QImage picture(218, 304, QImage::Format_ARGB32);
        picture.fill(Qt::green);
        // Rows 228 to 303 are red, which is 76 rows or a quarter of 304.
        for (int row = 228; row < 304; ++row)
            for (int column = 0; column < 218; ++column)
                picture.setPixelColor(column, row, Qt::red);

        // Samples column 100 of row 1 of the reflection for a given shift. It reports "nothing"
        // when the pixel is fully transparent, and otherwise whichever of red and green is
        // stronger.
        const auto topColor = [&](qreal shift) {
            const QColor color =
                RedireCoupon::generateReflectionImageForImage(picture, shift).pixelColor(100, 1);
            if (color.alpha() == 0)
                return QStringLiteral("nothing");
            return color.red() > color.green() ? QStringLiteral("red") : QStringLiteral("green");
        };
        // Mirrored, the red bottom comes to the top with no shift. A shift of 100 moves the green
        // part up into row 1.
        QCOMPARE(topColor(0), "red");
        QCOMPARE(topColor(100), "green");
    }

private:
    std::unique_ptr<TestHome> m_home;
};

QTEST_MAIN(TestRedireCoupon)
#include "tst_redirecoupon.moc"
