#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// What the person asked for on the command line and in the environment, checked before anything else
// starts, so that a mistake gets one clear line and nothing more. Reading it also makes the configuration it
// names the current one.
struct CommandLine {
    // Set when the program is done before it starts (help, version, a mistake): the code to exit with.
    std::optional<int> exitCode;
    // The documents directory the person chose; empty for the default (for the screenshots walk: a fresh
    // one).
    QString home;
    // Where the screenshots walk writes its pictures; empty when the app runs for a person.
    QString screenshotsDirectory;
    // The launch options of a start from an opened push notification.
    QVariantMap launchOptions;

    static CommandLine read(int argc, char* argv[]);
};
