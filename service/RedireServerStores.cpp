// Store locations from the coupon service and the coffee ratings of the rating interface.
#include "service/RedireServer.h"

#include "platform/core/NotificationCenter.h"
#include "service/CouponType.h"
#include "service/RedireNotifications.h"
#include "service/RequestType.h"
#include "service/ServiceDates.h"
#include "storage/Database.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Sent as AppId in every rating-interface request.
const QString applicationCode = QStringLiteral("app_KRV");

// An unreadable response gives nothing; each parser below treats that as an unreadable answer.
std::optional<QJsonDocument> decodeJson(const QString& response) {
    return ServiceAnswer::readJson(response.toUtf8());
}

// What a member of a rating answer must hold when it is there. A missing member or null reads as absent.
// An identifier names one store, rating or week and must be whole; a count or a time in seconds may come as
// a decimal and is read by its whole part.
enum class Kind { Boolean, Identifier, Count, Number, Text };

// A whole JSON number within 64 bits, read exactly: the reader keeps integers as integers, so
// 9007199254740993 stays ...993. A fraction, or a number beyond 64 bits (kept as a double), is none.
std::optional<qint64> exactInteger(const QJsonValue& value) {
    // Integers the reader kept as 64-bit values are taken as they are. Only doubles go through the
    // checks below.
    const QVariant number = value.toVariant();
    if (number.typeId() == QMetaType::LongLong)
        return number.toLongLong();
    constexpr double largestExact = 9007199254740992.0; // 2^53: beyond it a double is no exact count
    const double real = value.toDouble();
    // A double counts only when it has no fraction and lies within 2^53: 3.0 gives 3, while 3.5
    // and 1e300 give nothing.
    if (value.isDouble() && std::trunc(real) == real && std::abs(real) <= largestExact)
        return qint64(real);
    return std::nullopt;
}

// Any JSON number within 64 bits, cut to its whole part (3.7 reads as 3, -3.7 as -3).
std::optional<qint64> wholePart(const QJsonValue& value) {
    // Exact integers come first, so large 64-bit values are not rounded by going through a double.
    if (const std::optional<qint64> exact = exactInteger(value))
        return exact;
    constexpr double beyond64Bits = 9223372036854775808.0; // 2^63
    const double real = std::trunc(value.toDouble());
    // The bounds are strict, so 1e19 gives nothing; the range check keeps the cast to qint64
    // defined.
    if (value.isDouble() && real > -beyond64Bits && real < beyond64Bits)
        return qint64(real);
    return std::nullopt;
}

bool hasKind(const QJsonValue& value, Kind kind) {
    switch (kind) {
    case Kind::Boolean:
        return value.isBool();
    case Kind::Identifier:
        return exactInteger(value).has_value();
    case Kind::Count:
        return wholePart(value).has_value();
    case Kind::Number:
        return value.isDouble();
    case Kind::Text:
        return value.isString();
    }
    // Reached only for a value outside the enumerators; such a value matches nothing.
    return false;
}

bool isAbsent(const QJsonValue& value) {
    return value.isUndefined() || value.isNull();
}

// Whether every member named is absent or of its kind, and every required one is there.
bool hasShape(const QJsonObject& object, const QList<std::pair<QString, Kind>>& members,
              const QStringList& required = {}) {
    // An absent member fails only when it is required; a present one fails when it has the wrong
    // kind. Members not listed are not checked, and required names count only if they also appear
    // in the list.
    for (const auto& [name, kind] : members) {
        const QJsonValue value = object.value(name);
        if (isAbsent(value) ? required.contains(name) : !hasKind(value, kind))
            return false;
    }
    return true;
}

// Both checked by hasShape() before they are read.
qint64 identifierOf(const QJsonValue& value) {
    // The 0 fallback is also what an absent identifier reads as, since absent members pass
    // hasShape() when not required.
    return exactInteger(value).value_or(0);
}

qint64 countOf(const QJsonValue& value) {
    return wholePart(value).value_or(0);
}

double numberOf(const QJsonValue& value) {
    // An absent member reads as 0 here, so a missing rating is stored as 0.
    return value.toDouble();
}

bool fitsInt(qint64 number) {
    // Guards the later casts to int: counts of the rating state and week numbers are stored as
    // int.
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

bool isRatingState(const QJsonObject& answer) {
    // Only RatingAvailable must be there. Absent counts read as 0, which fits an int, so they
    // pass.
    return hasShape(answer,
                    {{QStringLiteral("RatingAvailable"), Kind::Boolean},
                     {QStringLiteral("TimeToLive"), Kind::Text},
                     {QStringLiteral("RatingId"), Kind::Identifier},
                     {QStringLiteral("ShopId"), Kind::Identifier},
                     {QStringLiteral("NoRatings"), Kind::Count},
                     {QStringLiteral("RemRatings"), Kind::Count},
                     {QStringLiteral("Epoch"), Kind::Count},
                     {QStringLiteral("EpochTTL"), Kind::Count},
                     {QStringLiteral("ShopName"), Kind::Text}},
                    {QStringLiteral("RatingAvailable")}) &&
           fitsInt(countOf(answer.value(QStringLiteral("NoRatings")))) &&
           fitsInt(countOf(answer.value(QStringLiteral("RemRatings"))));
}

// One store of a ratings answer, each member looked up once: answers list thousands of stores.
struct StoreRating {
    // An entry without ShopId is still readable but is skipped when the stores are updated.
    std::optional<qint64> shopId; // none: the entry names no store
    QString name;                 // null when absent
    double avRating = 0;
    double av2MonthRating = 0;
    qint64 totRatings = 0;
    qint64 tot2MonthRatings = 0;
};

// Nothing when the entry is no object or a member there is of the wrong kind.
std::optional<StoreRating> storeRatingOf(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue shopId = object.value(QLatin1StringView("ShopId"));
    const QJsonValue name = object.value(QLatin1StringView("ShopName"));
    const QJsonValue avRating = object.value(QLatin1StringView("AvRating"));
    const QJsonValue av2MonthRating = object.value(QLatin1StringView("Av2MonthRating"));
    const QJsonValue totRatings = object.value(QLatin1StringView("TotRatings"));
    const QJsonValue tot2MonthRatings = object.value(QLatin1StringView("Tot2MonthRatings"));
    const auto fits = [](const QJsonValue& member, Kind kind) {
        return isAbsent(member) || hasKind(member, kind);
    };
    // An absent member is acceptable here; a present member of the wrong kind makes the whole
    // entry unreadable.
    if (!fits(shopId, Kind::Identifier) || !fits(name, Kind::Text) || !fits(avRating, Kind::Number) ||
        !fits(av2MonthRating, Kind::Number) || !fits(totRatings, Kind::Count) ||
        !fits(tot2MonthRatings, Kind::Count))
        return std::nullopt;
    StoreRating rating;
    if (!isAbsent(shopId))
        rating.shopId = identifierOf(shopId);
    // Both a missing name and a JSON null give a null QString.
    rating.name = name.isString() ? name.toString() : QString();
    rating.avRating = numberOf(avRating);
    rating.av2MonthRating = numberOf(av2MonthRating);
    rating.totRatings = countOf(totRatings);
    rating.tot2MonthRatings = countOf(tot2MonthRatings);
    return rating;
}

bool isWeekRating(const QJsonValue& value) {
    // For a non-object, toObject() gives an empty object, but the isObject() check keeps it from
    // passing.
    const QJsonObject week = value.toObject();
    return value.isObject() &&
           hasShape(week,
                    {{QStringLiteral("WeekNr"), Kind::Identifier},
                     {QStringLiteral("AvgRating"), Kind::Number},
                     {QStringLiteral("Count"), Kind::Count}},
                    {QStringLiteral("WeekNr")}) &&
           fitsInt(identifierOf(week.value(QStringLiteral("WeekNr"))));
}

bool isStoreStats(const QJsonObject& answer) {
    const QJsonValue weeks = answer.value(QStringLiteral("WeekRatings"));
    // ShopId may be absent; it must only be a whole number when present.
    if (!hasShape(answer, {{QStringLiteral("ShopId"), Kind::Identifier}}))
        return false;
    if (isAbsent(weeks))
        return true;
    if (!weeks.isArray())
        return false;
    const QJsonArray list = weeks.toArray();
    // An empty week list passes, since all_of holds over no elements.
    return std::all_of(list.begin(), list.end(), isWeekRating);
}

// "yyyy-MM-dd'T'HH:mm:ss.SSSSSSS" in GMT; QTime keeps milliseconds, so the rest is cut.
QDateTime parseTimeToLive(const QJsonValue& value) {
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})T(\\d{2}:\\d{2}:\\d{2})\\.(\\d{1,7})$"));
    // A missing TimeToLive, or text with anything after the fraction, does not match and gives an
    // invalid QDateTime.
    const QRegularExpressionMatch match = form.match(value.toString());
    if (!match.hasMatch())
        return {};
    // Pads, then cuts to three digits: "5" becomes "500", "12" becomes "120", and "1234567"
    // becomes "123".
    const QString milliseconds = (match.captured(3) + QStringLiteral("00")).left(3);
    return ServiceDates::gmtMoment(QDate::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd")),
                                   QTime::fromString(match.captured(2) + QLatin1Char('.') + milliseconds,
                                                     QStringLiteral("HH:mm:ss.zzz")));
}

// The last of the objects fetched before the answer whose key matches: a hash from key to positions.
template <typename Entity, typename KeyOf>
QHash<qint64, qsizetype> lastPositions(const QList<Entity>& entities, KeyOf keyOf) {
    QHash<qint64, qsizetype> positions;
    positions.reserve(entities.size());
    for (qsizetype i = 0; i < entities.size(); ++i)
        positions.insert(keyOf(entities.at(i)), i);
    return positions;
}

// The rows that differ from the ones fetched before the answer, new rows included: an answer that repeats
// what is stored writes nothing, and a large one writes only what it changed.
template <typename Entity>
QList<Entity> changedRows(const QList<Entity>& fetched, const QList<Entity>& rows) {
    QList<Entity> changed;
    // Compares position by position. This needs rows to begin with the fetched list, in fetch
    // order, with new rows only appended after it, which is how every caller builds it.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i >= fetched.size() || rows.at(i) != fetched.at(i))
            changed.append(rows.at(i));
    }
    return changed;
}

} // namespace

void RedireServer::getStoresLocationsForType(const QString& type) {
    // The type is passed through unchanged as the Type parameter.
    addConnectionWithParameters(makeRecord(QStringLiteral("GetStoreLocations"),
                                           {QStringLiteral("UserID"), QStringLiteral("Type")},
                                           {userIdOrEmpty(), type}, RequestTypeGetStoreLocations));
}

void RedireServer::requestRatingState() {
    addConnectionWithParameters(
        makeRatingRecord(QStringLiteral("RatingState"),
                         {QStringLiteral("AppId"), QStringLiteral("UserID"), QStringLiteral("Universe")},
                         {applicationCode, userIdOrEmpty(), CoffeeUniverse}, RequestTypeGetRatingState));
}

void RedireServer::requestRatings() {
    addConnectionWithParameters(
        makeRatingRecord(QStringLiteral("Ratings"),
                         {QStringLiteral("AppId"), QStringLiteral("UserID"), QStringLiteral("Universe")},
                         {applicationCode, userIdOrEmpty(), CoffeeUniverse}, RequestTypeGetRatings));
}

void RedireServer::requestStoreStats(qint64 storeId) {
    // The store number is sent as ShopId along with the same AppId, UserID and Universe as the
    // other rating requests.
    addConnectionWithParameters(makeRatingRecord(QStringLiteral("StoreStats"),
                                                 {QStringLiteral("AppId"), QStringLiteral("UserID"),
                                                  QStringLiteral("ShopId"), QStringLiteral("Universe")},
                                                 {applicationCode, userIdOrEmpty(), storeId, CoffeeUniverse},
                                                 RequestTypeGetStoreStatus));
}

void RedireServer::requestRateProductWithRatingId(qint64 ratingId, int rating, qint64 shopId) {
    // The rating value is sent as given; nothing here checks its range.
    addConnectionWithParameters(makeRatingRecord(
        QStringLiteral("RateProduct"),
        {QStringLiteral("AppId"), QStringLiteral("UserId"), QStringLiteral("ShopId"),
         QStringLiteral("RatingId"), QStringLiteral("Rating")},
        {applicationCode, userIdOrEmpty(), shopId, ratingId, rating}, RequestTypeGetRateProduct));
}

void RedireServer::parseStoreLocations(const QString& response) {
    parseStoreLocationsAnswer(ServiceAnswer(response));
}

void RedireServer::parseStoreLocationsAnswer(const ServiceAnswer& answer) {
    const QString operation = QStringLiteral("GetStoreLocations");
    const std::optional<ElementRecords> records = answer.resultElements(operation, QStringLiteral("store"));
    // A missing result is discarded, but a result with no stores goes on: no store changes, and
    // the pin list ends up empty.
    if (!records) {
        discardUnreadableAnswer(RequestTypeGetStoreLocations,
                                QStringLiteral("the answer has no GetStoreLocationsResult"));
        return;
    }
    Database& database = Database::shared();
    // This fetched copy stays untouched so that changedRows() can compare against it.
    const QList<Store> before = database.fetchAllStores();
    QList<Store> stores = before;
    const QHash<qint64, qsizetype> fetched =
        lastPositions(stores, [](const Store& store) { return store.storeID; });

    QList<StoreAnnotation> annotations;
    annotations.reserve(records->size());
    for (const QVariantMap& record : *records) {
        const QString identifier = record.value(QStringLiteral("id")).toString();
        // An entry without an id is skipped quietly.
        if (identifier.isEmpty())
            continue;
        bool isNumber = false;
        const qint64 storeId = identifier.toLongLong(&isNumber);
        // An id that is not a number, such as "12a", abandons the whole answer before anything is
        // saved. Only its first 40 characters go into the message.
        if (!isNumber) {
            discardUnreadableAnswer(
                RequestTypeGetStoreLocations,
                QStringLiteral("the store number %1 is not a 64-bit integer").arg(identifier.left(40)));
            return;
        }
        // Appended before the store is updated, so annotations.last() below is this record's pin.
        annotations.append(StoreAnnotation(record));

        const auto match = fetched.constFind(storeId);
        if (match == fetched.constEnd()) {
            Store created;
            created.storeID = storeId;
            stores.append(created);
        }
        // The reference is taken after any append, so growing the list cannot leave it dangling.
        Store& store = match == fetched.constEnd() ? stores.last() : stores[*match];
        // The pin and the stored store read a position the same way; a malformed one leaves the store's.
        if (record.value(QStringLiteral("location")).toString().split(QLatin1Char(',')).size() == 2) {
            store.latitude = annotations.last().coordinate().latitude;
            store.longitude = annotations.last().coordinate().longitude;
        }
        store.title = record.value(QStringLiteral("name")).toString();
        store.addressTitle = record.value(QStringLiteral("address")).toString();
        store.telephone = record.value(QStringLiteral("telephone")).toString();
        // Only the exact text "TRUE" counts; "true" reads as false.
        store.wash = record.value(QStringLiteral("wash")).toString() == QLatin1String("TRUE");
    }
    QList<Store> changed = changedRows(before, stores);
    database.saveStores(changed);
    // Replaced with this answer's pins, so stores missing from the answer drop off the map while
    // staying in the database.
    m_arrayStoreLocations = annotations;

    const ElementRecords storeLists =
        answer.resultElements(operation, QStringLiteral("stores")).value_or(ElementRecords());
    // The type comes from the last stores element; the literal is used when there is none.
    const QString type = storeLists.isEmpty() ? QStringLiteral("KORVO STORE")
                                              : storeLists.last().value(QStringLiteral("type")).toString();
    NotificationCenter::defaultCenter().postNotification(
        RedireStoreLocationsNotification, QVariant::fromValue<QObject*>(this),
        {{StoresAnnotationArrayKey, QVariant::fromValue(annotations)}, {StoreTypeKey, type}});
}

void RedireServer::parseRatingState(const QString& response) {
    const std::optional<QJsonDocument> document = decodeJson(response);
    if (!document || !document->isObject() || !isRatingState(document->object())) {
        // An answer of another shape says nothing about the allowance: keep the one we have.
        discardUnreadableAnswer(RequestTypeGetRatingState,
                                QStringLiteral("the answer is not a rating state"));
        return;
    }
    const QJsonObject answer = document->object();
    Database& database = Database::shared();
    // Starting from the last saved state keeps whatever else it holds; every member read here is
    // overwritten. Absent members become 0, an invalid time or a null name.
    RatingState state = database.lastRatingState().value_or(RatingState());
    state.ratingAvailable = answer.value(QStringLiteral("RatingAvailable")).toBool();
    state.timeToLive = parseTimeToLive(answer.value(QStringLiteral("TimeToLive")));
    state.ratingId = identifierOf(answer.value(QStringLiteral("RatingId")));
    state.shopId = identifierOf(answer.value(QStringLiteral("ShopId")));
    // The cast is safe because isRatingState() checked that the value fits an int.
    state.noRatings = int(countOf(answer.value(QStringLiteral("NoRatings"))));
    state.remRatings = int(countOf(answer.value(QStringLiteral("RemRatings"))));
    state.epoch = countOf(answer.value(QStringLiteral("Epoch")));
    state.epochTTL = countOf(answer.value(QStringLiteral("EpochTTL")));
    state.shopName = answer.value(QStringLiteral("ShopName")).isString()
                         ? answer.value(QStringLiteral("ShopName")).toString()
                         : QString();
    database.saveRatingState(state);
    // Listeners get the whole answer as a map, members not stored here included.
    NotificationCenter::defaultCenter().postNotification(RedireRatingStateNotification,
                                                         answer.toVariantMap());
}

void RedireServer::parseRateProduct(const QString& response) {
    const std::optional<QJsonDocument> document = decodeJson(response);
    if (!document || !document->isObject() ||
        !hasShape(document->object(), {{QStringLiteral("Bonus"), Kind::Boolean}},
                  {QStringLiteral("Bonus")})) {
        discardUnreadableAnswer(RequestTypeGetRateProduct,
                                QStringLiteral("the answer is not a rating outcome"));
        return;
    }
    NotificationCenter::defaultCenter().postNotification(RedireRateProductNotification,
                                                         document->object().toVariantMap());
}

void RedireServer::parseRatings(const QString& response) {
    parseRatingsDocument(decodeJson(response));
}

void RedireServer::parseRatingsDocument(const std::optional<QJsonDocument>& document) {
    QList<StoreRating> ratings;
    bool readable = document && document->isArray();
    if (readable) {
        const QJsonArray answer = document->array();
        ratings.reserve(answer.size());
        // Stops at the first unreadable entry. An empty list is readable and marks every store as
        // not ratable.
        for (auto value = answer.begin(); readable && value != answer.end(); ++value) {
            std::optional<StoreRating> rating = storeRatingOf(*value);
            readable = rating.has_value();
            if (rating && rating->shopId)
                ratings.append(std::move(*rating));
        }
    }
    if (!readable) {
        // Without a readable list nobody knows which stores take part: keep every store as it was.
        discardUnreadableAnswer(RequestTypeGetRatings,
                                QStringLiteral("the answer is not a list of store ratings"));
        return;
    }
    Database& database = Database::shared();
    const QList<Store> before = database.fetchAllStores();
    QList<Store> stores = before;
    // Positions of the stored stores not yet named by this answer, by number, in fetch order.
    QHash<qint64, QList<qsizetype>> unseen;
    unseen.reserve(stores.size());
    for (qsizetype i = 0; i < stores.size(); ++i)
        unseen[stores.at(i).storeID].append(i);
    stores.reserve(stores.size() + ratings.size());

    for (const StoreRating& rating : std::as_const(ratings)) {
        const qint64 shopId = *rating.shopId;
        const auto candidates = unseen.find(shopId);
        if (candidates == unseen.end() || candidates->isEmpty()) {
            Store created;
            created.storeID = shopId;
            stores.append(created);
        }
        Store& store = candidates == unseen.end() || candidates->isEmpty() ? stores.last()
                                                                           : stores[candidates->takeLast()];
        // The title is overwritten even when the entry has no name, which leaves a null title.
        store.title = rating.name;
        store.avRating = rating.avRating;
        store.av2MonthRating = rating.av2MonthRating;
        store.totRatings = rating.totRatings;
        store.tot2MonthRatings = rating.tot2MonthRatings;
        store.isRatable = true;
    }
    // Stores still unclaimed were not named in this answer, so they become not ratable.
    for (const QList<qsizetype>& positions : std::as_const(unseen)) {
        for (const qsizetype position : positions)
            stores[position].isRatable = false;
    }
    QList<Store> changed = changedRows(before, stores);
    database.saveStores(changed);
    NotificationCenter::defaultCenter().postNotification(RedireRatingsNotification);
}

void RedireServer::parseStoreStats(const QString& response) {
    const std::optional<QJsonDocument> document = decodeJson(response);
    if (!document || !document->isObject() || !isStoreStats(document->object())) {
        discardUnreadableAnswer(RequestTypeGetStoreStatus,
                                QStringLiteral("the answer is not a store's weekly statistics"));
        return;
    }
    const QJsonObject answer = document->object();
    const QJsonArray weekRatings = answer.value(QStringLiteral("WeekRatings")).toArray();
    // With no ShopId or no weeks nothing is saved, but the notification below is still posted.
    if (!isAbsent(answer.value(QStringLiteral("ShopId"))) && !weekRatings.isEmpty()) {
        const qint64 shopId = identifierOf(answer.value(QStringLiteral("ShopId")));
        Database& database = Database::shared();
        const QList<StoreStats> before = database.storeStats(shopId, true);
        QList<StoreStats> weeks = before;
        const QHash<qint64, qsizetype> fetched =
            lastPositions(weeks, [](const StoreStats& week) { return qint64(week.weekNumber); });
        for (const QJsonValue& value : weekRatings) {
            const QJsonObject week = value.toObject();
            // The cast is safe because isWeekRating() checked that WeekNr fits an int.
            const int weekNumber = int(identifierOf(week.value(QStringLiteral("WeekNr"))));
            const auto match = fetched.constFind(weekNumber);
            if (match == fetched.constEnd()) {
                StoreStats created;
                created.weekNumber = weekNumber;
                // A new week row belongs to the store named in the answer.
                created.storeID = shopId;
                weeks.append(created);
            }
            StoreStats& stats = match == fetched.constEnd() ? weeks.last() : weeks[*match];
            stats.avgRating = numberOf(week.value(QStringLiteral("AvgRating")));
            stats.count = countOf(week.value(QStringLiteral("Count")));
        }
        // Only weeks that are new or changed are written back.
        QList<StoreStats> changed = changedRows(before, weeks);
        database.saveStoreStats(changed);
    }
    NotificationCenter::defaultCenter().postNotification(RedireStoreStatsNotification);
}
