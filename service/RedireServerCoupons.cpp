// Coupon lists, news, the splash advert and the give-away text, and the saved copies of the coupon lists.
#include "service/RedireServer.h"

#include "platform/core/DebugLog.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "service/RedireNotifications.h"
#include "service/RequestType.h"
#include "service/ServiceDates.h"
#include "service/XmlDocument.h"
#include "storage/Database.h"
#include "storage/SettingsKeys.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <memory>

namespace {

const QString couponElement = QStringLiteral("Coupon");

// The moment a saved coupon stops being valid; invalid when the text does not hold one.
QDateTime savedExpiry(const QVariantMap& coupon) {
    return ServiceDates::fromCouponText(coupon.value(QStringLiteral("Expires")).toString());
}

bool lastElementIsMap(const QVariantList& list) {
    return !list.isEmpty() && list.last().typeId() == QMetaType::QVariantMap;
}

} // namespace

void RedireServer::requestDataOfType(int type) {
    static const QHash<int, QString> operations = {
        {RequestTypeGetAllCoupons, QStringLiteral("GetAllCoupons")},
        {RequestTypeGetLoyaltyCards, QStringLiteral("GetLoyaltyCards")},
        {RequestTypeGetNews, QStringLiteral("GetNews")},
        {RequestTypeGetOffers, QStringLiteral("GetOffers")},
        {RequestTypeGetPromotions, QStringLiteral("GetPromotions")},
        {RequestTypeGetRewards, QStringLiteral("GetRewards")},
        {RequestTypeGetSplashAd, QStringLiteral("GetSplashAd")},
        {RequestTypeGetUserInfo, QStringLiteral("GetUserInfo")},
    };
    const auto operation = operations.constFind(type);
    if (operation == operations.constEnd())
        return;
    addConnectionWithParameters(makeRecord(*operation, {QStringLiteral("UserID")}, {userIdOrEmpty()}, type));
}

void RedireServer::getCouponForFriend(const QString& couponId) {
    addConnectionWithParameters(makeRecord(QStringLiteral("GetCouponForFriend"),
                                           {QStringLiteral("UserID"), QStringLiteral("CouponId")},
                                           {userIdOrEmpty(), couponId}, RequestTypeGetCouponForFriend));
}

std::optional<RedireCouponList> RedireServer::couponsFromString(const QString& response) const {
    const std::optional<XmlDocument> document = XmlDocument::parse(response.toUtf8());
    if (!document)
        return std::nullopt;
    return couponsFromRecords(document->attributesOfElementsNamed(couponElement));
}

RedireCouponList RedireServer::couponsFromRecords(const ElementRecords& records) {
    RedireCouponList coupons;
    coupons.reserve(records.size());
    for (const QVariantMap& record : records)
        coupons.append(QSharedPointer<RedireCoupon>::create(record));
    return coupons;
}

std::optional<ElementRecords> RedireServer::couponRecordsFrom(int type, const ServiceAnswer& answer) {
    // Only the operation's own result is a list of coupons: a login page of a Wi-Fi network or the answer
    // of another operation read as one would wipe the member's coupons or save them as the wrong kind. An
    // empty result is a service with nothing to offer.
    const QString operation = operationOfRequestType(type);
    std::optional<ElementRecords> records = answer.resultElements(operation, couponElement);
    if (!records)
        discardUnreadableAnswer(
            type, answer.isXml() ? QStringLiteral("the answer has no list in a %1Result").arg(operation)
                                 : QStringLiteral("the answer is not well-formed XML"));
    return records;
}

void RedireServer::parseAllCoupons(const QString& response) {
    parseAllCouponsAnswer(ServiceAnswer(response));
}

void RedireServer::parseAllCouponsAnswer(const ServiceAnswer& answer) {
    std::optional<ElementRecords> records = couponRecordsFrom(RequestTypeGetAllCoupons, answer);
    if (!records)
        return;
    // Flagging the coupons of a full list, read and written at once, held the window for a tenth of a
    // second; in pieces of this many coupons each turn stays short.
    constexpr qsizetype kPiece = 4000;
    struct Flagging {
        ElementRecords records;
        std::optional<QSet<qint64>> knownCoupons;
        QList<BadgesData> created;
        qsizetype matched = 0;
        qsizetype saved = 0;
    };
    auto flagging = std::make_shared<Flagging>();
    flagging->records = std::move(*records);
    m_answers.continueInPieces([flagging] {
        Database& database = Database::shared();
        Flagging& work = *flagging;
        if (!work.knownCoupons) {
            // Matching runs against the flags that existed before this answer, so a coupon named twice in
            // one answer gets two flags, as it always has.
            work.knownCoupons.emplace();
            for (const BadgesData& badge : database.fetchAllBadges())
                work.knownCoupons->insert(badge.couponId);
            return true;
        }
        if (work.matched < work.records.size()) {
            const qsizetype end = std::min(work.matched + kPiece, work.records.size());
            for (; work.matched < end; ++work.matched) {
                const QVariantMap& record = work.records.at(work.matched);
                const qint64 couponId = record.value(QStringLiteral("Id")).toString().toLongLong();
                if (work.knownCoupons->contains(couponId))
                    continue;
                BadgesData badge;
                badge.couponId = couponId;
                badge.typeId = record.value(QStringLiteral("TypeId")).toString().toLongLong();
                badge.isNew = true;
                work.created.append(badge);
            }
            return true;
        }
        if (work.saved < work.created.size()) {
            // Each piece is a transaction of its own: flags written before a failure or a quit stay, and the
            // coupons left without one are flagged by the next answer.
            QList<BadgesData> piece = work.created.mid(work.saved, kPiece);
            work.saved = database.saveBadges(piece) ? work.saved + piece.size() : work.created.size();
            return true;
        }
        NotificationCenter::defaultCenter().postNotification(RedireAllCouponsNotification,
                                                             QVariant::fromValue(work.records));
        return false;
    });
}

void RedireServer::parseCouponListAnswer(int type, const ServiceAnswer& answer) {
    const std::optional<ElementRecords> records = couponRecordsFrom(type, answer);
    if (!records)
        return;
    std::optional<RedireCouponList>* list = nullptr;
    QString notification;
    switch (type) {
    case RequestTypeGetLoyaltyCards:
        list = &m_arrayLoyaltyCards;
        notification = RedireLoyaltyCardsNotification;
        break;
    case RequestTypeGetOffers:
        list = &m_arrayOffers;
        notification = RedireOffersNotification;
        break;
    case RequestTypeGetPromotions:
        list = &m_arrayPromotions;
        notification = RedirePromotionsNotification;
        break;
    default:
        list = &m_arrayRewards;
        notification = RedireRewardsNotification;
        break;
    }
    *list = couponsFromRecords(*records);
    NotificationCenter::defaultCenter().postNotification(notification, QVariant::fromValue(**list));
}

void RedireServer::parseLoyaltyCards(const QString& response) {
    parseCouponListAnswer(RequestTypeGetLoyaltyCards, ServiceAnswer(response));
}

void RedireServer::parseOffers(const QString& response) {
    parseCouponListAnswer(RequestTypeGetOffers, ServiceAnswer(response));
}

void RedireServer::parsePromotions(const QString& response) {
    parseCouponListAnswer(RequestTypeGetPromotions, ServiceAnswer(response));
}

void RedireServer::parseRewards(const QString& response) {
    parseCouponListAnswer(RequestTypeGetRewards, ServiceAnswer(response));
}

void RedireServer::parseNews(const QString& response) {
    parseNewsAnswer(ServiceAnswer(response));
}

void RedireServer::parseNewsAnswer(const ServiceAnswer& answer) {
    const std::optional<ElementRecords> items =
        answer.resultElements(QStringLiteral("GetNews"), QStringLiteral("item"));
    if (!items) {
        discardUnreadableAnswer(RequestTypeGetNews, QStringLiteral("the answer has no GetNewsResult"));
        return;
    }
    if (items->isEmpty())
        return;
    m_arrayNews = *items;
    NotificationCenter::defaultCenter().postNotification(RedireNewsNotification,
                                                         QVariant::fromValue(*m_arrayNews));
}

void RedireServer::parseCouponForFriend(const QString& response) {
    parseCouponForFriendAnswer(ServiceAnswer(response));
}

// A plain-text result arrives escaped like any XML text ("Kaffe &amp; bolle"); it is shown decoded. An answer
// without the operation's result is told as a failed request only: announced as an empty text as well, it
// opened the give-away sheet with nothing to send.
void RedireServer::parseCouponForFriendAnswer(const ServiceAnswer& answer) {
    const std::optional<QString> text = answer.resultText(QStringLiteral("GetCouponForFriend"));
    if (!text) {
        discardUnreadableAnswer(RequestTypeGetCouponForFriend,
                                QStringLiteral("the answer has no GetCouponForFriendResult"));
        return;
    }
    NotificationCenter::defaultCenter().postNotification(RedireCouponForFriendNotification, *text);
}

void RedireServer::parseSplashAd(const QString& response) {
    parseSplashAdAnswer(ServiceAnswer(response));
}

// The splash screen gets the address, the empty text when the answer has none; an answer without the
// operation's result is a failed request too.
void RedireServer::parseSplashAdAnswer(const ServiceAnswer& answer) {
    const std::optional<QString> address = answer.resultText(QStringLiteral("GetSplashAd"));
    NotificationCenter::defaultCenter().postNotification(RedireSplashAdNotification,
                                                         address.value_or(QStringLiteral("")));
    if (!address)
        discardUnreadableAnswer(RequestTypeGetSplashAd,
                                QStringLiteral("the answer has no GetSplashAdResult"));
}

void RedireServer::loadDataFromCaches() {
    m_arrayPromotions = loadDataFromCache(kCachedPromotionsKey);
    m_arrayLoyaltyCards = loadDataFromCache(kCachedLoyaltyCardsKey);
    m_arrayRewards = loadDataFromCache(kCachedRewardsKey);
    m_arrayOffers = loadDataFromCache(kCachedOffersKey);
}

std::optional<RedireCouponList> RedireServer::loadDataFromCache(const QString& key) {
    cleanupCache(key);
    const QVariantList saved = UserDefaults::standardUserDefaults().arrayForKey(key);
    if (!lastElementIsMap(saved))
        return std::nullopt;
    ElementRecords coupons;
    coupons.reserve(saved.size());
    for (const QVariant& coupon : saved)
        coupons.append(coupon.toMap());
    return couponsFromRecords(coupons);
}

void RedireServer::cleanupCache(const QString& key) {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    if (defaults.objectForKey(key).isNull())
        return;
    const QVariantList saved = defaults.arrayForKey(key);
    if (!lastElementIsMap(saved))
        return;
    // The full date and time: a coupon leaves the list at the moment it expires, not at the start of its day.
    const QDateTime now = QDateTime::currentDateTime();
    QVariantList remaining;
    for (const QVariant& coupon : saved) {
        const QDateTime expiry = savedExpiry(coupon.toMap());
        if (!expiry.isValid() || expiry >= now)
            remaining.append(coupon);
    }
    if (remaining.size() == saved.size())
        return; // nothing expired: nothing to write
    defaults.setObject(remaining, key);
    defaults.synchronize();
}

void RedireServer::cleanCache() {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    for (const QString& key :
         {kCachedPromotionsKey, kCachedLoyaltyCardsKey, kCachedRewardsKey, kCachedOffersKey})
        defaults.removeObjectForKey(key);
    defaults.synchronize();
    Database::shared().deleteBadgesAndRatingStates();
}
