#include "tests/support/TestHome.h"

#include "service/RedireServer.h"
#include "storage/Database.h"

namespace {
// The service and the database keep state under the documents directory too (the settings store is reset
// by the temporary home).
void forgetSharedState() {
    RedireServer::resetSharedServer();
    Database::resetShared();
}
} // namespace

TestHome::TestHome() {
    forgetSharedState();
}

TestHome::~TestHome() {
    forgetSharedState();
}
