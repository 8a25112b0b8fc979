// The settings file as found on disk: any bytes are read back or set aside, never trusted.
#include "platform/core/DebugLog.h"
#include "platform/core/UserDefaults.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
QTemporaryDir* directory = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::startApplication(argc, argv);
    directory = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DebugLog::Capture quiet; // readers log what they refuse; one input's lines at a time
    const QString path = directory->filePath(QStringLiteral("Settings.dat"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(Fuzz::bytes(data, size));
    }
    {
        const UserDefaults store(path);
        for (const QString& key : {QStringLiteral("KORVO_IPHONE_USER_ID"), QStringLiteral("CachedOffers")}) {
            (void)store.stringForKey(key);
            (void)store.integerForKey(key);
            (void)store.boolForKey(key);
            (void)store.arrayForKey(key);
            (void)store.dictionaryForKey(key);
        }
    }
    // A damaged file is kept aside under a new name: clear them all for the next input.
    const QDir kept(directory->path());
    for (const QString& name : kept.entryList(QDir::Files))
        QFile::remove(kept.filePath(name));
    return 0;
}
