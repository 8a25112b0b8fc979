#pragma once

#include <QCoreApplication>

#include <unistd.h>

// Meets the web engine's conditions that must hold before the application object exists; call it first in
// main (and in the main of a test that shows web pages). Inline, so that the program calls it without
// linking the module the engine comes in.
inline void prepareWebEngine() {
    // The engine draws its pages with contexts shared with the widgets that show them.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine refuses to start its sandbox as root (containers, CI machines); only then is it turned off,
    // and never against an explicit choice of whoever started us.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}
