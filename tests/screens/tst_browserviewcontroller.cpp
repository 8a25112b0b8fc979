/*
 * Tests the in-app browser screen. init() builds a shown window whose root view controller
 * presents each browser created through OnDemandScreens::newBrowser in present(), and cleanup()
 * destroys both. PageServer serves small pages on the loopback address, and refusedAddress() gives
 * an address where nothing answers. This lets loading, following a link, zooming and failing all
 * happen on this machine. The tests cover back and forward, zooming to the screen's width, the
 * error message, handing the address to the desktop, and closing by both presentation and
 * navigation.
 */
#include "platform/core/Configuration.h"
#include "platform/core/Internals.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/NavigationController.h"
#include "platform/widgets/Window.h"
#include "screens/BrowserViewController.h"
#include "screens/OnDemandScreens.h"
#include "tests/support/ButtonFinder.h"
#include "tests/support/WebEngineTestMain.h"
#include "ui_BrowserViewController.h"

#include <QHttpServer>
#include <QPushButton>
#include <QTcpServer>
#include <QWebEngineView>

#include <memory>

namespace {

// Two pages on a loopback server; the first is one big link to the second.
class PageServer {
public:
    // The first page's link is a 300-pixel-high block starting at the top-left corner, so a click
    // at (100, 100) lands on it.
    PageServer() {
        m_server.route(QStringLiteral("/first.html"), [] {
            return page(QStringLiteral("<a href=\"/second.html\" style=\"display: block; height: 300px; "
                                       "background: #d22630; color: white\">Les mer</a>"));
        });
        m_server.route(QStringLiteral("/wide.html"), [] {
            return page(QStringLiteral("<div style=\"width: 960px; height: 40px\"></div>"));
        });
        m_server.route(QStringLiteral("/second.html"),
                       [] { return page(QStringLiteral("<p>Mer om saken</p>")); });
        // Listens on a free loopback port and keeps its number, which url() builds addresses from.
        m_port = m_server.listen(QHostAddress::LocalHost);
    }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
    }

private:
    // A zero body margin puts the page's content at the view's top-left corner.
    static QHttpServerResponse page(const QString& body) {
        return QHttpServerResponse(QByteArrayLiteral("text/html; charset=utf-8"),
                                   (QStringLiteral("<!DOCTYPE html><html><body style=\"margin: 0\">") + body +
                                    QStringLiteral("</body></html>"))
                                       .toUtf8());
    }

    QHttpServer m_server;
    quint16 m_port = 0;
};

// An address on which nothing listens.
QUrl refusedAddress() {
    // The probe takes a free port and closes it when destroyed on return, leaving a port on which
    // nothing listens.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort()));
}

// Whether the page has been drawn: a page may show before its pixels arrive, and takes no input before.
bool isDrawn(QWebEngineView* webView) {
    // Samples every tenth pixel in each direction and reports the page as drawn once any sample
    // differs from the top-left pixel; the first page's coloured block against the rest of the
    // page gives that difference.
    const QImage picture = webView->grab().toImage();
    for (int y = 0; y < picture.height(); y += 10) {
        for (int x = 0; x < picture.width(); x += 10) {
            if (picture.pixel(x, y) != picture.pixel(0, 0))
                return true;
        }
    }
    return false;
}

// A real click, delivered where the engine's view takes its input.
void clickInPage(QWebEngineView* webView, const QPoint& position) {
    // The view's focus proxy is the widget that takes the engine's input; without one, the view
    // itself gets the click.
    QWidget* input = webView->focusProxy() ? webView->focusProxy() : webView;
    QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, position);
}

} // namespace

class TestBrowserViewController : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Makes the application record the addresses it hands to the desktop, which are read back
        // through openedUrls().
        Application::shared().setRecordsOpenedUrls(true);
        m_window = std::make_unique<Window>(Configuration::current().screenHeight);
        m_root = std::make_unique<ViewController>();
        m_window->setRootViewController(m_root.get());
        m_window->makeKeyAndVisible();
    }
    void cleanup() {
        m_root.reset();
        m_window.reset();
    }

    void aClickedLinkEnablesBackAndBackEnablesForward() {
        PageServer pages;
        QList<QUrl> addresses;
        BrowserViewController& browser =
            present(pages.url("/first.html"), [&addresses](const QUrl& address) { addresses << address; });
        Ui::BrowserViewController& ui = Internals::ui(browser);
        // Fifteen seconds leaves room for the engine to start and load the page.
        QTRY_VERIFY_WITH_TIMEOUT(ui.webView->isVisible(), 15000);
        QVERIFY(!ui.back->isEnabled());
        QVERIFY(!ui.forward->isEnabled());
        QVERIFY(ui.labelError->isHidden());

        // A click before the page is drawn would be lost, so the test waits for pixels first.
        QTRY_VERIFY_WITH_TIMEOUT(isDrawn(ui.webView), 15000);
        clickInPage(ui.webView, QPoint(100, 100));
        QTRY_COMPARE_WITH_TIMEOUT(ui.webView->url(), pages.url("/second.html"), 15000);
        QTRY_VERIFY(ui.back->isEnabled());
        // A fresh history has nothing ahead, so forward stays disabled.
        QVERIFY(!ui.forward->isEnabled());

        ui.back->click();
        QTRY_COMPARE_WITH_TIMEOUT(ui.webView->url(), pages.url("/first.html"), 10000);
        QTRY_VERIFY(ui.forward->isEnabled());
        // Back on the first page, forward becomes possible and back does not.
        QVERIFY(!ui.back->isEnabled());
        // Whoever opened the page hears of every address it went to (a sign-in dialog waits for its own).
        QCOMPARE(addresses, (QList<QUrl>{pages.url("/first.html"), pages.url("/second.html"),
                                         pages.url("/first.html")}));
    }

    void aWidePageIsZoomedOutToTheScreensWidth() {
        PageServer pages;
        BrowserViewController& browser = present(pages.url("/wide.html"));
        QWebEngineView* webView = Internals::ui(browser).webView;
        QTRY_VERIFY_WITH_TIMEOUT(webView->isVisible(), 15000);
        // The 960-pixel page on the 320-pixel screen should zoom to 320 / 960, about 0.333, within
        // 0.02.
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(webView->zoomFactor() - 320.0 / 960) < 0.02, 5000);
    }

    void aPageThatCannotLoadShowsAMessage() {
        // Nothing listens at this address, so the load fails.
        BrowserViewController& browser = present(refusedAddress());
        QTRY_VERIFY_WITH_TIMEOUT(Internals::ui(browser).labelError->isVisible(), 15000);
        QVERIFY(
            Internals::ui(browser).labelError->text().startsWith(QStringLiteral("Siden kunne ikke vises.")));
        QVERIFY(!Internals::ui(browser).webView->isVisible());
        QVERIFY(!Internals::ui(browser).loading->isAnimating());
    }

    void openInSafariHandsTheAddressToTheDesktop() {
        const QUrl address = refusedAddress();
        BrowserViewController& browser = present(address);
        // Only addresses opened after this point are compared.
        const qsizetype before = Application::shared().openedUrls().size();
        buttonTitled(browser.view(), QStringLiteral("Åpne i nettleser"))->click();
        QCOMPARE(Application::shared().openedUrls().mid(before), QList<QUrl>{address});
        // The browser stays presented after handing the address off.
        QCOMPARE(m_root->presentedViewController(), &browser);
    }

    void doneLeavesTheWayTheScreenCame() {
        BrowserViewController& presented = present(refusedAddress());
        // A presented browser is dismissed by its done button.
        buttonTitled(presented.view(), QStringLiteral("Ferdig"))->click();
        QTRY_VERIFY(!m_root->presentedViewController());

        // In the second case, a browser pushed on a navigation controller leaves by popping. The
        // navigation controller stays presented with its first screen.
        auto* navigation = new NavigationController(new ViewController);
        m_root->presentViewController(navigation, false);
        auto* pushed = new BrowserViewController;
        pushed->setUrl(refusedAddress());
        navigation->pushViewController(pushed, false);
        pushed->done();
        QTRY_COMPARE(navigation->viewControllers().size(), 1);
        QCOMPARE(m_root->presentedViewController(), navigation);
    }

private:
    // Q_ASSERT checks the cast only in debug builds. The browser is presented without animation
    // and returned by reference for the test to use.
    BrowserViewController& present(const QUrl& url,
                                   const OnDemandScreens::AddressChanged& addressChanged = {}) {
        auto* browser =
            qobject_cast<BrowserViewController*>(OnDemandScreens::newBrowser(url, addressChanged));
        Q_ASSERT(browser);
        m_root->presentViewController(browser, false);
        return *browser;
    }

    // Both are destroyed in cleanup(), the root before the window.
    std::unique_ptr<Window> m_window;
    std::unique_ptr<ViewController> m_root;
};

KORVO_WEB_ENGINE_TEST_MAIN(TestBrowserViewController)
#include "tst_browserviewcontroller.moc"
