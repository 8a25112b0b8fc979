/*
 * Maps a request type number to two texts by position in two fixed tables: a name for log lines
 * and the name of the operation that type calls. Both tables hold 18 entries, one per RequestType
 * value from 0 to 17, so the position of each entry must follow the enum.
 */
#include "service/RequestType.h"

#include <QStringList>

// Indexed by the enum value: entry 8 belongs to RequestTypeGetPromotions, so inserting or
// reordering an entry shifts every name after it.
std::optional<QString> requestTypeName(int type) {
    // "GetPromotios" is how the service's own logs have always named it.
    static const QStringList names = {QString(),
                                      QStringLiteral("RegisterUser"),
                                      QStringLiteral("RegisterUser (confirm)"),
                                      QStringLiteral("PostalCodeUpdate"),
                                      QStringLiteral("GetAllCoupons"),
                                      QStringLiteral("GetLoyaltyCards"),
                                      QStringLiteral("GetNews"),
                                      QStringLiteral("GetOffers"),
                                      QStringLiteral("GetPromotios"),
                                      QStringLiteral("GetRewards"),
                                      QStringLiteral("GetStoreLocations"),
                                      QStringLiteral("GetCouponForFriend"),
                                      QStringLiteral("GetSplashAd"),
                                      QStringLiteral("GetUserInfo"),
                                      QStringLiteral("GetRatingState"),
                                      QStringLiteral("GetRateProduct"),
                                      QStringLiteral("GetRatings"),
                                      QStringLiteral("GetStoreStatus")};
    // A negative type or one of 18 and above gives nothing, which lets a caller tell an unknown
    // type from type 0.
    if (type < 0 || type >= names.size())
        return std::nullopt;
    // Type 0 gives an empty text rather than nothing, so initialization is logged with an empty
    // name.
    return type == 0 ? QStringLiteral("") : names.at(type);
}

QString operationOfRequestType(int type) {
    // Not the display names: types 1 and 2 share "RegisterUser", and type 3 calls
    // "UpdateUserSettings" although it is logged as "PostalCodeUpdate".
    static const QStringList operations = {
        QStringLiteral("InitializeApp"),     QStringLiteral("RegisterUser"),
        QStringLiteral("RegisterUser"),      QStringLiteral("UpdateUserSettings"),
        QStringLiteral("GetAllCoupons"),     QStringLiteral("GetLoyaltyCards"),
        QStringLiteral("GetNews"),           QStringLiteral("GetOffers"),
        QStringLiteral("GetPromotions"),     QStringLiteral("GetRewards"),
        QStringLiteral("GetStoreLocations"), QStringLiteral("GetCouponForFriend"),
        QStringLiteral("GetSplashAd"),       QStringLiteral("GetUserInfo"),
        QStringLiteral("RatingState"),       QStringLiteral("RateProduct"),
        QStringLiteral("Ratings"),           QStringLiteral("StoreStats")};
    // Outside 0 to 17 the result is an empty QString, with no separate way to signal an unknown
    // type.
    return type >= 0 && type < operations.size() ? operations.at(type) : QString();
}
