// No answer freezes the window, timed on the app's own start: a registered member opens the app with a
// fresh database, the home asks the service for all coupons (twice as it opens), the rating allowance and
// the news, and a loopback service on a thread of its own answers GetAllCoupons with a list of the size of
// the case, every other call with an empty answer, each a second after it was asked, once the home is on
// the screen. Each case is a fresh process of this program. The main thread is watched by a 1 ms timer
// from the end of the first frame until every answer was handled, the new flags are in the database and
// the home has counted them. Printed per case: the longest pause of the main thread, how much of it the
// main thread itself ran (the rest went to other programs on a busy machine), the longest the main thread
// ran between two ticks anywhere (its largest piece of work), the budget of a pause (50 ms up to 1 MB,
// 100 ms up to the 10 MiB cap) and the pause relative to the start with an empty list, measured in the same
// run. The budget is checked against the wall-clock pause. Not covered: the first frame itself (the same in
// every case, bench_startup times it), the coupons' pictures (the list's addresses lead nowhere) and answers
// of the other calls.
#include "app/KorvoAppDelegate.h"
#include "bench/BenchSupport.h"
#include "bench/FirstFrame.h"
#include "platform/core/Configuration.h"
#include "platform/core/DebugLog.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/Application.h"
#include "screens/CustomNavigationController.h"
#include "screens/SplashViewController.h"
#include "service/RedireNotifications.h"
#include "service/RedireServer.h"
#include "storage/Database.h"
#include "storage/SettingsKeys.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Long enough for the first frame to be drawn before any answer arrives.
constexpr int kAnswerDelayMs = 1000;

// Answers GetAllCoupons with the list it was made with and every other call with an empty answer.
class StartService : public QTcpServer {
public:
    explicit StartService(QByteArray allCoupons)
        : m_allCoupons(std::move(allCoupons)) {}

    int allCouponsAsked() const { return m_allCouponsAsked.loadRelaxed(); }

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            *request += socket->readAll();
            const qsizetype headerEnd = request->indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            const qsizetype lengthAt = request->toLower().indexOf("content-length:");
            const qsizetype length =
                lengthAt < 0 ? 0
                             : request->mid(lengthAt + 15, request->indexOf("\r\n", lengthAt) - lengthAt - 15)
                                   .trimmed()
                                   .toLongLong();
            if (request->size() < headerEnd + 4 + length)
                return;
            const QByteArray body = answerTo(request->left(headerEnd));
            QTimer::singleShot(kAnswerDelayMs, socket, [socket, body] {
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\n"
                              "Connection: close\r\nContent-Length: " +
                              QByteArray::number(body.size()) + "\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    QByteArray answerTo(const QByteArray& header) {
        if (header.contains("/v1/"))
            return "{\"RatingAvailable\":false}";
        for (const char* operation : {"GetAllCoupons", "GetNews", "GetSplashAd", "GetUserInfo"}) {
            if (header.contains(QByteArray("/") + operation + "\"")) {
                if (std::strcmp(operation, "GetAllCoupons") == 0) {
                    m_allCouponsAsked.fetchAndAddRelaxed(1);
                    return m_allCoupons;
                }
                return Bench::soapAnswer(QString::fromLatin1(operation), QString());
            }
        }
        return Bench::soapAnswer(QStringLiteral("Unknown"), QString());
    }

    const QByteArray m_allCoupons;
    QAtomicInt m_allCouponsAsked;
};

// Time the calling thread spent on a processor: on a busy machine a pause is partly other programs'.
qint64 mainThreadRunNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void prepareMemberHome(const QString& home) {
    Bench::registerMemberAt(home);
    UserDefaults& settings = UserDefaults::standardUserDefaults();
    settings.synchronize();
    UserDefaults::resetStandardUserDefaults();
}

// One start with a list of that many coupons; prints "pause <ms> <flags> <announced> <sent>".
int startApp(int argc, char* argv[], int coupons) {
    QApplication application(argc, argv);
    DebugLog::Capture quiet;
    QTemporaryDir home;
    prepareMemberHome(home.path());

    QThread serviceThread;
    StartService service(Bench::couponListAnswer(QStringLiteral("GetAllCoupons"), coupons));
    service.listen(QHostAddress::LocalHost, 0);
    service.moveToThread(&serviceThread);
    serviceThread.start();
    Configuration configuration = Configuration::current();
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(service.serverPort());
    configuration.soapEndpoint = QUrl(base + QStringLiteral("/Feed5/Korvo.asmx"));
    configuration.ratingBaseUrl = QUrl(base + QStringLiteral("/v1"));
    Configuration::setCurrent(configuration);

    int announced = 0;
    NotificationCenter::defaultCenter().addObserver(&application, RedireAllCouponsNotification,
                                                    [&](const Notification&) { ++announced; });
    KorvoAppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    NotificationCenter::defaultCenter().postNotification(ApplicationDidFinishLaunchingNotification);
    if (!Application::shared().isOnline()) {
        std::fprintf(stderr, "bench_freeze: the app believes it is offline\n");
        return 1;
    }

    const auto* splash = qobject_cast<SplashViewController*>(delegate.navCon()->viewControllers().value(0));
    if (!splash || !splash->homeViewController()) {
        std::fprintf(stderr, "bench_freeze: the home screen was not opened at start\n");
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 lastRun = 0;
    qint64 longest = 0;
    qint64 ranInLongest = 0;
    qint64 longestRun = 0;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 run = mainThreadRunNs();
        longestRun = std::max(longestRun, run - lastRun);
        if (now - lastTick > longest) {
            longest = now - lastTick;
            ranInLongest = run - lastRun;
        }
        lastTick = now;
        lastRun = run;
    });
    const Bench::FirstFrame frame(splash->homeViewController()->view(), [&] {
        lastTick = clock.nsecsElapsed();
        lastRun = mainThreadRunNs();
        watch.start();
    });
    QTimer settle;
    settle.setInterval(200);
    QObject::connect(&settle, &QTimer::timeout, [&] {
        if (announced > 0 && watch.isActive() && RedireServer::sharedServer().connectionsInFlight() == 0)
            application.quit();
    });
    settle.start();
    QTimer::singleShot(120000, &application, [&] { application.exit(1); });
    const int result = application.exec();
    const qsizetype flags = Database::shared().fetchAllBadges().size();
    std::printf("pause %.3f %.3f %.3f %lld %d %d\n", double(longest) / 1e6, double(ranInLongest) / 1e6,
                double(longestRun) / 1e6, qlonglong(flags), announced, service.allCouponsAsked());
    serviceThread.quit();
    serviceThread.wait();
    return result;
}

struct Start {
    double pauseMs = -1;
    double ranMs = -1;
    double longestRunMs = -1;
    qsizetype flags = 0;
    int announced = 0;
    int sent = 0;
};

Start timeStart(int coupons) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--start"), QString::number(coupons)});
    if (!child.waitForFinished(180000) || child.exitCode() != 0) {
        std::fprintf(stderr, "bench_freeze: the start with %d coupons failed:\n%s\n", coupons,
                     child.readAllStandardError().constData());
        return {};
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 7 && fields[0] == "pause")
            return {fields[1].toDouble(),   fields[2].toDouble(), fields[3].toDouble(),
                    fields[4].toLongLong(), fields[5].toInt(),    fields[6].toInt()};
    }
    return {};
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && std::strcmp(argv[1], "--start") == 0)
        return startApp(argc, argv, std::atoi(argv[2]));

    QCoreApplication application(argc, argv);
    struct Case {
        const char* name;
        int coupons;
    };
    const QList<Case> cases = {
        {"1 600 coupons", 1600},
        {"1 MB of coupons", 3900},
        {"10 MB of coupons", 39500},
    };
    const Start baseline = timeStart(0);
    std::printf("Start of a registered member, fresh database; GetAllCoupons answered with:\n");
    std::printf("%-21s %9s %14s %10s %12s %9s %9s %8s %14s\n", "answer", "bytes", "longest pause",
                "of it ran", "longest run", "budget", "vs empty", "flags", "sent/announced");
    const auto print = [](const char* name, qsizetype bytes, const Start& start, const char* budget,
                          double ratio) {
        std::printf("%-21s %9lld %11.1f ms %7.1f ms %9.1f ms %9s %8.1fx %8lld %8d/%d\n", name,
                    qlonglong(bytes), start.pauseMs, start.ranMs, start.longestRunMs, budget, ratio,
                    qlonglong(start.flags), start.sent, start.announced);
    };
    print("empty list (baseline)", 0, baseline, "", 1.0);
    int failures = baseline.pauseMs < 0 ? 1 : 0;
    for (const Case& entry : cases) {
        const qsizetype bytes =
            Bench::couponListAnswer(QStringLiteral("GetAllCoupons"), entry.coupons).size();
        const Start start = timeStart(entry.coupons);
        const double budget = bytes <= 1024 * 1024 ? 50 : 100;
        failures += start.pauseMs < 0 || start.pauseMs > budget || start.flags != entry.coupons ? 1 : 0;
        print(entry.name, bytes, start, budget == 50 ? "50 ms" : "100 ms", start.pauseMs / baseline.pauseMs);
    }
    return failures == 0 ? 0 : 1;
}
