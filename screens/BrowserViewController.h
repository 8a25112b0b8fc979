#pragma once

#include "screens/BaseViewController.h"
#include "screens/OnDemandScreens.h"

#include <QUrl>

#include <memory>

class QWebEngineLoadingInfo;
class QWebEngineView;
namespace Ui {
class BrowserViewController;
}

// A web page inside the app, fitted to the screen's width: back and forward through the pages followed,
// handing the address to the desktop's browser, and "Ferdig" to leave. The page shows once it has loaded;
// while it loads a wheel turns, and a page that cannot be loaded is replaced by a short message.
class BrowserViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit BrowserViewController(QObject* parent = nullptr);
    ~BrowserViewController() override;

    QUrl url() const { return m_url; }
    void setUrl(const QUrl& url) { m_url = url; }
    // Told of every address the page goes to; set before the view is loaded.
    void setAddressChanged(const OnDemandScreens::AddressChanged& addressChanged) {
        m_addressChanged = addressChanged;
    }

    // Actions
    void done();
    void openInSafari();

    void webViewDidFinishLoad();
    QWidget* viewForZoomingInScrollView(QWidget* scrollView) const { return scrollView; }
    void viewWillDisappear(bool animated) override;

    // The page view, while the view is loaded: its address tells where the person has gone.
    QWebEngineView* webView() const;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;

private:
    friend class Internals;
    Ui::BrowserViewController& ui() const { return *m_ui; }

    void loadingChanged(const QWebEngineLoadingInfo& info);
    void webViewDidFailLoad(const QString& reason);
    void fitPageToWidth();

    std::unique_ptr<Ui::BrowserViewController> m_ui;
    QUrl m_url;
    OnDemandScreens::AddressChanged m_addressChanged;
};
