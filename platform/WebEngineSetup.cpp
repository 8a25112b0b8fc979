#include "platform/WebEngineSetup.h"

#include <QCoreApplication>

#include <unistd.h>

void prepareWebEngine() {
    // The engine draws its pages with contexts shared with the widgets that show them.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine refuses to start its sandbox as root (containers, CI machines); only then is it turned off,
    // and never against an explicit choice of whoever started us.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}
