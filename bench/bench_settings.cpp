// New coupons note their picture versions in the settings. Times the bookkeeping of 200 and 1 000 new
// coupon records, up to and including the settings reaching the disk, against one write of the same
// settings measured in the same run (wall time, best of several runs). Goal: within 2x one write, and
// linear in the number of coupons.
#include "bench/BenchSupport.h"
#include "platform/core/DebugLog.h"
#include "platform/core/UserDefaults.h"
#include "service/RedireCoupon.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

namespace {

struct Timing {
    double bookkeepingMs = std::numeric_limits<double>::infinity();
    double oneWriteMs = std::numeric_limits<double>::infinity();
};

Timing timeNewCoupons(int count) {
    Timing best;
    for (int run = 0; run < 5; ++run) {
        Bench::FreshHome home;
        std::vector<std::unique_ptr<RedireCoupon>> coupons;
        for (int i = 0; i < count; ++i)
            coupons.push_back(std::make_unique<RedireCoupon>(
                QVariantMap{{QStringLiteral("Id"), QString::number(i)},
                            {QStringLiteral("TypeId"), QStringLiteral("145")}}));
        QCoreApplication::processEvents(); // the records' own first look at their pictures (they have none)

        UserDefaults& settings = UserDefaults::standardUserDefaults();
        QElapsedTimer timer;
        timer.start();
        // What a new record does on its first look at its picture: no saved entry yet, so one is saved.
        for (const auto& coupon : coupons) {
            if (coupon->dictionaryWithSavedVersionForCurrentCoupon().isEmpty())
                coupon->saveVersionNumber(
                    2, QStringLiteral("http://bilder.korvo.example/%1.png").arg(coupon->ID()));
        }
        QCoreApplication::processEvents(); // the turn ends: the settings reach the disk
        best.bookkeepingMs = std::min(best.bookkeepingMs, double(timer.nsecsElapsed()) / 1e6);

        // The store writes only what changed: one more value makes the whole map go to the disk again.
        settings.setInteger(run, QStringLiteral("benchmarkRun"));
        timer.restart();
        settings.synchronize();
        best.oneWriteMs = std::min(best.oneWriteMs, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    DebugLog::Capture quiet;
    const Timing small = timeNewCoupons(200);
    const Timing large = timeNewCoupons(1000);
    std::printf("%-12s %16s %14s %12s\n", "new coupons", "bookkeeping ms", "one write ms", "ratio");
    std::printf("%-12d %16.2f %14.2f %11.2fx\n", 200, small.bookkeepingMs, small.oneWriteMs,
                small.bookkeepingMs / small.oneWriteMs);
    std::printf("%-12d %16.2f %14.2f %11.2fx (goal 2x)\n", 1000, large.bookkeepingMs, large.oneWriteMs,
                large.bookkeepingMs / large.oneWriteMs);
    std::printf("per-coupon growth 200 -> 1000: %.2f (1 = linear)\n",
                (large.bookkeepingMs / 1000) / (small.bookkeepingMs / 200));
    return 0;
}
