/*
 * Checks that the built-in simulator data, read through RatingBook, yields the rating lists and
 * weekly graphs that need to be shown. The first test scans the list from ratings() for an exact
 * 4.75 average, a store with no reviews, a store with one review, and a wide spread of averages.
 * The second asks storeStats() for each simulated store's weeks and checks how many there are,
 * that at least one store has a gap, and that the weeks are not empty. Each test builds its own
 * SimulatorData and RatingBook and passes the current UTC time.
 */
#include "sim/RatingBook.h"
#include "sim/SimulatorData.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

// The built-in ratings show every case of the rating lists and graphs: a spread of averages with exactly
// 4.75 among them, a store without reviews, one with a single review, and weeks with gaps.
class TestSimulatedRatings : public QObject {
    Q_OBJECT

private slots:
    void ratingListHoldsTheCasesWorthSeeing() {
        const SimulatorData data = SimulatorData::builtIn();
        const RatingBook book(data);
        const QJsonArray stores = book.ratings(QDateTime::currentDateTimeUtc());
        bool exact = false, none = false, single = false;
        // Starts inverted, with lowest at the top of the scale and highest at 0, so the first
        // reviewed store sets both.
        double lowest = 5, highest = 0;
        for (const QJsonValue& value : stores) {
            const QJsonObject store = value.toObject();
            const qint64 id = store.value("ShopId").toInteger();
            // Each rated store has to map back to a store in the same data set, so an unknown id
            // fails here.
            QVERIFY2(data.store(id), "every rated store has a position");
            const double average = store.value("Av2MonthRating").toDouble();
            const int reviews = store.value("Tot2MonthRatings").toInt();
            // Compared with == on purpose: the data has to produce exactly 4.75, not merely a
            // value close to it.
            exact |= average == 4.75;
            // Counts only if the all-time average is also 0, so a store that has older reviews but
            // none in two months does not satisfy this.
            none |= reviews == 0 && store.value("AvRating").toDouble() == 0;
            single |= reviews == 1;
            // Stores without reviews are left out of the range, so that such a store cannot
            // satisfy lowest < 2 on its own.
            if (reviews > 0) {
                lowest = std::min(lowest, average);
                highest = std::max(highest, average);
            }
        }
        QVERIFY(exact && none && single);
        QVERIFY(lowest < 2 && highest > 4.8);
    }

    void weeksAreAtMostTwelveWithAGap() {
        const SimulatorData data = SimulatorData::builtIn();
        const RatingBook book(data);
        bool gap = false;
        for (const SimulatedStoreRatings& store : data.storeRatings) {
            const QJsonArray weeks =
                book.storeStats(store.shopId, QDateTime::currentDateTimeUtc()).value("WeekRatings").toArray();
            QVERIFY(weeks.size() <= 12);
            // Pairs each week with the one before it, so a store with 0 or 1 weeks adds nothing to
            // gap.
            for (qsizetype i = 1; i < weeks.size(); ++i) {
                const int before = weeks[i - 1].toObject().value("WeekNr").toInt();
                const int week = weeks[i].toObject().value("WeekNr").toInt();
                // A gap is a jump of more than one week number, for example week 5 followed by
                // week 7. One such gap in any store is enough.
                gap |= week > before + 1;
                QVERIFY(weeks[i].toObject().value("Count").toInt() > 0);
            }
        }
        QVERIFY(gap);
    }
};

QTEST_MAIN(TestSimulatedRatings)
#include "tst_simulated_ratings.moc"
