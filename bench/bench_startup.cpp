// Start-up to the first painted frame: the app's warm start (a registered member whose lists, news and
// pictures are saved in the home folder, offline) against a bare 320 x 568 window with 30 buttons. Each
// start is a fresh process of this program, so that neither profits from what the other loaded; both are
// timed from main() to the end of the paint pass that first draws the window (the home screen for the
// app), CPU time of the whole process and wall time, best of several starts. Goal: within 2.2x.
#include "app/KorvoAppDelegate.h"
#include "platform/Application.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"
#include "platform/WebEngineSetup.h"
#include "screens/CustomNavigationController.h"
#include "screens/SplashViewController.h"
#include "storage/SettingsKeys.h"
#include "storage/StorageManager.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>

namespace {

constexpr int kStarts = 7;

double clockMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Clocks {
    double cpuMs = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    double wallMs = clockMs(CLOCK_MONOTONIC);
};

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

// Calls back once the first paint pass that draws the widget (or anything in it) is over.
class FirstFrame : public QObject {
public:
    FirstFrame(QWidget* widget, std::function<void()> painted)
        : m_widget(widget)
        , m_painted(std::move(painted)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || m_seen || !m_widget)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == m_widget || m_widget->isAncestorOf(widget))) {
            m_seen = true;
            QTimer::singleShot(0, this, m_painted);
        }
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    std::function<void()> m_painted;
    bool m_seen = false;
};

void report(const Clocks& start, const QString& settingsBefore) {
    const Clocks end;
    const bool written = settingsFileStamp() != settingsBefore;
    std::printf("frame %.3f %.3f %d\n", end.cpuMs - start.cpuMs, end.wallMs - start.wallMs, written ? 1 : 0);
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

int startBareWindow(int argc, char* argv[], const Clocks& start) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(320, 568);
    auto* grid = new QGridLayout(&window);
    for (int i = 0; i < 30; ++i)
        grid->addWidget(new QPushButton(QStringLiteral("Knapp %1").arg(i + 1)), i / 3, i % 3);
    const FirstFrame frame(&window, [&] { report(start, {}); });
    window.show();
    return application.exec();
}

// As the app's main() starts it, without the options it does not need here.
int startApp(int argc, char* argv[], const Clocks& start, const QString& home) {
    prepareWebEngine();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvo Store"));
    QApplication::setOrganizationName(QStringLiteral("Korvo"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/logo.png")));
    Paths::setDocumentsDirectory(home);
    const QString settingsBefore = settingsFileStamp();

    KorvoAppDelegate delegate;
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &delegate,
                     [&delegate] { delegate.applicationWillTerminate(); });
    delegate.applicationDidFinishLaunching();
    NotificationCenter::defaultCenter().postNotification(ApplicationDidFinishLaunchingNotification);
    const auto* splash = qobject_cast<SplashViewController*>(delegate.navCon()->viewControllers().value(0));
    if (!splash || !splash->homeViewController()) {
        std::fprintf(stderr, "bench_startup: the home screen was not opened at start\n");
        return 1;
    }
    const FirstFrame frame(splash->homeViewController()->view(), [&] { report(start, settingsBefore); });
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
    Paths::setDocumentsDirectory(home);
    UserDefaults& settings = UserDefaults::standardUserDefaults();
    settings.setObject(QStringLiteral("bench-member"), kUserIdKey);
    settings.setBool(true, kConfirmedKey);
    settings.setObject(QStringLiteral("41234567"), kPhoneKey);
    settings.setObject(QStringLiteral("01.02.1990"), kDobKey);
    settings.setObject(QStringLiteral("0301"), kPostCodeKey);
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

struct Start {
    double cpuMs = std::numeric_limits<double>::infinity();
    double wallMs = std::numeric_limits<double>::infinity();
    bool settingsWritten = false;
};

// One fresh process of this program in the mode; infinite times when it failed.
Start timeStart(const QString& mode, const QString& home) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KORVO_OFFLINE"), QStringLiteral("1"));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {mode, home});
    if (!child.waitForFinished(60000) || child.exitCode() != 0) {
        std::fprintf(stderr, "bench_startup: %s start failed:\n%s\n", qPrintable(mode),
                     child.readAllStandardError().constData());
        return {};
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 4 && fields[0] == "frame")
            return {fields[1].toDouble(), fields[2].toDouble(), fields[3] == "1"};
    }
    std::fprintf(stderr, "bench_startup: %s start reported no frame\n", qPrintable(mode));
    return {};
}

} // namespace

int main(int argc, char* argv[]) {
    const Clocks start;
    if (argc == 3 && std::strcmp(argv[1], "--bare") == 0)
        return startBareWindow(argc, argv, start);
    if (argc == 3 && std::strcmp(argv[1], "--app") == 0)
        return startApp(argc, argv, start, QString::fromLocal8Bit(argv[2]));

    QCoreApplication application(argc, argv);
    QTemporaryDir home;
    prepareWarmHome(home.path());
    timeStart(QStringLiteral("--app"), home.path()); // the first start makes the database and folders

    Start bare;
    Start app;
    for (int run = 0; run < kStarts; ++run) {
        const Start window = timeStart(QStringLiteral("--bare"), home.path());
        const Start warm = timeStart(QStringLiteral("--app"), home.path());
        bare.cpuMs = std::min(bare.cpuMs, window.cpuMs);
        bare.wallMs = std::min(bare.wallMs, window.wallMs);
        app.cpuMs = std::min(app.cpuMs, warm.cpuMs);
        app.wallMs = std::min(app.wallMs, warm.wallMs);
        app.settingsWritten = app.settingsWritten || warm.settingsWritten;
    }
    std::printf("Start-up to the first painted frame, best of %d fresh processes each\n", kStarts);
    std::printf("  bare window, 320 x 568, 30 buttons:  CPU %7.1f ms   wall %7.1f ms\n", bare.cpuMs,
                bare.wallMs);
    std::printf("  app, warm home, registered, offline: CPU %7.1f ms   wall %7.1f ms\n", app.cpuMs,
                app.wallMs);
    std::printf("  ratio app / bare window:             CPU %7.2f x    wall %7.2f x   (goal <= 2.2 x)\n",
                app.cpuMs / bare.cpuMs, app.wallMs / bare.wallMs);
    std::printf("  settings file written before the first frame: %s\n", app.settingsWritten ? "yes" : "no");
    return 0;
}
