/*
 * Installs a presenter that opens each web dialog in an in-app browser over root and closes it
 * once the redirect address loads.
 */
#include "app/FacebookDialogPage.h"

#include "platform/compose/FacebookClient.h"
#include "screens/BaseViewController.h"
#include "screens/OnDemandScreens.h"

#include <QPointer>

void showFacebookDialogsInApp(ViewController* root) {
    // Held weakly, so dialogs asked for after root is gone are dropped.
    const QPointer<ViewController> presenter(root);
    FacebookClient::setDialogPresenter([presenter](const QUrl& address, const QUrl& redirect,
                                                   const std::function<void(const QUrl&)>& finished) {
        if (!presenter)
            return;
        // Shared so the browser's own callback can reach the browser, known only after newBrowser
        // returns.
        auto shown = std::make_shared<QPointer<BaseViewController>>();
        *shown = OnDemandScreens::newBrowser(address, [shown, redirect, finished](const QUrl& url) {
            // Query and fragment are dropped before comparing, so a redirect carrying parameters
            // still matches; any other page is ignored.
            if (!*shown || url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment) != redirect)
                return;
            (*shown)->dismissViewControllerAnimated(true);
            finished(url);
        });
        if (*shown)
            presenter->presentViewController(*shown, true);
    });
}
