// Coupon records made from any list answer, and every field of each read in its typed form.
#include "platform/core/DebugLog.h"
#include "service/RedireServer.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DebugLog::Capture quiet; // readers log what they refuse; one input's lines at a time
    const std::optional<RedireCouponList> coupons =
        RedireServer::sharedServer().couponsFromString(QString::fromUtf8(Fuzz::bytes(data, size)));
    for (const auto& coupon : coupons.value_or(RedireCouponList())) {
        (void)coupon->ID();
        (void)coupon->type();
        (void)coupon->left();
        (void)coupon->expirationDate();
        (void)coupon->isCanFlip();
        (void)coupon->redeemed();
        (void)coupon->universeString();
        (void)coupon->dictionaryForCaching();
    }
    return 0;
}
