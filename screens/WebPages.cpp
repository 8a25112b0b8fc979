#include "screens/WebPages.h"

#include "platform/DebugLog.h"

#include <QLibrary>

namespace WebPages {

namespace {

BrowserMaker& browserMaker() {
    static BrowserMaker maker = nullptr;
    return maker;
}

// Loading the module runs its registration; every symbol is bound at once, so that a module that does not
// fit this program is refused here instead of ending the program at its first call.
bool loadModule() {
    static QLibrary module(QStringLiteral(KORVO_BROWSER_MODULE));
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!module.isLoaded() && !module.load()) {
        DebugLog::write(QStringLiteral("Web pages cannot be shown: %1").arg(module.errorString()));
        return false;
    }
    return browserMaker() != nullptr;
}

} // namespace

BaseViewController* newBrowser(const QUrl& address, const AddressChanged& addressChanged) {
    if (!browserMaker() && !loadModule())
        return nullptr;
    return browserMaker()(address, addressChanged);
}

void setBrowserMaker(BrowserMaker maker) {
    browserMaker() = maker;
}

} // namespace WebPages
