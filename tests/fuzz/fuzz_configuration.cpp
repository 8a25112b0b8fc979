// The configuration file: any bytes give a configuration or one line that says what is wrong.
#include "platform/core/Configuration.h"
#include "platform/core/DebugLog.h"
#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DebugLog::Capture quiet; // readers log what they refuse; one input's lines at a time
    QString error;
    const std::optional<Configuration> configuration =
        Configuration::fromJson(Fuzz::bytes(data, size), QStringLiteral("fuzz.json"), &error);
    // A refusal is one harmless line: no line break or control character of the file gets through.
    if (!configuration && std::any_of(error.begin(), error.end(), [](QChar c) { return c.unicode() < 0x20; }))
        std::abort();
    return 0;
}
