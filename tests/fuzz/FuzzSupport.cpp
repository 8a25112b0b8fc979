#include "tests/fuzz/FuzzSupport.h"

#include "platform/DebugLog.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace Fuzz {

void startApplication(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    static QTemporaryDir home;
    static DebugLog::Capture quiet; // readers log what they refuse; millions of lines help nobody
    Paths::setDocumentsDirectory(home.path());
}

} // namespace Fuzz
