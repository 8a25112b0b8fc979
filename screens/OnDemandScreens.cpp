#include "screens/OnDemandScreens.h"

#include "platform/core/DebugLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace OnDemandScreens {

namespace {

BrowserMaker browserMaker = nullptr;
VideoMaker videoMaker = nullptr;

// Loading the module runs its registration; every symbol is bound at once, so that a module that does not
// fit this program is refused here instead of ending the program at its first call. The module is looked for
// from the folder of the program that runs, never where it was built: an installed or moved program loads
// its own copy.
bool loadModule() {
    static QLibrary module(QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(KORVO_ONDEMAND_MODULE))));
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!module.isLoaded() && !module.load()) {
        DebugLog::write(QStringLiteral("Web pages and videos cannot be shown: %1").arg(module.errorString()));
        return false;
    }
    return true;
}

} // namespace

BaseViewController* newBrowser(const QUrl& address, const AddressChanged& addressChanged) {
    if (!browserMaker && (!loadModule() || !browserMaker))
        return nullptr;
    return browserMaker(address, addressChanged);
}

BaseViewController* newVideo(const QUrl& videoLink) {
    if (!videoMaker && (!loadModule() || !videoMaker))
        return nullptr;
    return videoMaker(videoLink);
}

void setBrowserMaker(BrowserMaker maker) {
    browserMaker = maker;
}

void setVideoMaker(VideoMaker maker) {
    videoMaker = maker;
}

} // namespace OnDemandScreens
