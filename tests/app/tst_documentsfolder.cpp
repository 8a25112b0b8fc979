// The member's data stays the member's: after a whole run of the app (every screen, map tiles, a push
// opened at start, and the push backend when it runs), nothing the app left in its documents folder is open
// to anyone but its owner, whatever the umask let through.
#include "platform/core/Configuration.h"
#include "tests/support/PushTestBackend.h"

#include <QBuffer>
#include <QDirIterator>
#include <QHttpServer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Every group and other permission bit. Any of them set on the home folder or on an entry under it
// fails the test, so only owner bits may remain.
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                             QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                             QFileDevice::WriteOther | QFileDevice::ExeOther;

// Builds one 256×256 PNG in memory. It is encoded once and served for every tile request, so the
// app has real images to cache under mapTiles.
QByteArray tile() {
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// True only if the file opened and at least one byte of JSON was written. A work folder that
// cannot be written then fails at the QVERIFY instead of later inside the app.
bool writeFile(const QString& path, const QJsonObject& object) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(object).toJson()) > 0;
}

} // namespace

class TestDocumentsFolder : public QObject {
    Q_OBJECT

private slots:
    // Runs the real app binary in a process of its own, against a local tile server and the files
    // written here. It then walks the home folder for anything with group or other bits set.
    void everythingTheAppWritesIsItsOwnersOnly() {
        QTemporaryDir work;
        const QString home = work.filePath(QStringLiteral("home"));
        QHttpServer tiles;
        const QByteArray png = tile();
        // Three placeholders match z/x/y tile paths. The arguments are ignored and every tile gets
        // the same PNG.
        tiles.route(QStringLiteral("/<arg>/<arg>/<arg>.png"),
                    [png](int, int, int) { return QHttpServerResponse("image/png", png); });
        const quint16 port = tiles.listen(QHostAddress::LocalHost);
        // listen returns 0 when no port could be bound.
        QVERIFY(port);
        QJsonObject configuration{
            {QStringLiteral("mapTileUrl"), QStringLiteral("http://127.0.0.1:%1/{z}/{x}/{y}.png").arg(port)}};
        // Names the app must leave in its home. Checking them first keeps an empty or unwritten
        // folder from passing the permission walk with nothing to find.
        QStringList expected{QStringLiteral("Settings.dat"),     QStringLiteral("RatingDataBase.sqlite"),
                             QStringLiteral("DeviceIdentifier"), QStringLiteral("imageCache"),
                             QStringLiteral("mapTiles"),         QStringLiteral("PushOutbox.json")};
        const PushTestBackend backend;
        // The push backend is optional. Only when it runs is the app pointed at it, and only then
        // are the two push files also required.
        if (backend.isRunning()) {
            backend.configureApp();
            // configureApp sets the configuration of this process. Its push values are copied into
            // the JSON so the child process gets the same ones.
            const Configuration& push = Configuration::current();
            configuration.insert(QStringLiteral("pushServerUrl"), push.pushServerUrl.toString());
            configuration.insert(QStringLiteral("pushApplicationId"), push.pushApplicationId);
            configuration.insert(QStringLiteral("pushClientKey"), push.pushClientKey);
            expected << QStringLiteral("DeviceToken") << QStringLiteral("PushInstallation.json");
        }
        const QString configurationFile = work.filePath(QStringLiteral("configuration.json"));
        const QString payloadFile = work.filePath(QStringLiteral("push.json"));
        QVERIFY(writeFile(configurationFile, configuration));
        QVERIFY(writeFile(payloadFile, {{QStringLiteral("aps"), QJsonObject{{"alert", "Ny kupong!"}}},
                                        {QStringLiteral("pushObjectId"), QStringLiteral("p1")}}));

        QProcess app;
        // The app's standard error goes to the test's own output, so its messages show up when it
        // fails.
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QSignalSpy finished(&app, &QProcess::finished);
        const mode_t umaskBefore = umask(0); // inherited by the app: every closed file is closed by the app
        app.start(QStringLiteral(KORVO_APP),
                  {QStringLiteral("--config"), configurationFile, QStringLiteral("--home"), home,
                   QStringLiteral("--push-payload"), payloadFile, QStringLiteral("--screenshots"),
                   work.filePath(QStringLiteral("screenshots"))});
        // Restored straight after start, so the test's own later files are not made with a zero
        // mask.
        umask(umaskBefore);
        // Up to 150 seconds for the whole run, every screen with its screenshots included.
        QVERIFY(finished.wait(150000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);

        for (const QString& name : std::as_const(expected))
            QVERIFY2(QFileInfo::exists(QDir(home).filePath(name)), qPrintable(name + " was not written"));
        QStringList open;
        // QDirIterator only lists entries below home, so the folder itself is checked here.
        if (QFileInfo(home).permissions() & kOthers)
            open << home;
        // Hidden and System take in dot files and special files as well. NoDotAndDotDot keeps out
        // "." and "..", which would report home and its parent.
        QDirIterator written(home, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (written.hasNext()) {
            const QFileInfo entry(written.next());
            if (entry.permissions() & kOthers)
                open << QStringLiteral("%1 %2").arg(entry.filePath()).arg(int(entry.permissions()), 0, 16);
        }
        // The message lists every open path at once, so one run shows them all.
        QVERIFY2(open.isEmpty(), qPrintable(open.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestDocumentsFolder)
#include "tst_documentsfolder.moc"
