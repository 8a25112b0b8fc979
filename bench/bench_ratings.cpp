// A ratings answer against SQLite itself. Times the handling of a ratings answer of 4 000 stores, from its
// text to the stored stores, once on a database without stores (every store inserted) and once more with
// the same answer (every store already stored), against the floor of the same writes made straight through
// SQLite's C interface on a file of the same schema: one prepared INSERT (or UPDATE by row id) per store,
// in one transaction (wall time, best of several runs, measured in the same run). The answer's reading,
// checks and notification count against the app; the floor has none of them. Goal: both within 2x.
#include "bench/BenchSupport.h"
#include "platform/core/DebugLog.h"
#include "service/RedireServer.h"
#include "storage/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <limits>

namespace {

constexpr int kStores = 4000;
constexpr int kRuns = 5;

QString ratingsAnswer(int count) {
    QStringList objects;
    for (int i = 0; i < count; ++i)
        objects << QStringLiteral("{\"ShopId\":%1,\"ShopName\":\"Butikk %1\",\"AvRating\":4.1,"
                                  "\"Av2MonthRating\":3.9,\"TotRatings\":10,\"Tot2MonthRatings\":4}")
                       .arg(i);
    return QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']');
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
};

Timing appTiming(const QString& answer) {
    Timing best;
    for (int run = 0; run < kRuns; ++run) {
        Bench::FreshHome home;
        RedireServer& server = RedireServer::sharedServer();
        best.first = std::min(best.first, wallMs([&] { server.parseRatings(answer); }));
        best.again = std::min(best.again, wallMs([&] { server.parseRatings(answer); }));
        if (Database::shared().ratableStores().size() != kStores) {
            std::fprintf(stderr, "bench_ratings: the stores were not stored\n");
            std::exit(1);
        }
    }
    return best;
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

Timing rawTiming() {
    static const char* insert =
        "INSERT INTO store (storeID, title, addressTitle, telephone, wash, latitude, longitude, avRating, "
        "av2MonthRating, totRatings, tot2MonthRatings, isRatable) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?)";
    static const char* update =
        "UPDATE store SET storeID = ?, title = ?, addressTitle = ?, telephone = ?, wash = ?, latitude = ?, "
        "longitude = ?, avRating = ?, av2MonthRating = ?, totRatings = ?, tot2MonthRatings = ?, "
        "isRatable = ? WHERE id = ?";
    Timing best;
    for (int run = 0; run < kRuns; ++run) {
        QTemporaryDir directory;
        const QString path = directory.filePath(QString::fromLatin1(Database::fileName));
        { Database schema(path); } // the app's own tables and indexes
        sqlite3* database = nullptr;
        check(sqlite3_open(path.toUtf8().constData(), &database), database);
        best.first = std::min(best.first, wallMs([&] { writeRaw(database, insert, false); }));
        best.again = std::min(best.again, wallMs([&] { writeRaw(database, update, true); }));
        sqlite3_close(database);
    }
    return best;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    DebugLog::Capture quiet;
    const QString answer = ratingsAnswer(kStores);
    const Timing raw = rawTiming();
    const Timing app = appTiming(answer);
    std::printf("%-38s %10s %12s %8s %6s\n", "ratings answer of 4 000 stores", "app ms", "SQLite ms", "ratio",
                "goal");
    std::printf("%-38s %10.2f %12.2f %7.2fx %6s\n", "first (every store inserted)", app.first, raw.first,
                app.first / raw.first, "2x");
    std::printf("%-38s %10.2f %12.2f %7.2fx %6s\n", "again, identical (every store updated)", app.again,
                raw.again, app.again / raw.again, "2x");
    return app.first <= 2 * raw.first && app.again <= 2 * raw.again ? 0 : 1;
}
