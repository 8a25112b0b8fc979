#include "app/FacebookDialogPage.h"

#include "platform/FacebookClient.h"
#include "screens/BrowserViewController.h"

#include <QPointer>
#include <QWebEngineView>

void showFacebookDialogsInApp(ViewController* root) {
    const QPointer<ViewController> presenter(root);
    FacebookClient::setDialogPresenter([presenter](const QUrl& address, const QUrl& redirect,
                                                   const std::function<void(const QUrl&)>& finished) {
        if (!presenter)
            return;
        auto* page = new BrowserViewController;
        page->setUrl(address);
        presenter->presentViewController(page, true);
        const QPointer<BrowserViewController> shown(page);
        QObject::connect(page->webView(), &QWebEngineView::urlChanged, page,
                         [shown, redirect, finished](const QUrl& url) {
                             if (!shown || url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment) != redirect)
                                 return;
                             shown->dismissViewControllerAnimated(true);
                             finished(url);
                         });
    });
}
