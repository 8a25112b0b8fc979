// The rating answers: the first byte chooses the operation, the rest is the answer it reads and stores.
#include "platform/UserDefaults.h"
#include "service/RedireServer.h"
#include "storage/SettingsKeys.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::startApplication(argc, argv);
    UserDefaults::standardUserDefaults().setObject(QStringLiteral("fuzz"), kUserIdKey); // no InitializeApp
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    RedireServer& server = RedireServer::sharedServer();
    const QString answer = QString::fromUtf8(Fuzz::bytes(data + 1, size - 1));
    switch (data[0] % 4) {
    case 0:
        server.parseRatingState(answer);
        break;
    case 1:
        server.parseRatings(answer);
        break;
    case 2:
        server.parseStoreStats(answer);
        break;
    default:
        server.parseRateProduct(answer);
        break;
    }
    return 0;
}
