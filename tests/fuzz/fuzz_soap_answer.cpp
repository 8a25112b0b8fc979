// The SOAP readers: one parse of an answer, its service error, fault, plain-text result and payload.
#include "platform/core/DebugLog.h"
#include "service/RedireManager.h"
#include "service/ServiceAnswer.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DebugLog::Capture quiet; // readers log what they refuse; one input's lines at a time
    const QByteArray input = Fuzz::bytes(data, size);
    const QString text = QString::fromUtf8(input);
    const ServiceAnswer answer(text, input);
    (void)answer.serviceError();
    (void)answer.fault();
    (void)answer.resultText(QStringLiteral("GetSplashAd"));
    (void)answer.resultElements(QStringLiteral("GetOffers"), QStringLiteral("Coupon"));
    (void)RedireManager::extractResultFrom(text, QStringLiteral("GetNews"));
    (void)RedireManager::parseXMLFrom(text, QStringLiteral("item"));
    return 0;
}
