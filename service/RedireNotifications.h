#pragma once

#include <QString>

// Names of the notifications by which the service client announces each handled answer, each with what it
// carries: its object, then its extra data ("none" when it has nothing).

// Object: ElementRecords, the attribute maps of every coupon the service holds for the member. Extra: none.
inline const QString RedireAllCouponsNotification = QStringLiteral("RedireAllCouponsNotification");
// The next four: object RedireCouponList, the kind's new list (the same the server now holds). Extra: none.
inline const QString RedireLoyaltyCardsNotification = QStringLiteral("RedireLoyaltyCardsNotification");
inline const QString RedireOffersNotification = QStringLiteral("RedireOffersNotification");
inline const QString RedirePromotionsNotification = QStringLiteral("RedirePromotionsNotification");
inline const QString RedireRewardsNotification = QStringLiteral("RedireRewardsNotification");
// Object: ElementRecords, the news items; none when the answer was broken. Extra: none.
inline const QString RedireNewsNotification = QStringLiteral("RedireNewsNotification");
// Object: QString, the text to send the friend; empty when the answer held none. Extra: none.
inline const QString RedireCouponForFriendNotification = QStringLiteral("RedireCouponForFriendNotification");
// Object: QString, the start advertisement's text; empty when the answer held none. Extra: none.
inline const QString RedireSplashAdNotification = QStringLiteral("RedireSplashAdNotification");
// Object: the RedireServer (QObject*). Extra: StoresAnnotationArrayKey (QList<StoreAnnotation>) and
// StoreTypeKey (QString, the kind of store the list holds).
inline const QString RedireStoreLocationsNotification = QStringLiteral("RedireStoreLocationsNotification");
// Object: QVariantMap, the rating state the service sent; none when the answer was refused. Extra: none.
inline const QString RedireRatingStateNotification = QStringLiteral("RedireRatingStateNotification");
// Object: QVariantMap holding "Bonus" (bool); none when the answer was refused. Extra: none.
inline const QString RedireRateProductNotification = QStringLiteral("RedireRateProductNotification");
// The next two: object none, extra none; the stores' ratings and a store's weeks are in the database.
inline const QString RedireRatingsNotification = QStringLiteral("RedireRatingsNotification");
inline const QString RedireStoreStatsNotification = QStringLiteral("RedireStoreStatsNotification");
// Object: QString, the service's status text; none when the answer was broken. Extra: none.
inline const QString RedireVerificationCodeSentNotification =
    QStringLiteral("RedireVerificationCodeSentNotification");
// Object: none when the postal code was taken (or the answer was broken), else QString, the service's reason
// for refusing it. Extra: none.
inline const QString RedireUserUpdatedNotification = QStringLiteral("RedireUserUpdatedNotification");
// The next two: object none, extra none; the profile is in the server and the settings.
inline const QString RedireGetUserInfoNotification = QStringLiteral("RedireGetUserInfoNotification");
inline const QString RedireUserLoggedOutNotification = QStringLiteral("RedireUserLoggedOutNotification");

// Posted after a request ended without its answer being read (transport failure, time-out, an error status,
// a service error or SOAP fault, a body that is not UTF-8) or with an answer its reading refused (not a
// well-formed answer of the operation, a rating answer of the wrong shape), once the answer's own handling
// above is done. Object: none; extra data: RequestFailedTypeKey (int, the request type),
// RequestFailedReasonKey (QString, a short reason for the log) and RequestFailedAnsweredKey (bool, whether
// the service answered, with an error or an answer that could not be read, rather than no answer arriving).
// Every screen that waits for an answer observes it to stop its progress and tell the person.
inline const QString RedireRequestFailedNotification = QStringLiteral("RedireRequestFailedNotification");
inline const QString RequestFailedTypeKey = QStringLiteral("type");
inline const QString RequestFailedReasonKey = QStringLiteral("reason");
inline const QString RequestFailedAnsweredKey = QStringLiteral("answered");

// Extra-data keys of RedireStoreLocationsNotification.
inline const QString StoresAnnotationArrayKey = QStringLiteral("StoresAnnotationArray");
inline const QString StoreTypeKey = QStringLiteral("type");
