#pragma once

#include <QString>

// The service's coupon type numbers, as a coupon's "TypeId" carries them; each screen of coupons shows
// one kind, and the two promotion and the two first-to-the-store numbers share a list.
enum CouponType {
    CouponTypePromotion = 143,
    CouponTypeOtherPromotion = 144,
    CouponTypeLoyaltyCard = 145,
    CouponTypeValueCoupon = 146,
    CouponTypeOfferWithCountLeft = 147,
    CouponTypeOfferWithCountdown = 148,
};

// The product universe of the coffee coupons and of the coffee ratings.
inline const QString CoffeeUniverse = QStringLiteral("KAFFE");
