#pragma once

#include <QString>

// Names of the notifications by which the service client announces each handled answer.
inline const QString RedireAllCouponsNotification = QStringLiteral("RedireAllCouponsNotification");
inline const QString RedireLoyaltyCardsNotification = QStringLiteral("RedireLoyaltyCardsNotification");
inline const QString RedireOffersNotification = QStringLiteral("RedireOffersNotification");
inline const QString RedirePromotionsNotification = QStringLiteral("RedirePromotionsNotification");
inline const QString RedireRewardsNotification = QStringLiteral("RedireRewardsNotification");
inline const QString RedireNewsNotification = QStringLiteral("RedireNewsNotification");
inline const QString RedireCouponForFriendNotification = QStringLiteral("RedireCouponForFriendNotification");
inline const QString RedireSplashAdNotification = QStringLiteral("RedireSplashAdNotification");
inline const QString RedireStoreLocationsNotification = QStringLiteral("RedireStoreLocationsNotification");
inline const QString RedireRatingStateNotification = QStringLiteral("RedireRatingStateNotification");
inline const QString RedireRateProductNotification = QStringLiteral("RedireRateProductNotification");
inline const QString RedireRatingsNotification = QStringLiteral("RedireRatingsNotification");
inline const QString RedireStoreStatsNotification = QStringLiteral("RedireStoreStatsNotification");
inline const QString RedireVerificationCodeSentNotification =
    QStringLiteral("RedireVerificationCodeSentNotification");
inline const QString RedireUserUpdatedNotification = QStringLiteral("RedireUserUpdatedNotification");
inline const QString RedireGetUserInfoNotification = QStringLiteral("RedireGetUserInfoNotification");
inline const QString RedireUserLoggedOutNotification = QStringLiteral("RedireUserLoggedOutNotification");

// Posted after a request ended without its answer being read (transport failure, time-out, an error status,
// a service error or SOAP fault, a body that is not UTF-8) or with an answer its reading refused (not a
// well-formed answer of the operation, a rating answer of the wrong shape), once the answer's own handling
// above is done. Object: none; extra data: RequestFailedTypeKey (int, the request type) and
// RequestFailedReasonKey (QString, a short reason for the log). Every screen that waits for an answer
// observes it to stop its progress and tell the person.
inline const QString RedireRequestFailedNotification = QStringLiteral("RedireRequestFailedNotification");
inline const QString RequestFailedTypeKey = QStringLiteral("type");
inline const QString RequestFailedReasonKey = QStringLiteral("reason");

// Extra-data keys of RedireStoreLocationsNotification.
inline const QString StoresAnnotationArrayKey = QStringLiteral("StoresAnnotationArray");
inline const QString StoreTypeKey = QStringLiteral("type");
