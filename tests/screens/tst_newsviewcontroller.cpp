/*
 * Tests NewsViewController against news lists posted as RedireNewsNotification payloads. Pictures
 * come from a local PictureServer that holds requests until the test answers them, so the test
 * chooses arrival order, heights and failures. Service requests go to a ScriptedService, which
 * records them and answers as each test scripts; connection status is set on the TestAppDelegate
 * member. init builds one shown screen per test with its empty text set, and cleanup drops it
 * before alerts, server, service and home. Checks read the column of PictureButtons, the open
 * connections, the notice band and the log.
 */
#include "platform/core/DebugLog.h"
#include "platform/core/Internals.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ContentNotice.h"
#include "platform/widgets/PictureButton.h"
#include "screens/BrowserViewController.h"
#include "screens/NewsViewController.h"
#include "screens/VideoViewController.h"
#include "service/RedireNotifications.h"
#include "service/RedireServer.h"
#include "storage/SettingsKeys.h"
#include "tests/support/ScriptedService.h"
#include "tests/support/TestAppDelegate.h"
#include "tests/support/TestHome.h"
#include "tests/support/WebEngineTestMain.h"
#include "ui_NewsViewController.h"

#include <QBuffer>
#include <QHttpServer>
#include <QHttpServerResponder>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <map>
#include <memory>

namespace {

// Serves news pictures only when the test says so, so that it decides the order they arrive in.
class PictureServer {
public:
    // Each request under /pictures/ is parked with its responder, keyed by name, instead of
    // answered; emplace keeps the first entry if a name comes twice.
    PictureServer() {
        m_server.route(
            QStringLiteral("/pictures/<arg>"),
            [this](const QString& name, const QHttpServerRequest&, QHttpServerResponder&& responder) {
                m_waiting.emplace(name, std::move(responder));
            });
        m_port = m_server.listen(QHostAddress::LocalHost);
    }

    QString address(const QString& name) const {
        return QStringLiteral("http://127.0.0.1:%1/pictures/%2").arg(m_port).arg(name);
    }
    // Polls for up to 5000 ms until at least count requests are parked; answered ones leave the
    // map, so wait before sending.
    bool waitFor(int count) const {
        return QTest::qWaitFor([&] { return int(m_waiting.size()) >= count; }, 5000);
    }
    // Answers the held request for the picture with one of that height.
    void send(const QString& name, int height) {
        // Always 320 wide, so test pictures differ only in height.
        QImage picture(320, height, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        sendBytes(name, png);
    }
    void sendBytes(const QString& name, const QByteArray& bytes) {
        // at throws if the name is not parked, so send only after waitFor; erasing the entry means
        // each name is answered once.
        m_waiting.at(name).write(bytes, QByteArrayLiteral("image/png"));
        m_waiting.erase(name);
    }

private:
    QHttpServer m_server;
    quint16 m_port = 0;
    std::map<QString, QHttpServerResponder> m_waiting;
};

// url defaults to empty, which opens nothing when the item is chosen.
QVariantMap item(const QString& id, const QString& img, const QString& url = {}) {
    return {{"id", id}, {"img", img}, {"url", url}};
}

void postNews(const QVariant& news) {
    NotificationCenter::defaultCenter().postNotification(RedireNewsNotification, news);
}

// Tags in column order; a button's tag is 100 plus its item's place in the list, so a gap marks an
// item without a button.
QList<int> tags(const QList<PictureButton*>& buttons) {
    QList<int> result;
    for (const PictureButton* button : buttons)
        result.append(button->tag());
    return result;
}

// Top edges, in each button's parent coordinates.
QList<int> tops(const QList<PictureButton*>& buttons) {
    QList<int> result;
    for (const PictureButton* button : buttons)
        result.append(button->y());
    return result;
}

} // namespace

class TestNewsViewController : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_home = std::make_unique<TestHome>();
        setOnline(true);
        m_service = std::make_unique<ScriptedService>();
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("m1"), kUserIdKey);
        // A fresh shared server keeps news cached by another test out of this one.
        RedireServer::resetSharedServer();
        m_screen = std::make_unique<NewsViewController>();
        // This is the text labelEmpty must show for an empty list.
        m_screen->setEmpty(QStringLiteral("Det er ingen nyheter nå"));
        m_screen->view()->show();
    }
    void cleanup() {
        // The screen goes before the server and service it may still use.
        m_screen.reset();
        for (AlertView* alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0);
        RedireServer::resetSharedServer();
        m_service.reset();
        m_home.reset();
    }

    // Pictures arrive c, a, b with heights 70, 30, 50, yet the column follows list order. The
    // column starts at 21, with 10 added after each picture: 21, 21+30+10=61, 61+50+10=121, and
    // the content ends at 121+70+10=201. The spinner runs until the last picture is in.
    void picturesTakeTheirPlacesInListOrderWhateverOrderTheyArrive() {
        PictureServer pictures;
        postNews(QVariant::fromValue(ElementRecords{item("1", pictures.address("a")),
                                                    item("2", pictures.address("b")),
                                                    item("3", pictures.address("c"))}));
        QVERIFY(pictures.waitFor(3));
        QVERIFY(Internals::ui(*m_screen).loading->isAnimating());
        pictures.send("c", 70);
        QTRY_COMPARE(m_screen->newsButtons().size(), 1);
        pictures.send("a", 30);
        QTRY_COMPARE(m_screen->newsButtons().size(), 2);
        QVERIFY(Internals::ui(*m_screen).loading->isAnimating());
        pictures.send("b", 50);
        QTRY_COMPARE(m_screen->newsButtons().size(), 3);

        const QList<PictureButton*> column = m_screen->newsButtons();
        QCOMPARE(tags(column), (QList<int>{100, 101, 102}));
        QCOMPARE(tops(column), (QList<int>{21, 61, 121}));
        QCOMPARE(column.at(1)->size(), QSize(320, 50));
        QCOMPARE(Internals::ui(*m_screen).scrollContent->size(), QSize(320, 201));
        QVERIFY(!Internals::ui(*m_screen).loading->isAnimating());
        QVERIFY(m_screen->connections().empty());
    }

    // Item 3 targets a closed local port, so only three requests are parked. The broken bytes keep
    // a button of height 0, but the refused download gets none, so tags read 100, 101, 103 and
    // tops 21, 21+40+10=71, 71+0+10=81.
    void aBrokenPictureGetsNoHeightAndAFailedOneNoPlace() {
        PictureServer pictures;
        postNews(QVariant::fromValue(ElementRecords{
            item("1", pictures.address("a")), item("2", pictures.address("broken")),
            item("3", QStringLiteral("http://127.0.0.1:1/refused.png")), item("4", pictures.address("d"))}));
        QVERIFY(pictures.waitFor(3));
        pictures.send("d", 30);
        pictures.sendBytes("broken", QByteArrayLiteral("not a picture"));
        pictures.send("a", 40);
        // The column is read only once connections() is empty, the refused download included.
        QTRY_VERIFY(m_screen->connections().empty());
        const QList<PictureButton*> column = m_screen->newsButtons();
        QCOMPARE(tags(column), (QList<int>{100, 101, 103}));
        QCOMPARE(tops(column), (QList<int>{21, 71, 81}));
        QCOMPARE(column.at(1)->height(), 0);
        QVERIFY(!Internals::ui(*m_screen).loading->isAnimating());
    }

    // The new item starts again at tag 100 with its own height of 80, and the spinner stops once
    // it is in.
    void aNewAnswerNeverMixesInThePicturesOfTheEarlierOne() {
        PictureServer pictures;
        postNews(QVariant::fromValue(
            ElementRecords{item("1", pictures.address("old1")), item("2", pictures.address("old2"))}));
        QVERIFY(pictures.waitFor(2));
        postNews(QVariant::fromValue(ElementRecords{item("3", pictures.address("new"))}));
        QVERIFY(pictures.waitFor(3));
        // The earlier answer's downloads are gone, so their pictures can never arrive.
        QCOMPARE(m_screen->connections().size(), size_t(1));
        pictures.send("new", 80);
        QTRY_COMPARE(m_screen->newsButtons().size(), 1);
        QCOMPARE(m_screen->newsButtons().first()->tag(), 100);
        QCOMPARE(m_screen->newsButtons().first()->height(), 80);
        QVERIFY(!Internals::ui(*m_screen).loading->isAnimating());
    }

    // A refresh that fails, however it fails, leaves the news in sight and says so in the content area with
    // a way to try again, instead of an alert over an emptied screen.
    void aFailedRefreshKeepsTheNewsAndOffersToTryAgain_data() {
        // What ScriptedService returns for GetNews: a 200 whose body is no service answer, a bare
        // 500, and a 500 carrying a SOAP fault.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::newRow("garbage") << QByteArrayLiteral("<html>Vedlikehold</html>") << 200;
        QTest::newRow("HTTP 500") << QByteArrayLiteral("Server Error") << 500;
        QTest::newRow("SOAP fault") << ScriptedService::soapFault("soap:Server", "Feil") << 500;
    }
    void aFailedRefreshKeepsTheNewsAndOffersToTryAgain() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        PictureServer pictures;
        // News are loaded first, so there is something on screen for the failed refresh to keep.
        postNews(QVariant::fromValue(ElementRecords{item("1", pictures.address("a"))}));
        QVERIFY(pictures.waitFor(1));
        pictures.send("a", 40);
        QTRY_COMPARE(m_screen->newsButtons().size(), 1);

        m_service->answer(QStringLiteral("GetNews"), answer, status);
        // viewDidAppear starts the refresh that gets the scripted answer.
        m_screen->viewDidAppear(false);
        QTRY_VERIFY(m_screen->notice()->isVisible());
        QCOMPARE(m_screen->notice()->messageLabel()->text(),
                 QStringLiteral("Nyhetene kunne ikke hentes nå."));
        QCOMPARE(m_screen->notice()->actionButton()->text(), QStringLiteral("Prøv igjen"));
        QVERIFY(AlertView::visibleAlerts().isEmpty());
        QCOMPARE(m_screen->newsButtons().size(), 1);
        QVERIFY(Internals::ui(*m_screen).labelEmpty->isHidden());
        QVERIFY(!Internals::ui(*m_screen).loading->isAnimating());
        // The band lies above the column, not over it.
        const QRect band(m_screen->notice()->mapTo(m_screen->view(), QPoint()), m_screen->notice()->size());
        const PictureButton* picture = m_screen->newsButtons().first();
        QVERIFY(!band.intersects(QRect(picture->mapTo(m_screen->view(), QPoint()), picture->size())));

        m_screen->notice()->actionButton()->click();
        // Two GetNews requests in all: one from viewDidAppear and one from the retry button.
        QVERIFY(m_service->waitForRequests(QStringLiteral("GetNews"), 2));
    }

    void whileTheNewsAreOnTheirWayTheContentAreaSaysSo() {
        // Holding the answer back catches the screen mid-request: loading text and spinner in the
        // notice, no retry button, and the notice inside the scroll area.
        m_service->withholdAnswers(QStringLiteral("GetNews"));
        m_screen->viewDidAppear(false);
        QVERIFY(m_screen->notice()->isVisible());
        QCOMPARE(m_screen->notice()->messageLabel()->text(), QStringLiteral("Henter nyhetene …"));
        QVERIFY(m_screen->notice()->loadingIndicator()->isAnimating());
        QVERIFY(m_screen->notice()->actionButton()->isHidden());
        QVERIFY(Internals::ui(*m_screen).scroll->geometry().contains(m_screen->notice()->geometry()));
    }

    void offlineNothingIsAskedAndTheLastNewsStayFromTheCache() {
        PictureServer pictures;
        // Stores the list as the server's known news and posts the same list, so the first screen
        // shows it.
        RedireServer::sharedServer().setArrayNews(ElementRecords{item("1", pictures.address("a"))});
        postNews(QVariant::fromValue(*RedireServer::sharedServer().arrayNews()));
        QVERIFY(pictures.waitFor(1));
        pictures.send("a", 40);
        QTRY_COMPARE(m_screen->newsButtons().size(), 1);

        setOnline(false);
        // Offline, the new screen asks for nothing, shows the stored item at its picture's height
        // of 40 and offers a retry in the notice instead of an alert.
        m_screen = std::make_unique<NewsViewController>(); // opened again, with nothing to download from
        m_screen->view()->show();
        m_screen->viewDidAppear(false);
        QVERIFY(AlertView::visibleAlerts().isEmpty());
        QCOMPARE(m_screen->newsButtons().size(), 1);
        QCOMPARE(m_screen->newsButtons().first()->height(), 40);
        QVERIFY(m_screen->notice()->isVisible());
        QCOMPARE(m_screen->notice()->actionButton()->text(), QStringLiteral("Prøv igjen"));
        // A request sent late would still be seen after this wait.
        QTest::qWait(100);
        QVERIFY(m_service->requestsFor(QStringLiteral("GetNews")).isEmpty());

        setOnline(true);
        m_screen->notice()->actionButton()->click();
        // Back online, the retry sends the test's first GetNews request.
        QVERIFY(m_service->waitForRequests(QStringLiteral("GetNews"), 1));
    }

    void anEmptyListSaysThereAreNoNews() {
        // An empty list shows labelEmpty with the text set in init and stops the spinner.
        postNews(QVariant::fromValue(ElementRecords{}));
        QVERIFY(!Internals::ui(*m_screen).labelEmpty->isHidden());
        QCOMPARE(Internals::ui(*m_screen).labelEmpty->text(), QStringLiteral("Det er ingen nyheter nå"));
        QVERIFY(!Internals::ui(*m_screen).loading->isAnimating());
    }

    void anItemOpensItsVideoOrWebPage_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("opens");
        // opens is the presented screen's class name, empty when none; refused means one log line
        // naming the address is expected.
        QTest::addColumn<bool>("refused");
        QTest::newRow("empty") << ""
                               << "" << false;
        QTest::newRow("web page") << "http://127.0.0.1:1/side.html"
                                  << "BrowserViewController" << false;
        QTest::newRow("secure web page") << "https://127.0.0.1:1/side.html"
                                         << "BrowserViewController" << false;
        QTest::newRow("scheme in capitals") << "HTTPS://127.0.0.1:1/side.html"
                                            << "BrowserViewController" << false;
        QTest::newRow("mp4") << "http://127.0.0.1:1/film.mp4"
                             << "VideoViewController" << false;
        QTest::newRow("mp4 inside the address") << "http://127.0.0.1:1/film.mp4?start=2"
                                                << "VideoViewController" << false;
        // The .mp4 check is case-sensitive, so .MP4 opens the browser, whereas the scheme is
        // matched in any case.
        QTest::newRow("MP4 in capitals") << "http://127.0.0.1:1/film.MP4"
                                         << "BrowserViewController" << false;
        // Anything but a web address opens nothing and leaves a line in the log.
        QTest::newRow("system file") << "file:///etc/passwd"
                                     << "" << true;
        QTest::newRow("system file as video") << "file:///tmp/film.mp4"
                                              << "" << true;
        QTest::newRow("page in the address") << "data:text/html,<h1>Vinn!</h1>"
                                             << "" << true;
        QTest::newRow("script") << "javascript:alert(1)"
                                << "" << true;
        QTest::newRow("other scheme") << "ftp://127.0.0.1:1/side.html"
                                      << "" << true;
        QTest::newRow("web scheme without a host") << "http:side.html"
                                                   << "" << true;
        QTest::newRow("relative address") << "side.html"
                                          << "" << true;
    }
    void anItemOpensItsVideoOrWebPage() {
        QFETCH(QString, url);
        QFETCH(QString, opens);
        QFETCH(bool, refused);
        RedireServer::sharedServer().setArrayNews(
            ElementRecords{item("1", QString(), "http://127.0.0.1:1/other.html"), item("2", QString(), url)});
        PictureButton button;
        // Tag 101 picks the second stored item, the one carrying the tested address.
        button.setTag(101);
        // Captures the log lines written while it lives.
        DebugLog::Capture log;
        m_screen->showNews(&button);
        ViewController* opened = m_screen->presentedViewController();
        // Compared as class names, so an empty string stands for no presented screen.
        QCOMPARE(opened ? QString(opened->metaObject()->className()) : QString(), opens);
        if (auto* browser = qobject_cast<BrowserViewController*>(opened))
            QCOMPARE(browser->url(), QUrl(url));
        if (auto* video = qobject_cast<VideoViewController*>(opened))
            QCOMPARE(video->videoLink(), QUrl(url));
        QVERIFY(AlertView::visibleAlerts().isEmpty());
        // An empty address is searched as News item and others as themselves; refused rows need
        // exactly one such line, and the rest need none.
        QCOMPARE(log.lines().filter(url.isEmpty() ? QStringLiteral("News item") : url).size(),
                 refused ? 1 : 0);
    }

private:
    // The delegate takes 1 for online and 0 for offline.
    void setOnline(bool online) { m_delegate.setConnectionStatus(online ? 1 : 0); }

    // Declared first, so it is built before the other members and destroyed after them.
    TestAppDelegate m_delegate;

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedService> m_service;
    std::unique_ptr<NewsViewController> m_screen;
};

KORVO_WEB_ENGINE_TEST_MAIN(TestNewsViewController)
#include "tst_newsviewcontroller.moc"
