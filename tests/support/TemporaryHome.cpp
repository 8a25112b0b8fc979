/*
 * Points the documents directory at a fresh temporary directory for one test, resetting the
 * settings store on entry and on exit.
 */
#include "tests/support/TemporaryHome.h"

#include "platform/core/Paths.h"
#include "platform/core/UserDefaults.h"

TemporaryHome::TemporaryHome() {
    Paths::setDocumentsDirectory(m_directory.path());
    UserDefaults::resetStandardUserDefaults();
}

TemporaryHome::~TemporaryHome() {
    UserDefaults::resetStandardUserDefaults();
    Paths::setDocumentsDirectory({});
}
