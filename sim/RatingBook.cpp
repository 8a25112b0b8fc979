/*
 * Keeps coffee-rating state on top of the seeded SimulatorData, which it holds by reference, so
 * the data must outlive the book. Each member has at most one rating window. ratingState opens one
 * on demand in a store picked from the member's hash, purchase replaces it with one for a given
 * store, and rate checks a rating against it and records it. ratings and storeStats add the
 * recorded ratings to the seeded weekly counts.
 */
#include "sim/RatingBook.h"

#include <QCryptographicHash>
#include <QTimeZone>

#include <cmath>

namespace {

// "Two months" of the rating list, in whole weeks.
constexpr int twoMonthWeeks = 9;

double rounded(double value) {
    // This rounds to two decimals: 3.14159 becomes 3.14, and 3.146 becomes 3.15.
    return std::round(value * 100) / 100;
}

QString timeToLive(const QDateTime& moment) {
    // The time is written in UTC with milliseconds followed by four zeros, giving seven fractional
    // digits: 12:00:00.5 becomes 12:00:00.5000000.
    return moment.toTimeZone(QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) +
           QStringLiteral("0000");
}

} // namespace

RatingBook::RatingBook(const SimulatorData& data)
    : m_data(data) {}

QString RatingBook::shopName(qint64 shopId) const {
    const SimulatedStore* store = m_data.store(shopId);
    return store ? store->name : QStringLiteral("Korvo Store %1").arg(shopId);
}

RatingBook::Window& RatingBook::openWindow(const QString& userId, const QDateTime& now) {
    Window& window = m_windows[userId];
    // A window is reused while it has an identifier and has not closed, even when its ratings are
    // used up.
    if (window.ratingId != 0 && window.closes > now)
        return window;
    // Each new purchase happens in another of the rated stores, the same sequence for the same member.
    const QByteArray digest = QCryptographicHash::hash(userId.toUtf8(), QCryptographicHash::Md5);
    const qint64 stores = m_data.storeRatings.size();
    // The first byte of the member's hash picks the starting store, and the rising rating id moves
    // it on. Example with three stores, first byte 42 and next id 5000000001: 5000000043 mod 3 is
    // 0, and one id later the result is 1. qMax keeps the divisor at least 1.
    const qint64 index = (qint64(quint8(digest.at(0))) + m_nextRatingId) % qMax<qint64>(stores, 1);
    window.ratingId = m_nextRatingId++;
    window.shopId = stores > 0 ? m_data.storeRatings.at(index).shopId : 0;
    // The minutes are widened to 64 bits before being multiplied into seconds.
    window.closes = now.addSecs(qint64(m_data.ratingWindowMinutes) * 60);
    window.given = 0;
    return window;
}

bool RatingBook::purchase(const QString& userId, qint64 shopId, const QDateTime& now) {
    const bool rated =
        std::any_of(m_data.storeRatings.begin(), m_data.storeRatings.end(),
                    [shopId](const SimulatedStoreRatings& store) { return store.shopId == shopId; });
    if (userId.isEmpty() || !rated)
        return false;
    // Any existing window is replaced, whether or not its ratings were used, and gets a fresh
    // rating id.
    Window& window = m_windows[userId];
    window.ratingId = m_nextRatingId++;
    window.shopId = shopId;
    window.closes = now.addSecs(qint64(m_data.ratingWindowMinutes) * 60);
    window.given = 0;
    return true;
}

QJsonObject RatingBook::ratingState(const QString& userId, const QDateTime& now) {
    const qint64 epoch = now.toSecsSinceEpoch();
    QJsonObject state{{QStringLiteral("Epoch"), epoch}};
    // Without a member or any rated stores, every field is still sent, with zeros, RatingAvailable
    // false and both times set to now.
    if (userId.isEmpty() || m_data.storeRatings.isEmpty()) {
        state.insert(QStringLiteral("RatingAvailable"), false);
        state.insert(QStringLiteral("TimeToLive"), timeToLive(now));
        state.insert(QStringLiteral("RatingId"), 0);
        state.insert(QStringLiteral("ShopId"), 0);
        state.insert(QStringLiteral("NoRatings"), 0);
        state.insert(QStringLiteral("RemRatings"), 0);
        state.insert(QStringLiteral("EpochTTL"), epoch);
        state.insert(QStringLiteral("ShopName"), QString());
        return state;
    }
    // Reading the state can open a window, so this call changes the book and can use up a rating
    // id.
    const Window& window = openWindow(userId, now);
    const int remaining = m_data.ratingsPerWindow - window.given;
    const bool available = remaining > 0;
    state.insert(QStringLiteral("RatingAvailable"), available);
    state.insert(QStringLiteral("TimeToLive"), timeToLive(window.closes));
    state.insert(QStringLiteral("RatingId"), window.ratingId);
    state.insert(QStringLiteral("ShopId"), window.shopId);
    state.insert(QStringLiteral("NoRatings"), window.given);
    state.insert(QStringLiteral("RemRatings"), remaining);
    // A used-up window reads as closed: its end is now.
    state.insert(QStringLiteral("EpochTTL"), available ? window.closes.toSecsSinceEpoch() : epoch);
    state.insert(QStringLiteral("ShopName"), shopName(window.shopId));
    return state;
}

RatingOutcome RatingBook::rate(const QString& userId, qint64 shopId, qint64 ratingId, int rating,
                               const QDateTime& now) {
    const auto window = m_windows.find(userId);
    // The rating must name the member's current window by its id and arrive before the window
    // closes; an older rating id is refused.
    if (userId.isEmpty() || window == m_windows.end() || window->ratingId != ratingId ||
        window->closes <= now)
        return {false, QStringLiteral("No rating is open for this purchase"), false};
    if (window->shopId != shopId)
        return {false, QStringLiteral("The purchase was made in another store"), false};
    if (rating < 1 || rating > 5)
        return {false, QStringLiteral("A rating is from 1 to 5"), false};
    if (window->given >= m_data.ratingsPerWindow)
        return {false, QStringLiteral("No ratings are left for this purchase"), false};
    ++window->given;
    m_ratings.append({shopId, rating, now});
    // The member's count runs across all windows, so a bonus can come from ratings given in
    // different windows.
    const int given = ++m_ratingsByMember[userId];
    // A bonus falls on every bonusEvery-th accepted rating: with bonusEvery 3, the third, sixth
    // and so on.
    return {true, {}, given % m_data.bonusEvery == 0};
}

RatingBook::Summary RatingBook::summary(const SimulatedStoreRatings& store, const QDateTime& now) const {
    Summary result;
    const qsizetype weeks = store.weeks.size();
    for (qsizetype index = 0; index < weeks; ++index) {
        const SimulatedRatingWeek& week = store.weeks.at(index);
        result.count += week.count;
        // Each seeded week adds count × average, so the averages are weighted by each week's
        // number of ratings.
        result.sum += week.count * week.average;
        // Only the last nine seeded weeks count for two months: with twelve weeks these are
        // indices 3 to 11; with fewer than nine weeks, all of them count.
        if (index >= weeks - twoMonthWeeks) {
            result.twoMonthCount += week.count;
            result.twoMonthSum += week.count * week.average;
        }
    }
    for (const Rating& rating : m_ratings) {
        if (rating.shopId != store.shopId)
            continue;
        result.count += 1;
        result.sum += rating.points;
        // A recorded rating counts for two months while fewer than 63 whole days have passed since
        // it was given.
        if (rating.when.daysTo(now) < twoMonthWeeks * 7) {
            result.twoMonthCount += 1;
            result.twoMonthSum += rating.points;
        }
    }
    return result;
}

QJsonArray RatingBook::ratings(const QDateTime& now) const {
    QJsonArray result;
    for (const SimulatedStoreRatings& store : m_data.storeRatings) {
        const Summary totals = summary(store, now);
        result.append(
            QJsonObject{{QStringLiteral("ShopId"), store.shopId},
                        {QStringLiteral("ShopName"), shopName(store.shopId)},
                        {QStringLiteral("AvRating"), totals.count ? rounded(totals.sum / totals.count) : 0.0},
                        {QStringLiteral("Av2MonthRating"),
                         totals.twoMonthCount ? rounded(totals.twoMonthSum / totals.twoMonthCount) : 0.0},
                        {QStringLiteral("TotRatings"), totals.count},
                        {QStringLiteral("Tot2MonthRatings"), totals.twoMonthCount}});
    }
    return result;
}

QJsonObject RatingBook::storeStats(qint64 shopId, const QDateTime& now) const {
    QJsonArray weeks;
    for (const SimulatedStoreRatings& store : m_data.storeRatings) {
        if (store.shopId != shopId)
            continue;
        const qsizetype count = store.weeks.size();
        for (qsizetype index = 0; index < count; ++index) {
            const SimulatedRatingWeek& seed = store.weeks.at(index);
            // The last seeded week is taken as the week of now, and each earlier one lies 7 days
            // before the next: with four weeks, index 0 is 21 days back.
            const QDate day = now.date().addDays(-7 * (count - 1 - index));
            int ratings = seed.count;
            double sum = seed.count * seed.average;
            for (const Rating& rating : m_ratings) {
                // A recorded rating joins a week when its week number matches and its date is less
                // than 7 days from that week's day, which keeps out the same week number of
                // another year.
                if (rating.shopId == shopId && rating.when.date().weekNumber() == day.weekNumber() &&
                    qAbs(rating.when.date().daysTo(day)) < 7) {
                    ++ratings;
                    sum += rating.points;
                }
            }
            // A week without ratings has no average: the service leaves it out.
            if (ratings == 0)
                continue;
            weeks.append(QJsonObject{{QStringLiteral("WeekNr"), day.weekNumber()},
                                     {QStringLiteral("AvgRating"), rounded(sum / ratings)},
                                     {QStringLiteral("Count"), ratings}});
        }
    }
    // An unknown shop gets its id with an empty WeekRatings list.
    return {{QStringLiteral("ShopId"), shopId}, {QStringLiteral("WeekRatings"), weeks}};
}
