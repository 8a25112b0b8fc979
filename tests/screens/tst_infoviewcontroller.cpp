/*
 * Tests InfoViewController's feedback mail and its two web-site links on a fresh TestHome, with
 * user id "m1" stored and URLs opened through the shared Application recorded. Each test sets the
 * Configuration it needs, builds the screen with showInfo and calls its actions directly, reading
 * results from the presented composer, AlertView::visibleAlerts and the opened-URL list. cleanup
 * answers leftover alerts with their first button, drops window and home and restores a default
 * Configuration, so no alert or setting carries into the next test.
 */
#include "platform/compose/MailComposeViewController.h"
#include "platform/core/Configuration.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Window.h"
#include "screens/CustomNavigationController.h"
#include "screens/InfoViewController.h"
#include "service/RedireServer.h"
#include "storage/SettingsKeys.h"
#include "tests/support/FakeOpener.h"
#include "tests/support/TestHome.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSysInfo>
#include <QtTest>

#include <memory>

class TestInfoViewController : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_home = std::make_unique<TestHome>();
        Application::shared().setRecordsOpenedUrls(true);
        // This id is the member number in the expected mail body.
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("m1"), kUserIdKey);
    }
    void cleanup() {
        for (AlertView* alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0);
        m_window.reset();
        m_home.reset();
        Configuration::setCurrent(Configuration());
    }

    void feedbackMail_data() {
        // body is the exact HTML expected: member number, phone and birthday joined by <br> for a
        // confirmed user, and empty otherwise.
        QTest::addColumn<bool>("registered");
        QTest::addColumn<QString>("body");
        QTest::newRow("registered")
            << true << "Medlemsnummer: m1<br>Telefonnummer: 41234567<br>Bursdag: 24.12.1990<br>";
        QTest::newRow("not registered") << false << "";
    }
    void feedbackMail() {
        QFETCH(bool, registered);
        QFETCH(QString, body);
        UserDefaults& defaults = UserDefaults::standardUserDefaults();
        defaults.setObject(QStringLiteral("41234567"), kPhoneKey);
        defaults.setObject(QStringLiteral("24.12.1990"), kDobKey);
        defaults.setBool(registered, kConfirmedKey);
        Configuration configuration;
        // Model and version are set only so the subject can be shown not to contain them.
        configuration.deviceModel = QStringLiteral("iPhone5,2");
        configuration.systemVersion = QStringLiteral("7.0.4");
        Configuration::setCurrent(configuration);

        InfoViewController& info = showInfo();
        info.leaveFeedback();
        auto* composer = qobject_cast<MailComposeViewController*>(info.presentedViewController());
        QVERIFY(composer);
        QVERIFY(composer->isHTML());
        QCOMPARE(composer->messageBody(), body);
        QVERIFY(composer->subject().startsWith(QStringLiteral("Tilbakemelding Korvo Store v")));
        // The machine's own system, not the phone the app plays.
        QVERIFY(composer->subject().endsWith(QLatin1Char(' ') + QSysInfo::prettyProductName()));
        QVERIFY(!composer->subject().contains(QStringLiteral("iOS")));
        QVERIFY(!composer->subject().contains(QStringLiteral("iPhone5,2")));
        QCOMPARE(composer->toRecipients(), QStringList{configuration.feedbackAddress});
        // Cancelling closes the composer; its dismissal is awaited with a retrying check.
        composer->finish(MailComposeResult::Cancelled);
        QTRY_VERIFY(!info.presentedViewController());
    }

    void withoutMailAccountPointsToTheSupportPage() {
        Configuration configuration;
        // Without mail, leaveFeedback presents nothing and shows one alert naming the support page
        // without its scheme.
        configuration.canSendMail = false;
        configuration.supportPage = QUrl(QStringLiteral("https://korvo.example/kundeservice"));
        Configuration::setCurrent(configuration);
        InfoViewController& info = showInfo();
        info.leaveFeedback();
        QVERIFY(!info.presentedViewController());
        const QList<AlertView*> alerts = AlertView::visibleAlerts();
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first()->message(),
                 QStringLiteral("Du trenger en epostkonto for å bruke denne funksjonen. "
                                "\nGi oss gjerne tilbakemeldinger på "
                                "korvo.example/kundeservice"));
    }

    void webSitesOpenAfterTheQuestion_data() {
        QTest::addColumn<bool>("maker");
        QTest::addColumn<int>("button");
        QTest::addColumn<QUrl>("opened"); // empty: nothing opens
        // These default addresses match what the test sees, because cleanup restores a default
        // Configuration.
        const Configuration configuration;
        QTest::newRow("provider, OK") << false << 1 << configuration.providerWebSite;
        QTest::newRow("maker, OK") << true << 1 << configuration.makerWebSite;
        // Index 0 is Avbryt and opens nothing; index 1 is OK and opens the site.
        QTest::newRow("maker, Avbryt") << true << 0 << QUrl();
    }
    void webSitesOpenAfterTheQuestion() {
        QFETCH(bool, maker);
        QFETCH(int, button);
        QFETCH(QUrl, opened);
        InfoViewController& info = showInfo();
        maker ? info.showBrisvik() : info.showRedire();
        const QList<AlertView*> alerts = AlertView::visibleAlerts();
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first()->message(), QStringLiteral("Nettsiden åpnes i nettleseren"));
        QCOMPARE(alerts.first()->buttonTitles(),
                 (QStringList{QStringLiteral("Avbryt"), QStringLiteral("OK")}));
        // Only URLs opened after this point are compared.
        const auto before = Application::shared().openedUrls().size();
        alerts.first()->dismissWithClickedButtonIndex(button);
        const QList<QUrl> now = Application::shared().openedUrls().mid(before);
        QCOMPARE(now, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{opened});
    }

    void withoutABrowserTheAddressCanBeCopied() {
        // Its opener handles no address, so opening the maker site fails and a fallback alert
        // follows.
        FakeOpener opener(FakeOpener::Behaviour::HandlesNothing);
        // With recording off, the request reaches the opener, as the last check confirms.
        Application::shared().setRecordsOpenedUrls(false);
        InfoViewController& info = showInfo();
        info.showBrisvik();
        AlertView::visibleAlerts().first()->dismissWithClickedButtonIndex(1);
        // The fallback may appear only after the first alert closes, so the count is retried.
        QTRY_COMPARE(AlertView::visibleAlerts().size(), 1);
        AlertView* fallback = AlertView::visibleAlerts().first();
        QCOMPARE(fallback->title(), QStringLiteral("Fant ingen nettleser"));
        // Cleared first, so the clipboard text can only come from this button.
        QGuiApplication::clipboard()->clear();
        fallback->dismissWithClickedButtonIndex(1);
        QCOMPARE(QGuiApplication::clipboard()->text(), Configuration::current().makerWebSite.toString());
        QCOMPARE(opener.openedAddresses(), QStringList{Configuration::current().makerWebSite.toString()});
    }

private:
    // Each call replaces m_window, destroying the earlier one, and returns a loaded screen inside
    // a new CustomNavigationController.
    InfoViewController& showInfo() {
        m_window = std::make_unique<Window>(Configuration::current().screenHeight);
        auto* info = new InfoViewController;
        m_window->setRootViewController(new CustomNavigationController(info, m_window.get()));
        m_window->makeKeyAndVisible();
        info->view();
        return *info;
    }

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<Window> m_window;
};

QTEST_MAIN(TestInfoViewController)
#include "tst_infoviewcontroller.moc"
