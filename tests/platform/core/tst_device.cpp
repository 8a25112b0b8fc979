/*
 * Tests Device: numeric version comparison, device facts read from the current Configuration, and
 * the identifier kept in a DeviceIdentifier file under the home directory. Each identifier test
 * creates its own TemporaryHome, so the file is absent or holds exactly what the test wrote. The
 * facts test installs a Configuration globally and restores a default one before it returns.
 */
#include "platform/core/Configuration.h"
#include "platform/core/DebugLog.h"
#include "platform/core/Device.h"
#include "tests/support/TemporaryHome.h"

#include <QFile>
#include <QTest>
#include <QUuid>

class TestDevice : public QObject {
    Q_OBJECT

    static QByteArray readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // Each row gives two versions and the expected sign of the comparison, left against right.
    void compareVersions_data() {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("expected");
        QTest::newRow("minor after") << "6.1"
                                     << "6.0" << 1;
        // Parts are compared as numbers: 10 > 9, although "1" sorts before "9" as text.
        QTest::newRow("numeric, not textual") << "10.0"
                                              << "9.1" << 1;
        // A missing part counts as zero, so "6" equals "6.0".
        QTest::newRow("missing part is zero") << "6"
                                              << "6.0" << 0;
        QTest::newRow("equal") << "7.0.3"
                               << "7.0.3" << 0;
        QTest::newRow("patch before") << "7.0"
                                      << "7.0.1" << -1;
        QTest::newRow("two-digit minor") << "6.10"
                                         << "6.9" << 1;
        QTest::newRow("major before") << "5.1.1"
                                      << "6" << -1;
    }

    void compareVersions() {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(int, expected);
        QCOMPARE(Device::compareVersions(left, right), expected);
        // Swapping the arguments must negate the result, which checks both directions with one
        // row.
        QCOMPARE(Device::compareVersions(right, left), -expected);
    }

    void factsComeFromConfiguration() {
        Configuration configuration;
        configuration.deviceModel = QStringLiteral("iPhone");
        configuration.systemVersion = QStringLiteral("6.1");
        configuration.screenHeight = 480;
        // Device reads the installed Configuration, so the facts below follow these three fields.
        Configuration::setCurrent(configuration);
        QCOMPARE(Device::model(), QStringLiteral("iPhone"));
        QCOMPARE(Device::screenHeight(), 480);
        QVERIFY(Device::systemVersionLessThan(QStringLiteral("7.0")));
        // The comparison is strict: 6.1 is not less than 6.1.
        QVERIFY(!Device::systemVersionLessThan(QStringLiteral("6.1")));
        // Restores a default Configuration so later tests do not see these values.
        Configuration::setCurrent(Configuration());
    }

    // The first call creates a UUID and writes it to the file; a second call returns the same
    // value.
    void identifierIsMadeOnceAndKept() {
        TemporaryHome home;
        const QString identifier = Device::identifier();
        QVERIFY(!QUuid::fromString(identifier).isNull());
        QCOMPARE(Device::identifier(), identifier);
        QCOMPARE(QString::fromUtf8(readFile(home.filePath(QStringLiteral("DeviceIdentifier")))), identifier);

        // A new home means no saved file, so a different identifier is created.
        TemporaryHome otherInstallation;
        QVERIFY(Device::identifier() != identifier);
    }

    void identifierIsReadBackFromFile() {
        TemporaryHome home;
        const QString saved = QStringLiteral("0F0E0D0C-1111-2222-3333-444455556666");
        QFile file(home.filePath(QStringLiteral("DeviceIdentifier")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The saved value is followed by a newline, which must not appear in what is read back.
        file.write(saved.toUtf8() + '\n');
        file.close();
        QCOMPARE(Device::identifier(), saved);
    }

    // Content that is not a UUID is replaced by a new one written over the file, with exactly one
    // log line.
    void unreadableIdentifierIsReplaced() {
        TemporaryHome home;
        QFile file(home.filePath(QStringLiteral("DeviceIdentifier")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("half a uu");
        file.close();
        DebugLog::Capture log;
        const QString identifier = Device::identifier();
        QVERIFY(!QUuid::fromString(identifier).isNull());
        QCOMPARE(QString::fromUtf8(readFile(file.fileName())), identifier);
        QCOMPARE(log.lines().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDevice)
#include "tst_device.moc"
