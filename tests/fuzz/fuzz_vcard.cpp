// The contacts of any vCard text.
#include "platform/compose/AddressBook.h"
#include "platform/core/DebugLog.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DebugLog::Capture quiet; // readers log what they refuse; one input's lines at a time
    (void)AddressBook::contactsFromVCard(Fuzz::bytes(data, size));
    return 0;
}
