// Start-up to the first painted frame: the app's warm start (a registered member whose lists, news and
// pictures are saved in the home folder, offline) against a bare 320 x 568 window with 30 buttons. Each
// start is a fresh process, best of several starts, CPU time of the whole process and wall time, until the
// end of the paint pass that first draws the window (the home screen for the app). Two views of it:
//  - our own work, from main(): both started by this program, so both have the same libraries loaded;
//  - the whole process, from launch: the bare window is a Qt Widgets program of its own
//    (bench_bare_window), the app pays for loading everything it links.
// Goal: within 2.2x.
#include "app/KorvoAppDelegate.h"
#include "bench/BenchSupport.h"
#include "bench/FirstFrame.h"
#include "platform/core/Paths.h"
#include "platform/core/UserDefaults.h"
#include "platform/media/WebEngineSetup.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/PictureFileIcon.h"
#include "screens/CustomNavigationController.h"
#include "screens/SplashViewController.h"
#include "storage/SettingsKeys.h"
#include "storage/StorageManager.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr int kStarts = 7;

// The settings file as the disk has it: a replaced file is a new inode.
QString settingsFileStamp() {
    struct stat status {};
    const QByteArray path =
        QDir(Paths::documentsDirectory()).filePath(QStringLiteral("Settings.dat")).toLocal8Bit();
    if (stat(path.constData(), &status) != 0)
        return QStringLiteral("none");
    return QStringLiteral("%1.%2.%3")
        .arg(status.st_ino)
        .arg(status.st_mtim.tv_sec)
        .arg(status.st_mtim.tv_nsec);
}

// As the app's main() starts it, without the options it does not need here.
int startApp(int argc, char* argv[], const Bench::Clocks& atMain, const QString& home) {
    prepareWebEngine();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvo Store"));
    QApplication::setOrganizationName(QStringLiteral("Korvo"));
    QApplication::setWindowIcon(pictureFileIcon(QStringLiteral(":/pictures/logo.png")));
    Paths::setDocumentsDirectory(home);
    const QString settingsBefore = settingsFileStamp();

    KorvoAppDelegate delegate;
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &delegate,
                     [&delegate] { delegate.applicationWillTerminate(); });
    delegate.applicationDidFinishLaunching();
    Application::shared().finishLaunching();
    const auto* splash = qobject_cast<SplashViewController*>(delegate.navCon()->viewControllers().value(0));
    if (!splash || !splash->homeViewController()) {
        std::fprintf(stderr, "bench_startup: the home screen was not opened at start\n");
        return 1;
    }
    const Bench::FirstFrame frame(splash->homeViewController()->view(),
                                  [&] { Bench::reportFrame(atMain, settingsFileStamp() != settingsBefore); });
    return application.exec();
}

QByteArray pictureBytes(const QColor& colour) {
    QImage picture(436, 608, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// A member who has used the app: registered, with four saved lists of ten coupons, their pictures and
// picture versions, and the news last seen.
void prepareWarmHome(const QString& home) {
    Bench::registerMemberAt(home);
    UserDefaults& settings = UserDefaults::standardUserDefaults();
    const QList<std::pair<QString, int>> lists = {{kCachedOffersKey, 147},
                                                  {kCachedPromotionsKey, 143},
                                                  {kCachedLoyaltyCardsKey, 145},
                                                  {kCachedRewardsKey, 146}};
    for (const auto& [key, type] : lists) {
        QVariantList saved;
        for (int i = 0; i < 10; ++i) {
            const QString id = QString::number(type * 100 + i);
            const QString url = QStringLiteral("http://127.0.0.1:9/bilder/%1.png").arg(id);
            saved.append(QVariantMap{{QStringLiteral("Id"), id},
                                     {QStringLiteral("TypeId"), QString::number(type)},
                                     {QStringLiteral("AmountLeft"), QStringLiteral("3")},
                                     {QStringLiteral("Text"), QStringLiteral("Kaffe og bolle %1").arg(i)},
                                     {QStringLiteral("SubText"), QStringLiteral("Gjelder i alle butikker")},
                                     {QStringLiteral("Url"), url},
                                     {QStringLiteral("Version"), QStringLiteral("2")},
                                     {QStringLiteral("Expires"), QStringLiteral("31.12.2099 23:59:00")},
                                     {QStringLiteral("Universe"), QStringLiteral("MAT")}});
            settings.setObjectInDictionary(QVariantMap{{kVersionNumberKey, 2}, {kImageUrlKey, url}},
                                           QStringLiteral("%1_%2").arg(type).arg(id), kVersionDictionaryKey);
            StorageManager::sharedStorageManager().saveImage(pictureBytes(QColor::fromHsv(i * 36, 200, 200)),
                                                             url);
        }
        settings.setObject(saved, key);
    }
    settings.setObject(QVariantList{QStringLiteral("n1"), QStringLiteral("n2")}, kCachedNewsKey);
    settings.setInteger(0, kNewNewsInCacheKey);
    settings.synchronize();
    UserDefaults::resetStandardUserDefaults();
}

// Times of one start, or the best of several; infinite when a start failed.
struct Start {
    double cpuMs = std::numeric_limits<double>::infinity();
    double wallMs = std::numeric_limits<double>::infinity();
    double launchCpuMs = std::numeric_limits<double>::infinity();
    double launchWallMs = std::numeric_limits<double>::infinity();
    bool settingsWritten = false;

    void keepBest(const Start& other) {
        cpuMs = std::min(cpuMs, other.cpuMs);
        wallMs = std::min(wallMs, other.wallMs);
        launchCpuMs = std::min(launchCpuMs, other.launchCpuMs);
        launchWallMs = std::min(launchWallMs, other.launchWallMs);
        settingsWritten = settingsWritten || other.settingsWritten;
    }
};

// One fresh process of the program with the arguments.
Start timeStart(const QString& program, const QStringList& arguments) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KORVO_OFFLINE"), QStringLiteral("1"));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    const double launchedMs = Bench::clockMs(CLOCK_MONOTONIC);
    child.start(program, arguments);
    const QString name = QStringLiteral("%1 %2").arg(program, arguments.value(0));
    if (!child.waitForFinished(60000) || child.exitCode() != 0) {
        std::fprintf(stderr, "bench_startup: %s failed:\n%s\n", qPrintable(name),
                     child.readAllStandardError().constData());
        return {};
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 6 && fields[0] == "frame")
            return {fields[1].toDouble(), fields[2].toDouble(), fields[3].toDouble(),
                    fields[4].toDouble() - launchedMs, fields[5] == "1"};
    }
    std::fprintf(stderr, "bench_startup: %s reported no frame\n", qPrintable(name));
    return {};
}

void printRow(const char* what, double cpuMs, double wallMs) {
    std::printf("    %-38s CPU %7.1f ms   wall %7.1f ms\n", what, cpuMs, wallMs);
}

void printRatio(double cpuRatio, double wallRatio) {
    std::printf("    %-38s CPU %7.2f x    wall %7.2f x   (goal <= 2.2 x)\n",
                "ratio app / bare window:", cpuRatio, wallRatio);
}

} // namespace

int main(int argc, char* argv[]) {
    const Bench::Clocks atMain;
    if (argc == 3 && std::strcmp(argv[1], "--bare") == 0)
        return Bench::showBareWindow(argc, argv, [&] { Bench::reportFrame(atMain, false); });
    if (argc == 3 && std::strcmp(argv[1], "--app") == 0)
        return startApp(argc, argv, atMain, QString::fromLocal8Bit(argv[2]));

    QCoreApplication application(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString bareProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_bare_window");
    QTemporaryDir home;
    prepareWarmHome(home.path());
    timeStart(self, {QStringLiteral("--app"), home.path()}); // the first start makes the database and folders

    Start bareHere;
    Start bareAlone;
    Start app;
    for (int run = 0; run < kStarts; ++run) {
        bareHere.keepBest(timeStart(self, {QStringLiteral("--bare"), home.path()}));
        bareAlone.keepBest(timeStart(bareProgram, {}));
        app.keepBest(timeStart(self, {QStringLiteral("--app"), home.path()}));
    }
    std::printf("Start-up to the first painted frame, best of %d fresh processes each\n", kStarts);
    std::printf("  our own work, from main() (both in this program, the same libraries loaded):\n");
    printRow("bare window, 320 x 568, 30 buttons:", bareHere.cpuMs, bareHere.wallMs);
    printRow("app, warm home, registered, offline:", app.cpuMs, app.wallMs);
    printRatio(app.cpuMs / bareHere.cpuMs, app.wallMs / bareHere.wallMs);
    std::printf("  the whole process, from launch (the bare window a Qt Widgets program of its own):\n");
    printRow("bare window program:", bareAlone.launchCpuMs, bareAlone.launchWallMs);
    printRow("app, warm home, registered, offline:", app.launchCpuMs, app.launchWallMs);
    printRow("of which before main() (loading):", app.launchCpuMs - app.cpuMs, app.launchWallMs - app.wallMs);
    printRatio(app.launchCpuMs / bareAlone.launchCpuMs, app.launchWallMs / bareAlone.launchWallMs);
    std::printf("  settings file written before the first frame: %s\n", app.settingsWritten ? "yes" : "no");
    return 0;
}
