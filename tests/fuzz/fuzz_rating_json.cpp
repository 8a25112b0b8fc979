// The rating answers: the first byte chooses the operation, the rest is the answer it reads and stores.
#include "platform/core/DebugLog.h"
#include "platform/core/UserDefaults.h"
#include "service/RedireServer.h"
#include "storage/Database.h"
#include "storage/SettingsKeys.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QFile>

namespace {

// Each ratings answer is merged into all the stores saved so far: left to grow over millions of inputs, the
// table would make every later input slower. A fresh database every few dozen inputs keeps it small.
void startAfreshNowAndThen() {
    static int inputs = 0;
    if (++inputs % 32 != 0)
        return;
    const QString path = Database::shared().filePath();
    Database::resetShared();
    QFile::remove(path);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::startApplication(argc, argv);
    UserDefaults::standardUserDefaults().setObject(QStringLiteral("fuzz"), kUserIdKey); // no InitializeApp
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DebugLog::Capture quiet; // readers log what they refuse; one input's lines at a time
    if (size == 0)
        return 0;
    startAfreshNowAndThen();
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
