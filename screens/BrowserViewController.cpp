/*
 * Shows one address in an embedded web view between a top bar and a bottom toolbar, and registers
 * makeBrowser with OnDemandScreens when this file's statics are initialised. The address and the
 * change callback must be set before the view loads. loadView builds the widgets; viewDidLoad lays
 * them out, connects the buttons and the page's signals, and starts the load. From then on,
 * loadingChanged drives the wheel, the error message and back/forward, and contentsSizeChanged
 * drives fitPageToWidth. viewWillDisappear cuts the page's signals and stops loading.
 */
#include "screens/BrowserViewController.h"

#include "platform/compose/HandOver.h"
#include "platform/core/Configuration.h"
#include "platform/core/DebugLog.h"
#include "platform/core/StringTable.h"
#include "platform/widgets/NavigationController.h"
#include "platform/widgets/SetSizes.h"
#include "ui_BrowserViewController.h"

#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>

#include <algorithm>

namespace {

// The engine zooms out no further than this.
constexpr qreal smallestZoom = 0.25;

// Called through the maker registered below. It returns a new browser for the address, with
// addressChanged stored so viewDidLoad can connect it.
BaseViewController* makeBrowser(const QUrl& address, const OnDemandScreens::AddressChanged& addressChanged) {
    auto* browser = new BrowserViewController;
    browser->setUrl(address);
    browser->setAddressChanged(addressChanged);
    return browser;
}

// The comma operator gives the constant a value, so the registration runs as this file's statics
// are initialised, without any caller.
[[maybe_unused]] const bool registered = (OnDemandScreens::setBrowserMaker(&makeBrowser), true);

} // namespace

BrowserViewController::BrowserViewController(QObject* parent)
    : BaseViewController(parent)
    , m_ui(std::make_unique<Ui::BrowserViewController>()) {}

BrowserViewController::~BrowserViewController() = default;

QWidget* BrowserViewController::loadView() {
    auto* view = new QWidget;
    m_ui->setupUi(view);
    // Sized to the configured screen before viewDidLoad, which places the toolbar from the view's
    // height.
    view->resize(Configuration::current().screenSize());
    setTopBarImage(m_ui->topBarImage);
    return view;
}

void BrowserViewController::viewDidLoad() {
    // The base stretches the top bar picture that loadView handed over.
    BaseViewController::viewDidLoad();
    QWidget* toolbar = m_ui->toolbar;
    // Pins the toolbar to the bottom edge and stretches the page down to meet it. For example, a
    // 568-point view with a 44-point toolbar puts the toolbar at 524, and a page view starting at
    // 64 becomes 460 high.
    setY(toolbar, height(view()) - height(toolbar));
    setHeight(m_ui->webView, y(toolbar) - y(m_ui->webView));
    m_ui->labelError->setText(localizedString(QStringLiteral("browser.failure.text")));

    connect(m_ui->doneButton, &QAbstractButton::clicked, this, &BrowserViewController::done);
    connect(m_ui->safariButton, &QAbstractButton::clicked, this, &BrowserViewController::openInSafari);
    QWebEngineView* webView = m_ui->webView;
    connect(m_ui->back, &QAbstractButton::clicked, webView, &QWebEngineView::back);
    connect(m_ui->forward, &QAbstractButton::clicked, webView, &QWebEngineView::forward);
    connect(webView->page(), &QWebEnginePage::loadingChanged, this, &BrowserViewController::loadingChanged);
    connect(webView->page(), &QWebEnginePage::contentsSizeChanged, this,
            &BrowserViewController::fitPageToWidth);
    // Connected only when a callback was set before the view loaded; one set later is never
    // connected.
    if (m_addressChanged)
        connect(webView, &QWebEngineView::urlChanged, this, m_addressChanged);
    // The load starts here, so setUrl after the view has loaded shows nothing new.
    webView->load(m_url);
}

void BrowserViewController::loadingChanged(const QWebEngineLoadingInfo& info) {
    // Every outcome stops the wheel started at LoadStarted; only success and failure also change
    // what is shown.
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_ui->webView->page()->setZoomFactor(1.0); // each page is fitted anew
        m_ui->labelError->hide();
        m_ui->loading->startAnimating();
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_ui->loading->stopAnimating();
        return webViewDidFinishLoad();
    case QWebEngineLoadingInfo::LoadFailedStatus:
        m_ui->loading->stopAnimating();
        return webViewDidFailLoad(info.errorString());
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        m_ui->loading->stopAnimating();
        return;
    }
}

QWebEngineView* BrowserViewController::webView() const {
    return m_ui->webView;
}

void BrowserViewController::webViewDidFinishLoad() {
    QWebEngineView* webView = m_ui->webView;
    // Shows the page again after an earlier failed load hid it.
    webView->show();
    m_ui->labelError->hide();
    // Back and forward follow the history after each load, so they stay dimmed until there is a
    // page to return to.
    m_ui->back->setEnabled(webView->history()->canGoBack());
    m_ui->forward->setEnabled(webView->history()->canGoForward());
}

void BrowserViewController::webViewDidFailLoad(const QString& reason) {
    // The page is hid and the message shown in its place. Back and forward stay usable so the
    // person can leave the failed page.
    DebugLog::write(QStringLiteral("Web page error: %1 (%2)").arg(reason, m_ui->webView->url().toString()));
    m_ui->webView->hide();
    m_ui->labelError->show();
    m_ui->back->setEnabled(m_ui->webView->history()->canGoBack());
    m_ui->forward->setEnabled(m_ui->webView->history()->canGoForward());
}

// A page laid out wider than the screen is zoomed out until it fits, as the phone's web view does.
void BrowserViewController::fitPageToWidth() {
    QWebEnginePage* page = m_ui->webView->page();
    // Dividing by the current zoom turns the reported size back into the width at zoom 1. For
    // example, 490 reported at zoom 0.5 gives 980.
    const qreal pageWidth = page->contentsSize().width() / page->zoomFactor();
    const qreal viewWidth = m_ui->webView->width();
    // A page with no width yet has nothing to fit, and dividing by it would make no sense.
    if (pageWidth <= 0)
        return;
    // For example, a 980-wide page in a 320-wide view gives about 0.33. A 2000-wide page would
    // need 0.16 and stops at 0.25. A page narrower than the view stays at 1 and is never zoomed
    // in.
    const qreal zoom = std::clamp(viewWidth / pageWidth, smallestZoom, 1.0);
    // When the fit is unchanged, the zoom is not set again.
    if (!qFuzzyCompare(zoom, page->zoomFactor()))
        page->setZoomFactor(zoom);
}

void BrowserViewController::done() {
    // Leaves the way the screen came: popped when it was pushed on a navigation stack, otherwise
    // dismissed as a presented screen.
    if (NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}

void BrowserViewController::openInSafari() {
    // Hands over m_url, the address the screen was opened with, not the page now shown.
    handOver(m_url, this, webPageCopy(m_url));
}

void BrowserViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // With no view loaded, there is no page or wheel to stop.
    if (!isViewLoaded())
        return;
    QWebEngineView* webView = m_ui->webView;
    // Disconnecting all of the page's signals from this screen first means stop() reports nothing
    // back into loadingChanged; it also ends the width fitting.
    webView->page()->disconnect(this);
    webView->stop();
    m_ui->loading->stopAnimating();
}
