/*
 * Drives ConfirmationViewController through a window whose root is an Opener that presents it. It
 * checks which content view holds the rating status label, how the chosen level is coloured in the
 * status text, and how Facebook and Twitter sharing behave for each system version, account set
 * and browser. Each test starts from init, which builds a fresh app delegate, window and opener
 * and turns on URL recording. Each test ends in cleanup, which dismisses leftover alerts, destroys
 * those objects in reverse order and resets the current Configuration. The show helper presents a
 * new confirmation over the opener and returns it by reference. State that outlives one object
 * lives in the current Configuration, the Application's recorded URLs, the clipboard and the
 * visible alert list.
 */
#include "platform/compose/FacebookSession.h"
#include "platform/compose/SocialComposeViewController.h"
#include "platform/core/Configuration.h"
#include "platform/core/Internals.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/StringTable.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Window.h"
#include "rating/ConfirmationViewController.h"
#include "tests/support/FakeOpener.h"
#include "tests/support/TestAppDelegate.h"
#include "ui_ConfirmationViewController.h"
#include "walk/TextContrast.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include <memory>

namespace {

// Records that the confirmation told it, and whether the confirmation was still presented then.
class Opener : public ViewController, public ConfirmationViewDelegate {
public:
    // Counts delegate callbacks; closingTellsTheDelegateFirst expects exactly one for a single
    // close.
    int dismissals = 0;
    // Overwritten on each callback, so it reflects the latest one: true only if the confirmation
    // was still the opener's presented controller when the delegate heard of the dismissal.
    bool presentedWhenTold = false;
    void confirmationViewDismissed(ConfirmationViewController* confirmation) override {
        ++dismissals;
        presentedWhenTold = presentedViewController() == confirmation;
    }
};

// Replaces the whole current Configuration with one that carries only this system version and
// these social accounts; every other field takes its default until cleanup resets it.
void useDevice(const QString& systemVersion, const QStringList& accounts) {
    Configuration configuration;
    configuration.systemVersion = systemVersion;
    configuration.socialAccounts = accounts;
    Configuration::setCurrent(configuration);
}

// Null covers both no alert and more than one, so a non-null result proves that exactly one alert
// is visible.
AlertView* onlyAlert() {
    const QList<AlertView*> alerts = AlertView::visibleAlerts();
    return alerts.size() == 1 ? alerts.first() : nullptr;
}

} // namespace

class TestConfirmationViewController : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this before every test function and every data row, so no row sees another row's
    // window, opener or delegate counters. URL recording lets tests read Application::openedUrls
    // after a share.
    void init() {
        m_delegate = std::make_unique<TestAppDelegate>();
        m_window = std::make_unique<Window>(568);
        m_opener = std::make_unique<Opener>();
        // The opener must be the root so that the presentViewController call in show has a window
        // to present into.
        m_window->setRootViewController(m_opener.get());
        m_window->makeKeyAndVisible();
        Application::shared().setRecordsOpenedUrls(true);
    }
    // Leftover alerts are dismissed first so that one test's alerts never reach the next test's
    // onlyAlert or visibleAlerts checks.
    void cleanup() {
        for (AlertView* alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0);
        m_opener.reset();
        m_window.reset();
        m_delegate.reset();
        // Undoes any useDevice call so that the system version and accounts don't carry into later
        // tests.
        Configuration::setCurrent(Configuration());
    }

    // Each row pairs a view type with the direct child of contentView expected to be shown and the
    // label's y inside it. Type 2 shows neither child, which the row marks with an empty name and
    // a negative y.
    void contentByType_data() {
        QTest::addColumn<int>("viewType");
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("statusY");
        QTest::newRow("congratulations") << 1 << "congratulationsView" << 73;
        QTest::newRow("thank you") << 0 << "thankYouView" << 94;
        QTest::newRow("other") << 2 << "" << -1;
    }
    void contentByType() {
        QFETCH(int, viewType);
        QFETCH(QString, content);
        QFETCH(int, statusY);
        ConfirmationViewController& confirmation = show(4, viewType);
        const Ui::ConfirmationViewController& ui = Internals::ui(confirmation);
        // Only direct children count, so a view nested deeper inside contentView does not register
        // as shown.
        const QList<QWidget*> shown =
            ui.contentView->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(shown.contains(ui.congratulationsView), content == QLatin1String("congratulationsView"));
        QCOMPARE(shown.contains(ui.thankYouView), content == QLatin1String("thankYouView"));
        if (statusY < 0) {
            QVERIFY(!ui.ratingStatusLabel->parentWidget());
            return;
        }
        // The label must sit inside the shown view in a 320 by 66 frame at the row's y, e.g. y 73
        // under congratulationsView and y 94 under thankYouView.
        QCOMPARE(ui.ratingStatusLabel->parentWidget()->objectName(), content);
        QCOMPARE(ui.ratingStatusLabel->geometry(), QRect(0, statusY, 320, 66));
    }

    void levelColouredWithTheCharacterAfterIt() {
        ConfirmationViewController& confirmation = show(4, 1);
        // The level name is looked up with the same rating-4 key, so the check holds for any
        // translation.
        const QString level = localizedString(QStringLiteral("givePoints.rating.level4"));
        const AttributedString& status = Internals::ui(confirmation).ratingStatusLabel->attributedText();
        QCOMPARE(status.text, localizedString(QStringLiteral("givePoints.confirmation.paragraph1%@"))
                                  .replace(QStringLiteral("%@"), level));
        QCOMPARE(status.styles.size(), 1);
        // The single style starts at the level name and is one character longer than it, so the
        // character right after the level is coloured too.
        const int start = int(status.text.indexOf(level));
        QCOMPARE(status.styles[0].start, start);
        QCOMPARE(status.styles[0].length, int(level.size()) + 1);
        // Picked out, and still readable on the screen behind it.
        QVERIFY(status.styles[0].color !=
                Internals::ui(confirmation).ratingStatusLabel->palette().color(QPalette::WindowText));
        // The contrast check waits for the window to be exposed because worstContrastBehind
        // measures against what lies behind the label; the failure message prints the measured
        // ratio.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        const double ratio =
            worstContrastBehind(Internals::ui(confirmation).ratingStatusLabel, status.styles[0].color);
        QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
    }

    // Only the level part of the post string is lowercased; the store name passes through exactly
    // as it was set.
    void shareTextLowersOnlyTheLevel() {
        ConfirmationViewController& confirmation = show(4, 0);
        confirmation.setStoreName(QStringLiteral("Korvo Store Majorstuen"));
        QCOMPARE(confirmation.getPostString(),
                 QStringLiteral("Jeg vurderte nettopp en kopp Caffè Lumeno fra Korvo Store Majorstuen som ") +
                     localizedString(QStringLiteral("givePoints.rating.level4")).toLower());
    }

    // On 5.1 the Facebook button is expected to ask the app delegate to authorize and present
    // nothing. On 6.0 and 7.0 it presents a Facebook compose sheet instead.
    void facebookBySystemVersion_data() {
        QTest::addColumn<QString>("systemVersion");
        QTest::addColumn<bool>("login");
        QTest::newRow("5.1") << "5.1" << true;
        QTest::newRow("6.0") << "6.0" << false;
        QTest::newRow("7.0") << "7.0" << false;
    }
    void facebookBySystemVersion() {
        QFETCH(QString, systemVersion);
        QFETCH(bool, login);
        // Both accounts are configured so that the newer systems reach the sheet rather than the
        // missing-account alert.
        useDevice(systemVersion, {"facebook", "twitter"});
        ConfirmationViewController& confirmation = show(5, 1);
        confirmation.shareFacebookClick();
        QCOMPARE(m_delegate->facebookAuthorizations(), login ? 1 : 0);
        auto* sheet = qobject_cast<SocialComposeViewController*>(confirmation.presentedViewController());
        QCOMPARE(sheet != nullptr, !login);
        if (login)
            return;
        QCOMPARE(sheet->serviceType(), SocialService::Facebook);
        QCOMPARE(sheet->text(), confirmation.getPostString());
        // The Facebook sheet carries one image; twitterCarriesTheText expects none for Twitter.
        QCOMPARE(sheet->images().size(), 1);

        // "Del" copies the text and hands the sharer address with the app's link to the browser.
        sheet->finish(SocialComposeResult::Done);
        QCOMPARE(QGuiApplication::clipboard()->text(), confirmation.getPostString());
        const QUrl opened = Application::shared().openedUrls().last();
        QCOMPARE(opened.host(), QStringLiteral("www.facebook.com"));
        // The u parameter, fully decoded, must equal the configured tell-a-friend link exactly.
        QCOMPARE(QUrlQuery(opened).queryItemValue(QStringLiteral("u"), QUrl::FullyDecoded),
                 Configuration::current().tellAFriendLink.toString());
    }

    // The ampersand in the store name checks query encoding: the decoded text parameter must equal
    // getPostString character for character.
    void twitterCarriesTheText() {
        ConfirmationViewController& confirmation = show(3, 0);
        confirmation.setStoreName(QStringLiteral("Korvo & Co"));
        confirmation.shareTwitterClick();
        auto* sheet = qobject_cast<SocialComposeViewController*>(confirmation.presentedViewController());
        QVERIFY(sheet);
        QVERIFY(sheet->images().isEmpty());
        sheet->finish(SocialComposeResult::Done);
        const QUrl opened = Application::shared().openedUrls().last();
        // RemoveQuery leaves only scheme, host and path for the comparison; the text is checked
        // separately.
        QCOMPARE(opened.toString(QUrl::RemoveQuery), QStringLiteral("https://twitter.com/intent/tweet"));
        QCOMPARE(QUrlQuery(opened).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
                 confirmation.getPostString());
    }

    // Shared only when a browser took the share page; without one the sheet stays and offers its address.
    void sharingWaitsForTheBrowser_data() {
        // The FakeOpener either handles every address it is given or none, which decides whether a
        // browser "took" the page.
        QTest::addColumn<FakeOpener::Behaviour>("desktop");
        QTest::addColumn<bool>("shared");
        QTest::newRow("a browser") << FakeOpener::Behaviour::Handles << true;
        QTest::newRow("no browser") << FakeOpener::Behaviour::HandlesNothing << false;
    }
    void sharingWaitsForTheBrowser() {
        QFETCH(FakeOpener::Behaviour, desktop);
        QFETCH(bool, shared);
        FakeOpener opener(desktop);
        // With recording off, the address reaches the FakeOpener, whose list the test then waits
        // on.
        Application::shared().setRecordsOpenedUrls(false);
        ConfirmationViewController& confirmation = show(3, 0);
        confirmation.shareTwitterClick();
        auto* sheet = qobject_cast<SocialComposeViewController*>(confirmation.presentedViewController());
        QVERIFY(sheet);
        QList<SocialComposeResult> results;
        // The handler collects every result, so the test can tell a missing completion from a Done
        // or Cancelled one.
        sheet->setCompletionHandler([&results](SocialComposeResult result) { results.append(result); });
        const QUrl page = sheet->shareUrl();
        sheet->finish(SocialComposeResult::Done);
        // Finishing does not complete the sheet at once; the result waits until the open attempt
        // is answered.
        QVERIFY(results.isEmpty());
        // Exactly one address is opened, the sheet's own share URL in encoded form.
        QTRY_COMPARE(opener.openedAddresses(), QStringList{QString::fromUtf8(page.toEncoded())});
        if (shared) {
            QTRY_COMPARE(results, QList<SocialComposeResult>{SocialComposeResult::Done});
            QTRY_VERIFY(!confirmation.presentedViewController());
            QVERIFY(!onlyAlert());
            return;
        }
        // With no browser, a single alert appears, the sheet stays presented and no result has
        // been delivered yet.
        QTRY_VERIFY(onlyAlert());
        QVERIFY(results.isEmpty());
        QCOMPARE(confirmation.presentedViewController(), sheet);
        // Button 1 copies the page address to the clipboard and ends the sheet with Cancelled.
        onlyAlert()->dismissWithClickedButtonIndex(1);
        QCOMPARE(QGuiApplication::clipboard()->text(), page.toString());
        QCOMPARE(results, QList<SocialComposeResult>{SocialComposeResult::Cancelled});
    }

    // With no accounts, each network shows an alert whose keys are built from its name. The button
    // keys differ: "ok" for Facebook and "common.ok" for Twitter.
    void missingAccountAlerts_data() {
        QTest::addColumn<bool>("facebook");
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("buttonKey");
        QTest::newRow("facebook") << true << "facebook"
                                  << "ok";
        QTest::newRow("twitter") << false << "twitter"
                                 << "common.ok";
    }
    void missingAccountAlerts() {
        QFETCH(bool, facebook);
        QFETCH(QString, network);
        QFETCH(QString, buttonKey);
        useDevice(QStringLiteral("7.0"), {});
        ConfirmationViewController& confirmation = show(2, 0);
        if (facebook)
            confirmation.shareFacebookClick();
        else
            confirmation.shareTwitterClick();
        // A missing account presents no sheet at all; only the alert appears.
        QVERIFY(!confirmation.presentedViewController());
        AlertView* alert = onlyAlert();
        QVERIFY(alert);
        const QString prefix = QStringLiteral("alert.share.%1.missing.settings.account.").arg(network);
        QCOMPARE(alert->title(), localizedString(prefix + QStringLiteral("title")));
        QCOMPARE(alert->message(), localizedString(prefix + QStringLiteral("message")));
        QCOMPARE(alert->buttonTitles(), QStringList{localizedString(buttonKey)});
    }

    // On 5.1 without accounts, the controller follows Facebook session state notifications and
    // posts through a feed dialog URL.
    void olderSystemsPostThroughTheFeedDialog() {
        useDevice(QStringLiteral("5.1"), {});
        ConfirmationViewController& confirmation = show(5, 1);
        // A session that has not been opened leaves facebook() false even after a state
        // notification.
        FacebookSession::setActiveSession(new FacebookSession({}));
        NotificationCenter::defaultCenter().postNotification(FBSessionStateChangedNotification);
        QVERIFY(!confirmation.facebook()); // not open: nothing

        // Opening the session and notifying again makes facebook() true and opens the feed dialog,
        // which recording captures as the last URL.
        FacebookSession::activeSession()->openWithCompletion({});
        NotificationCenter::defaultCenter().postNotification(FBSessionStateChangedNotification);
        QVERIFY(confirmation.facebook());
        const QUrl dialog = Application::shared().openedUrls().last();
        const QUrlQuery query(dialog);
        QVERIFY(dialog.path().endsWith(QLatin1String("/dialog/feed")));
        QCOMPARE(query.queryItemValue(QStringLiteral("app_id")), Configuration::current().facebookAppId);
        QCOMPARE(query.queryItemValue(QStringLiteral("description"), QUrl::FullyDecoded),
                 confirmation.getPostString());

        // A success URL without post_id shows no alert; one with a post_id shows the single
        // success alert.
        confirmation.dialogCompleteWithUrl(QUrl(QStringLiteral("fbconnect://success")));
        QVERIFY(AlertView::visibleAlerts().isEmpty());
        confirmation.dialogCompleteWithUrl(QUrl(QStringLiteral("fbconnect://success?post_id=1_2")));
        QVERIFY(onlyAlert());
        QCOMPARE(onlyAlert()->message(), localizedString(QStringLiteral("alert.share.facebook.success")));
    }

    void closingTellsTheDelegateFirst() {
        ConfirmationViewController& confirmation = show(1, 0);
        // The delegate must be told while the confirmation is still presented; the dismissal
        // itself may finish later, hence the QTRY_VERIFY.
        Internals::ui(confirmation).closeButton->click();
        QCOMPARE(m_opener->dismissals, 1);
        QVERIFY(m_opener->presentedWhenTold);
        QTRY_VERIFY(!m_opener->presentedViewController());
    }

private:
    // Every confirmation gets the same store name and the opener as delegate, so getPostString has
    // a known store unless a test sets another. The rating and view type decide which content and
    // status text it shows.
    ConfirmationViewController& show(int rating, int viewType) {
        auto* confirmation = new ConfirmationViewController;
        confirmation->setRating(rating);
        confirmation->setViewType(viewType);
        confirmation->setStoreName(QStringLiteral("Korvo Store Majorstuen"));
        confirmation->setDelegate(m_opener.get());
        m_opener->presentViewController(confirmation, false);
        return *confirmation;
    }

    std::unique_ptr<TestAppDelegate> m_delegate;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Opener> m_opener;
};

QTEST_MAIN(TestConfirmationViewController)
#include "tst_confirmationviewcontroller.moc"
