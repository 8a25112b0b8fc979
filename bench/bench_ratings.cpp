// A ratings answer against SQLite itself, on disk and on a memory-backed file system (tmpfs). Times the
// app's own path for a ratings answer of 4 000 stores, from the bytes received to the stored stores: the
// reading (UTF-8 text and JSON, on the reader's thread in the app) and the handling (checks, matching with
// the stored stores, the write, the notification: the main thread's part), once on a database without
// stores (every store inserted) and once more with the same answer (every store already stored, nothing
// changed). The floor is the same rows written straight through SQLite's C interface on a file of the same
// schema in the same kind of folder: one prepared INSERT (or UPDATE by row id) per store, in one
// transaction. App and floor take turns, so that both meet the same load; each figure is the best wall
// time of its runs. Printed: the main thread's handling and the whole path (reading included) against the
// floor. Goal: both within 2x. Not covered: the transfer, the screens that redraw on the notification.
#include "bench/BenchSupport.h"
#include "platform/core/DebugLog.h"
#include "service/AnswerReader.h"
#include "service/RedireServer.h"
#include "service/RequestType.h"
#include "storage/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <optional>

namespace {

constexpr int kStores = 4000;
constexpr int kRuns = 9;

QByteArray ratingsAnswer(int count) {
    QStringList objects;
    for (int i = 0; i < count; ++i)
        objects << QStringLiteral("{\"ShopId\":%1,\"ShopName\":\"Butikk %1\",\"AvRating\":4.1,"
                                  "\"Av2MonthRating\":3.9,\"TotRatings\":10,\"Tot2MonthRatings\":4}")
                       .arg(i);
    return (QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']')).toUtf8();
}

double wallMs(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Timing {
    double first = std::numeric_limits<double>::infinity();
    double again = std::numeric_limits<double>::infinity();

    void keepBest(double firstMs, double againMs) {
        first = std::min(first, firstMs);
        again = std::min(again, againMs);
    }
};

struct AppTiming {
    Timing handled; // the main thread's part
    Timing whole;   // reading included
};

// One answer through the app: read as the reader's thread reads it, then handled as the main thread does.
std::pair<double, double> receive(const QByteArray& answer) {
    std::optional<ServiceAnswer> read;
    const double reading = wallMs([&] { read = AnswerReader::readBody(answer); });
    const double handling =
        wallMs([&] { RedireServer::sharedServer().handleReadAnswer(RequestTypeGetRatings, 200, read); });
    return {handling, reading + handling};
}

void appRun(const QString& folder, const QByteArray& answer, AppTiming& best) {
    Bench::FreshHome home(folder);
    const auto [firstHandled, firstWhole] = receive(answer);
    const auto [againHandled, againWhole] = receive(answer);
    best.handled.keepBest(firstHandled, againHandled);
    best.whole.keepBest(firstWhole, againWhole);
    if (Database::shared().ratableStores().size() != kStores) {
        std::fprintf(stderr, "bench_ratings: the stores were not stored\n");
        std::exit(1);
    }
}

void check(int result, sqlite3* database) {
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
        std::fprintf(stderr, "bench_ratings: %s\n", sqlite3_errmsg(database));
        std::exit(1);
    }
}

// The stores of the answer written as they are stored, every column bound, one statement run per store.
void writeRaw(sqlite3* database, const char* statement, bool byRowId) {
    check(sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr), database);
    sqlite3_stmt* prepared = nullptr;
    check(sqlite3_prepare_v2(database, statement, -1, &prepared, nullptr), database);
    for (int i = 0; i < kStores; ++i) {
        const QByteArray title = QStringLiteral("Butikk %1").arg(i).toUtf8();
        sqlite3_bind_int64(prepared, 1, i);
        sqlite3_bind_text(prepared, 2, title.constData(), int(title.size()), SQLITE_TRANSIENT);
        sqlite3_bind_null(prepared, 3);
        sqlite3_bind_null(prepared, 4);
        sqlite3_bind_int(prepared, 5, 0);
        sqlite3_bind_double(prepared, 6, 0);
        sqlite3_bind_double(prepared, 7, 0);
        sqlite3_bind_double(prepared, 8, 4.1);
        sqlite3_bind_double(prepared, 9, 3.9);
        sqlite3_bind_int64(prepared, 10, 10);
        sqlite3_bind_int64(prepared, 11, 4);
        sqlite3_bind_int(prepared, 12, 1);
        if (byRowId)
            sqlite3_bind_int64(prepared, 13, i + 1);
        check(sqlite3_step(prepared), database);
        sqlite3_reset(prepared);
    }
    sqlite3_finalize(prepared);
    check(sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr), database);
}

void rawRun(const QString& folder, Timing& best) {
    static const char* insert =
        "INSERT INTO store (storeID, title, addressTitle, telephone, wash, latitude, longitude, avRating, "
        "av2MonthRating, totRatings, tot2MonthRatings, isRatable) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?)";
    static const char* update =
        "UPDATE store SET storeID = ?, title = ?, addressTitle = ?, telephone = ?, wash = ?, latitude = ?, "
        "longitude = ?, avRating = ?, av2MonthRating = ?, totRatings = ?, tot2MonthRatings = ?, "
        "isRatable = ? WHERE id = ?";
    QTemporaryDir directory(QDir(folder).filePath(QStringLiteral("korvo-floor-XXXXXX")));
    const QString path = directory.filePath(QString::fromLatin1(Database::fileName));
    { Database schema(path); } // the app's own tables and indexes
    sqlite3* database = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &database), database);
    const double first = wallMs([&] { writeRaw(database, insert, false); });
    const double again = wallMs([&] { writeRaw(database, update, true); });
    sqlite3_close(database);
    best.keepBest(first, again);
}

// Prints the figures of one kind of folder; true when both are within the goal.
bool compare(const char* where, const QString& folder, const QByteArray& answer) {
    Timing raw;
    AppTiming app;
    for (int run = 0; run < kRuns; ++run) {
        rawRun(folder, raw);
        appRun(folder, answer, app);
    }
    std::printf("%s (%s)\n", where, qPrintable(folder));
    std::printf("  %-38s %9s %9s %9s %7s %8s\n", "ratings answer of 4 000 stores", "SQLite", "handled",
                "+ read", "ratio", "+ read");
    std::printf("  %-38s %6.2f ms %6.2f ms %6.2f ms %6.2fx %7.2fx\n", "first (every store inserted)",
                raw.first, app.handled.first, app.whole.first, app.handled.first / raw.first,
                app.whole.first / raw.first);
    std::printf("  %-38s %6.2f ms %6.2f ms %6.2f ms %6.2fx %7.2fx\n",
                "again, identical (every store updated)", raw.again, app.handled.again, app.whole.again,
                app.handled.again / raw.again, app.whole.again / raw.again);
    return app.whole.first <= 2 * raw.first && app.whole.again <= 2 * raw.again;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    DebugLog::Capture quiet;
    const QByteArray answer = ratingsAnswer(kStores);
    std::printf("Goal: the app within 2x the SQLite floor; ratio = handled / SQLite, + read = whole path.\n");
    bool withinGoal = compare("on disk", QDir::tempPath(), answer);
    const QString tmpfs = QStringLiteral("/dev/shm");
    if (QDir(tmpfs).exists())
        withinGoal = compare("on tmpfs", tmpfs, answer) && withinGoal;
    else
        std::printf("on tmpfs: %s is missing, not measured\n", qPrintable(tmpfs));
    return withinGoal ? 0 : 1;
}
