/*
 * Gives a fuzzing process one application object and one temporary documents directory, kept until
 * it exits.
 */
#include "tests/fuzz/FuzzSupport.h"

#include "platform/core/Paths.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace Fuzz {

void startApplication(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    static QTemporaryDir home;
    Paths::setDocumentsDirectory(home.path());
}

} // namespace Fuzz
