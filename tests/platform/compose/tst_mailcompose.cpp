/*
 * Tests the mail and message composers: how a mailto link is encoded, how the view's buttons
 * report to a delegate, and the fallback alert that offers to copy the text when nothing opens the
 * link. Application::shared() is process-wide state. init turns URL recording on before each test,
 * and tests that install a FakeOpener switch it off again. cleanup dismisses leftover alerts, so
 * each test's onlyAlert starts from none. A FakeOpener decides whether the desktop takes a link,
 * and the delegates collect every result in call order.
 */
#include "platform/compose/MailComposeViewController.h"
#include "platform/compose/MessageComposeViewController.h"
#include "platform/core/Configuration.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/Application.h"
#include "tests/support/ButtonFinder.h"
#include "tests/support/FakeOpener.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

namespace {

// Appends each result, so a missing or extra report shows up when the whole list is compared.
struct RecordingMessageDelegate : MessageComposeViewControllerDelegate {
    QList<MessageComposeResult> results;
    void messageComposeViewControllerDidFinishWithResult(MessageComposeViewController*,
                                                         MessageComposeResult result) override {
        results.append(result);
    }
};

// Returns null when zero or several alerts are visible, so QTRY_VERIFY(onlyAlert()) waits until
// exactly one is up.
AlertView* onlyAlert() {
    const QList<AlertView*> alerts = AlertView::visibleAlerts();
    return alerts.size() == 1 ? alerts.first() : nullptr;
}

struct RecordingDelegate : MailComposeViewControllerDelegate {
    QList<MailComposeResult> results;
    void mailComposeControllerDidFinishWithResult(MailComposeViewController*,
                                                  MailComposeResult result) override {
        results.append(result);
    }
};

} // namespace

class TestMailCompose : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row.
    void init() { Application::shared().setRecordsOpenedUrls(true); }
    // Button 0 is the "not now" choice, which per the test below reports nothing to a delegate.
    void cleanup() {
        for (AlertView* alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0);
    }

    void mailtoLink_data() {
        QTest::addColumn<QStringList>("recipients");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("html");
        QTest::addColumn<QString>("link");
        // The html body is flattened: <br> and <br/> become %0A, tags and the href are dropped and
        // only the link text stays. The & in the subject becomes %26 and ! becomes %21.
        QTest::newRow("html body")
            << QStringList{"app@korvo.example"} << "Tips & triks"
            << "Hei!<br>Last ned <a href=\"https://korvo.example/app?a=1&b=2\">appen</a><br/>"
               "Hilsen Ola"
            << true
            << "mailto:app@korvo.example?subject=Tips%20%26%20triks&body=Hei%21%0ALast%20ned%"
               "20appen%0AHilsen%20Ola";
        // A plain body keeps its characters, percent-encoding < as %3C and = as %3D. The empty
        // subject is left out, and recipients are joined by commas.
        QTest::newRow("plain body keeps markup")
            << QStringList{"a@b.example", "c@d.example"} << ""
            << "1 < 2 = sant" << false << "mailto:a@b.example,c@d.example?body=1%20%3C%202%20%3D%20sant";
        // With no subject or body the link has no query at all.
        QTest::newRow("nothing but a recipient") << QStringList{"app@korvo.example"} << ""
                                                 << "" << false << "mailto:app@korvo.example";
        // The ? and = inside the address are encoded so they cannot open a query; Ø is encoded as
        // its UTF-8 bytes, giving %C3%98.
        QTest::newRow("recipient with query characters")
            << QStringList{"x?cc=y@z.example"} << "Ø"
            << "" << false << "mailto:x%3Fcc%3Dy@z.example?subject=%C3%98";
    }

    void mailtoLink() {
        QFETCH(QStringList, recipients);
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(bool, html);
        MailComposeViewController composer;
        composer.setToRecipients(recipients);
        composer.setSubject(subject);
        composer.setMessageBody(body, html);
        QTEST(QString::fromLatin1(composer.mailtoUrl().toEncoded()), "link");
    }

    void sendHandsLinkToSystem() {
        RecordingDelegate delegate;
        MailComposeViewController composer;
        composer.setMailComposeDelegate(&delegate);
        composer.setToRecipients({QStringLiteral("app@korvo.example")});
        composer.setSubject(QStringLiteral("Tilbakemelding"));
        composer.setMessageBody(QStringLiteral("<p>Bra <b>app</b></p>"), true);
        // Baseline count, so the checks below ignore URLs recorded by earlier tests.
        const auto opened = Application::shared().openedUrls().size();

        QWidget* view = composer.view();
        QCOMPARE(view->findChild<QTextEdit*>()->toPlainText(), QStringLiteral("Bra app"));
        QTest::mouseClick(buttonTitled(view, QStringLiteral("Avbryt")), Qt::LeftButton);
        // Cancelling reports Cancelled but hands no URL to the system.
        QCOMPARE(Application::shared().openedUrls().size(), opened);
        QTest::mouseClick(buttonTitled(view, QStringLiteral("Send")), Qt::LeftButton);
        QCOMPARE(delegate.results,
                 (QList<MailComposeResult>{MailComposeResult::Cancelled, MailComposeResult::Sent}));
        // value(opened) is the first URL recorded after the baseline; if none was recorded it
        // returns an empty QUrl and the comparison fails.
        QCOMPARE(Application::shared().openedUrls().value(opened), composer.mailtoUrl());
    }

    void withoutAMailProgramTheEditedMailCanBeCopied() {
        // Every open fails while this opener lives, for the whole test.
        FakeOpener opener(FakeOpener::Behaviour::HandlesNothing);
        Application::shared().setRecordsOpenedUrls(false);
        RecordingDelegate delegate;
        MailComposeViewController composer;
        composer.setMailComposeDelegate(&delegate);
        composer.setToRecipients({QStringLiteral("venn@korvo.example")});
        composer.setSubject(QStringLiteral("Tips"));
        composer.setMessageBody(QStringLiteral("Hei!<br>Last ned appen"), true);
        QWidget* view = composer.view();
        QCOMPARE(view->findChild<QLineEdit*>(QStringLiteral("recipientField"))->text(),
                 QStringLiteral("venn@korvo.example"));
        QCOMPARE(view->findChild<QLineEdit*>(QStringLiteral("subjectField"))->cursorPosition(), 0);
        auto* body = view->findChild<QTextEdit*>(QStringLiteral("bodyField"));
        QVERIFY(!body->isReadOnly());
        body->moveCursor(QTextCursor::End);
        // The typed text is appended to the body's end, and the copied text below must include it.
        QTest::keyClicks(body, QStringLiteral(" i dag"));

        QTest::mouseClick(buttonTitled(view, QStringLiteral("Send")), Qt::LeftButton);
        // With a failing opener, Send shows the alert asynchronously instead of reporting right
        // away.
        QVERIFY(delegate.results.isEmpty()); // not sent before a program has taken it
        QTRY_VERIFY(onlyAlert());
        QCOMPARE(onlyAlert()->title(), QStringLiteral("Fant ikke noe e-postprogram"));
        QVERIFY(delegate.results.isEmpty());
        onlyAlert()->dismissWithClickedButtonIndex(0); // not now: the composer stays, nothing lost
        QVERIFY(delegate.results.isEmpty());

        // Cleared so the comparison cannot pass on text left by an earlier test.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(buttonTitled(view, QStringLiteral("Send")), Qt::LeftButton);
        QTRY_VERIFY(onlyAlert());
        // Button 1 copies the mail and only then reports Failed.
        onlyAlert()->dismissWithClickedButtonIndex(1);
        // Copied form: recipient line, subject line, a blank line, then the plain body with <br>
        // turned into a newline and the typed edit kept.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Til: venn@korvo.example\nEmne: Tips\n\nHei!\nLast ned appen i dag"));
        // Exactly one result, so the earlier dismissal with button 0 reported nothing.
        QCOMPARE(delegate.results, QList<MailComposeResult>{MailComposeResult::Failed});
    }

    void withoutAMessageProgramTheMessageCanBeCopied() {
        FakeOpener opener(FakeOpener::Behaviour::HandlesNothing);
        Application::shared().setRecordsOpenedUrls(false);
        RecordingMessageDelegate delegate;
        MessageComposeViewController composer;
        composer.setMessageComposeDelegate(&delegate);
        composer.setBody(QStringLiteral("Her er en kupong til deg: KODE-7"));
        QWidget* view = composer.view();
        // The recipient is typed into the view rather than set, and the copy below uses it; a
        // message copy has no subject line.
        QTest::keyClicks(view->findChild<QLineEdit*>(QStringLiteral("recipientField")),
                         QStringLiteral("41234567"));
        QTest::mouseClick(buttonTitled(view, QStringLiteral("Send")), Qt::LeftButton);
        QTRY_VERIFY(onlyAlert());
        QCOMPARE(onlyAlert()->title(), QStringLiteral("Fant ikke noe meldingsprogram"));
        QCOMPARE(onlyAlert()->buttonTitles().value(1), QStringLiteral("Kopier nummeret og teksten"));
        QVERIFY(delegate.results.isEmpty());
        onlyAlert()->dismissWithClickedButtonIndex(1);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Til: 41234567\n\nHer er en kupong til deg: KODE-7"));
        QCOMPARE(delegate.results, QList<MessageComposeResult>{MessageComposeResult::Failed});
    }

    // Sent is told only when the desktop's opener has taken the link; a failing opener gets the copy offer.
    void sentOnlyWhenTheDesktopTookIt_data() {
        // desktop sets the opener's behaviour, mail picks which composer finishes, sent is the
        // expected outcome.
        QTest::addColumn<FakeOpener::Behaviour>("desktop");
        QTest::addColumn<bool>("mail");
        QTest::addColumn<bool>("sent");
        QTest::newRow("mail, taken") << FakeOpener::Behaviour::Handles << true << true;
        QTest::newRow("mail, nothing takes it") << FakeOpener::Behaviour::HandlesNothing << true << false;
        QTest::newRow("message, taken") << FakeOpener::Behaviour::Handles << false << true;
        QTest::newRow("message, nothing takes it") << FakeOpener::Behaviour::HandlesNothing << false << false;
    }
    void sentOnlyWhenTheDesktopTookIt() {
        QFETCH(FakeOpener::Behaviour, desktop);
        QFETCH(bool, mail);
        QFETCH(bool, sent);
        FakeOpener opener(desktop);
        Application::shared().setRecordsOpenedUrls(false);
        RecordingDelegate mailDelegate;
        RecordingMessageDelegate messageDelegate;
        MailComposeViewController mailComposer;
        mailComposer.setMailComposeDelegate(&mailDelegate);
        mailComposer.setToRecipients({QStringLiteral("venn@korvo.example")});
        MessageComposeViewController messageComposer;
        messageComposer.setMessageComposeDelegate(&messageDelegate);
        messageComposer.setRecipients({QStringLiteral("41234567")});
        // Built before finish so it can be compared with what the opener received.
        const QUrl link = mail ? mailComposer.mailtoUrl() : messageComposer.smsUrl();
        // finish(Sent) hands the link to the opener first; the delegate hears Sent only if the
        // opener takes it.
        mail ? mailComposer.finish(MailComposeResult::Sent)
             : messageComposer.finish(MessageComposeResult::Sent);

        // The opener gets the encoded link whether or not it handles it.
        QTRY_COMPARE(opener.openedAddresses(), QStringList{QString::fromUtf8(link.toEncoded())});
        // Counts reports from both delegates, so one check covers whichever composer ran.
        const auto told = [&] { return mailDelegate.results.size() + messageDelegate.results.size(); };
        if (sent) {
            QTRY_COMPARE(told(), 1);
            QVERIFY(mailDelegate.results == QList<MailComposeResult>{MailComposeResult::Sent} ||
                    messageDelegate.results == QList<MessageComposeResult>{MessageComposeResult::Sent});
            QVERIFY(!onlyAlert());
        } else {
            QTRY_VERIFY(onlyAlert());
            // While the copy offer is showing, no result has been reported.
            QCOMPARE(told(), 0);
        }
    }

    void turnsEveryWayAndFollowsDeviceFact() {
        MailComposeViewController composer;
        QVERIFY(composer.shouldAutorotate());
        // All orientations are supported, upside-down portrait included.
        QCOMPARE(composer.supportedInterfaceOrientations(), unsigned(InterfaceOrientationMaskAll));
        QVERIFY(composer.shouldAutorotateToInterfaceOrientation(InterfaceOrientation::PortraitUpsideDown));

        // The default Configuration allows mail.
        QVERIFY(MailComposeViewController::canSendMail());
        Configuration configuration;
        configuration.canSendMail = false;
        Configuration::setCurrent(configuration);
        QVERIFY(!MailComposeViewController::canSendMail());
        // Restores the default configuration, because setCurrent changes global state that later
        // tests read.
        Configuration::setCurrent(Configuration());
    }
};

QTEST_MAIN(TestMailCompose)
#include "tst_mailcompose.moc"
