/*
 * Tests Configuration parsing from JSON text and from files on disk. A complete valid file must
 * fill every given field while unnamed ones keep their defaults. A table of bad files must each be
 * rejected with an error that starts with the file path, quotes the offending key when there is
 * one, and holds no control characters. Further tests check how the location object picks the
 * location source, that the map tile template is kept as written, and that a missing file is
 * reported by its path. fromJson takes the bytes plus a name used in messages; fromFile reads the
 * named file first.
 */
#include "platform/core/Configuration.h"

#include <QTemporaryDir>

#include <algorithm>
#include <QTest>

class TestConfiguration : public QObject {
    Q_OBJECT

private slots:
    // Every top-level key is given, with nested device and location objects, and each must come
    // through as a typed field.
    void goodFilesAreRead() {
        const QByteArray json =
            "{"
            "\"soapEndpoint\": \"https://redire.example/Feed5/Korvo.asmx\","
            "\"ratingBaseUrl\": \"http://127.0.0.1:8080/v1\","
            "\"signingSecret\": \"abcdefghijklmno\","
            "\"facebookAppId\": \"123456789012345\","
            "\"analyticsUrl\": \"https://analytics.korvo.example/parse\","
            "\"device\": {\"model\": \"iPhone\", \"systemVersion\": \"6.1.4\", \"screenHeight\": 480, "
            "\"canSendMail\": false},"
            "\"location\": {\"latitude\": -33.5, \"longitude\": 151}"
            "}";
        QString error;
        const std::optional<Configuration> configuration =
            Configuration::fromJson(json, "korvo.json", &error);
        QVERIFY2(configuration, qPrintable(error));
        QCOMPARE(configuration->soapEndpoint, QUrl("https://redire.example/Feed5/Korvo.asmx"));
        QCOMPARE(configuration->ratingBaseUrl, QUrl("http://127.0.0.1:8080/v1"));
        QCOMPARE(configuration->analyticsUrl, QUrl("https://analytics.korvo.example/parse"));
        // Naming a soapEndpoint turns the built-in service off; the empty file below leaves it on.
        QVERIFY(!configuration->usesBuiltInService());
        // The secret is exactly 15 characters; the 14- and 16-character versions in the bad-file
        // table are rejected.
        QCOMPARE(configuration->signingSecret, QStringLiteral("abcdefghijklmno"));
        QCOMPARE(configuration->systemVersion, QStringLiteral("6.1.4"));
        QCOMPARE(configuration->screenHeight, 480);
        QVERIFY(!configuration->canSendMail);
        QCOMPARE(configuration->latitude, -33.5);
        // The JSON integer 151 is still read as the double 151.0.
        QCOMPARE(configuration->longitude, 151.0);
        // What the file leaves out keeps its default.
        QCOMPARE(configuration->feedbackAddress, Configuration().feedbackAddress);

        // An empty object is a valid file in which every field keeps its default.
        const std::optional<Configuration> empty = Configuration::fromJson("{}", "korvo.json", &error);
        QVERIFY(empty && empty->usesBuiltInService());
        // canSendMail defaults to true and is only turned off by an explicit false.
        QVERIFY(empty->canSendMail);
    }

    // Each row must fail to load. The key column gives the key the error must quote as key
    // "<name>", with nested keys written as parent.child.
    void badFilesNameFileAndKey_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("key"); // empty: the error is about the whole file
        QTest::newRow("not JSON") << QByteArray("soapEndpoint = x") << QString();
        QTest::newRow("not an object") << QByteArray("[1, 2]") << QString();
        QTest::newRow("unknown key") << QByteArray("{\"soapEndpont\": \"x\"}") << "soapEndpont";
        // A JSON number is not accepted where text is expected, even when it has the right length.
        QTest::newRow("number for text")
            << QByteArray("{\"signingSecret\": 123456789012345}") << "signingSecret";
        QTest::newRow("short secret")
            << QByteArray("{\"signingSecret\": \"abcdefghijklmn\"}") << "signingSecret";
        QTest::newRow("long secret") << QByteArray("{\"signingSecret\": \"abcdefghijklmnop\"}")
                                     << "signingSecret";
        // The same host with /Korvo.asmx directly under the root is rejected, where
        // /Feed5/Korvo.asmx is accepted.
        QTest::newRow("bad endpoint path")
            << QByteArray("{\"soapEndpoint\": \"https://r.example/Korvo.asmx\", \"ratingBaseUrl\": "
                          "\"https://r.example/v1\"}")
            << "soapEndpoint";
        // An ftp scheme is rejected even though the path matches.
        QTest::newRow("endpoint not web")
            << QByteArray("{\"soapEndpoint\": \"ftp://r.example/Feed5/Korvo.asmx\", \"ratingBaseUrl\": "
                          "\"https://r/v1\"}")
            << "soapEndpoint";
        QTest::newRow("analytics address relative")
            << QByteArray("{\"analyticsUrl\": \"/parse\"}") << "analyticsUrl";
        // A rating address without a SOAP endpoint is blamed on soapEndpoint, so the two must be
        // given together.
        QTest::newRow("rating address alone")
            << QByteArray("{\"ratingBaseUrl\": \"https://r.example/v1\"}") << "soapEndpoint";
        QTest::newRow("push id length")
            << QByteArray("{\"pushApplicationId\": \"abc\"}") << "pushApplicationId";
        // Fifteen characters with one letter are refused, where fifteen digits pass.
        QTest::newRow("facebook letters")
            << QByteArray("{\"facebookAppId\": \"12345678901234x\"}") << "facebookAppId";
        // A feedback address without an @ is rejected.
        QTest::newRow("mail address")
            << QByteArray("{\"feedbackAddress\": \"app.korvo.example\"}") << "feedbackAddress";
        QTest::newRow("device not object") << QByteArray("{\"device\": \"iPhone\"}") << "device";
        // 500 is refused as a screen height, while 480 is accepted.
        QTest::newRow("screen height 500")
            << QByteArray("{\"device\": {\"screenHeight\": 500}}") << "device.screenHeight";
        QTest::newRow("screen height text")
            << QByteArray("{\"device\": {\"screenHeight\": \"568\"}}") << "device.screenHeight";
        QTest::newRow("version text")
            << QByteArray("{\"device\": {\"systemVersion\": \"seven\"}}") << "device.systemVersion";
        QTest::newRow("mail flag text")
            << QByteArray("{\"device\": {\"canSendMail\": \"yes\"}}") << "device.canSendMail";
        // Keys inside device are matched case-sensitively, and the error quotes the misspelt key
        // as written.
        QTest::newRow("misspelt device key")
            << QByteArray("{\"device\": {\"screenheight\": 480}}") << "device.screenheight";
        QTest::newRow("latitude range")
            << QByteArray("{\"location\": {\"latitude\": 91}}") << "location.latitude";
        // A latitude without a longitude is blamed on the missing longitude.
        QTest::newRow("latitude alone")
            << QByteArray("{\"location\": {\"latitude\": 59.9}}") << "location.longitude";
        QTest::newRow("authorization unknown")
            << QByteArray("{\"location\": {\"authorization\": \"maybe\"}}") << "location.authorization";
        // The tile template must hold all of {z}, {x} and {y}, and must use a web scheme.
        QTest::newRow("tile address without {y}")
            << QByteArray("{\"mapTileUrl\": \"https://tiles.example/{z}/{x}.png\"}") << "mapTileUrl";
        QTest::newRow("tile address not web")
            << QByteArray("{\"mapTileUrl\": \"file:///tiles/{z}/{x}/{y}.png\"}") << "mapTileUrl";
        // The JSON escapes decode to a newline, an escape character and a quote inside the key.
        // The error must show them back in escaped form rather than raw, which the
        // control-character check at the end of the test enforces.
        QTest::newRow("key with a line break and a terminal escape")
            << QByteArray("{\"a\\nb\\u001b[2J\\\"\": 1}") << "a\\nb\\u001b[2J\\\"";
    }

    // Each case is written to a real file in a temporary directory so that the path prefix of the
    // message can be checked.
    void badFilesNameFileAndKey() {
        QFETCH(QByteArray, json);
        QFETCH(QString, key);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("korvo.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
        file.close();

        QString error;
        QVERIFY(!Configuration::fromFile(path, &error));
        QVERIFY2(error.startsWith(path + QStringLiteral(": ")), qPrintable(error));
        // An empty key column means the failure concerns the whole file, so only the path prefix
        // is checked.
        if (!key.isEmpty())
            QVERIFY2(error.contains(QStringLiteral("key \"%1\"").arg(key)), qPrintable(error));
        // No character below 0x20 may reach the message, whatever the file held.
        QVERIFY(std::none_of(error.begin(), error.end(), [](QChar c) { return c.unicode() < 0x20; }));
    }

    // Without a location object the device stands at the fixed default; with one, only where it says.
    void locationSourceFollowsTheLocationObject_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QString>("nmeaFile");
        QTest::addColumn<QString>("authorization");
        // No location object gives the fixed default position with authorization "authorized".
        QTest::newRow("none") << QByteArray("{}") << true << QString() << "authorized";
        QTest::newRow("position") << QByteArray("{\"location\": {\"latitude\": 60.39, \"longitude\": 5.32}}")
                                  << true << QString() << "authorized";
        // An NMEA file turns the fixed location off and passes its path and stated authorization
        // through unchanged.
        QTest::newRow("NMEA file") << QByteArray("{\"location\": {\"nmeaFile\": \"/tmp/walk.nmea\", "
                                                 "\"authorization\": \"notDetermined\"}}")
                                   << false << "/tmp/walk.nmea"
                                   << "notDetermined";
        // An authorization alone, with no position and no file, turns the fixed location off and
        // names no file.
        QTest::newRow("the desktop's own") << QByteArray("{\"location\": {\"authorization\": \"denied\"}}")
                                           << false << QString() << "denied";
    }
    void locationSourceFollowsTheLocationObject() {
        QFETCH(QByteArray, json);
        QFETCH(bool, fixed);
        QFETCH(QString, nmeaFile);
        QFETCH(QString, authorization);
        QString error;
        const std::optional<Configuration> configuration =
            Configuration::fromJson(json, "korvo.json", &error);
        QVERIFY2(configuration, qPrintable(error));
        QCOMPARE(configuration->usesFixedLocation, fixed);
        QCOMPARE(configuration->nmeaFile, nmeaFile);
        QCOMPARE(configuration->locationAuthorization, authorization);
    }

    // The template keeps its {z}/{x}/{y} placeholders unexpanded; by default there is no tile
    // address at all.
    void tileAddressIsRead() {
        QString error;
        const std::optional<Configuration> configuration = Configuration::fromJson(
            "{\"mapTileUrl\": \"http://127.0.0.1:8081/tiles/{z}/{x}/{y}.png\"}", "korvo.json", &error);
        QVERIFY2(configuration, qPrintable(error));
        QCOMPARE(configuration->mapTileUrl, QStringLiteral("http://127.0.0.1:8081/tiles/{z}/{x}/{y}.png"));
        QVERIFY(Configuration().mapTileUrl.isEmpty());
    }

    // A file that cannot be opened is still reported with the path and ": " prefix.
    void missingFileIsNamed() {
        QString error;
        QVERIFY(!Configuration::fromFile(QStringLiteral("/nonexistent/korvo.json"), &error));
        QVERIFY2(error.startsWith(QStringLiteral("/nonexistent/korvo.json: ")), qPrintable(error));
    }
};

// Parsing needs no application object, so the test runs without one.
QTEST_APPLESS_MAIN(TestConfiguration)
#include "tst_configuration.moc"
