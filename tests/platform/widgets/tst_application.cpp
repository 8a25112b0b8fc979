/*
 * Tests the shared Application: which addresses canOpenUrl accepts, how openUrl reports an
 * outcome, and how state changes are signalled. openUrl takes an address, an optional context
 * object and a callback taking a bool; the callback comes later rather than during the call, and
 * not at all once the context object is destroyed. FakeOpener lists the addresses the desktop
 * opener received, and its Behaviour decides the answer. With setRecordsOpenedUrls(true) the
 * address is only stored in openedUrls() and reported as handed over before openUrl returns.
 */
#include "platform/widgets/Application.h"
#include "tests/support/FakeOpener.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

class TestApplication : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs an address with whether canOpenUrl should accept it; a known scheme alone is
    // not enough, since an empty telephone number and a web address with no host are refused.
    void canOpenUrl_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("expected");
        QTest::newRow("web") << "https://korvo.example/kundeservice" << true;
        QTest::newRow("telephone") << "tel:22334455" << true;
        QTest::newRow("sms") << "sms:+4799887766" << true;
        QTest::newRow("mail") << "mailto:app@korvo.example" << true;
        QTest::newRow("file") << "file:///tmp/x.html" << true;
        QTest::newRow("empty telephone") << "tel:" << false;
        QTest::newRow("web without host") << "http://" << false;
        QTest::newRow("other application") << "fb://profile" << false;
        QTest::newRow("nothing") << "" << false;
    }

    void canOpenUrl() {
        QFETCH(QString, address);
        // QTEST compares the result with the row's "expected" column.
        QTEST(Application::shared().canOpenUrl(QUrl(address)), "expected");
    }

    void testsOnlyRecordOpenedAddresses() {
        Application& application = Application::shared();
        // Recording is state of the one shared instance, so it is switched off again at the end to
        // keep the later tests reaching the opener.
        application.setRecordsOpenedUrls(true);
        FakeOpener opener(FakeOpener::Behaviour::Handles);
        std::optional<bool> handedOver;
        application.openUrl(QUrl(QStringLiteral("tel:22334455")), nullptr,
                            [&handedOver](bool outcome) { handedOver = outcome; });
        QCOMPARE(handedOver, true);
        QCOMPARE(application.openedUrls(), QList<QUrl>{QUrl(QStringLiteral("tel:22334455"))});
        // A recorded address never reaches the opener.
        QVERIFY(opener.openedAddresses().isEmpty());
        application.setRecordsOpenedUrls(false);
    }

    // The outcome is what the desktop's opener made of the address, not that it could be started.
    void outcomeIsTheOpenersAnswer_data() {
        // Handles and KeepsRunning count as handed over; HandlesNothing and a desktop with no
        // opener do not.
        QTest::addColumn<FakeOpener::Behaviour>("behaviour");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("a program takes it") << FakeOpener::Behaviour::Handles << true;
        QTest::newRow("no program for the scheme") << FakeOpener::Behaviour::HandlesNothing << false;
        QTest::newRow("the program it started runs on") << FakeOpener::Behaviour::KeepsRunning << true;
        QTest::newRow("no opener on the desktop") << FakeOpener::Behaviour::Nothing << false;
    }

    void outcomeIsTheOpenersAnswer() {
        QFETCH(FakeOpener::Behaviour, behaviour);
        FakeOpener opener(behaviour);
        std::optional<bool> handedOver;
        Application::shared().openUrl(QUrl(QStringLiteral("sms:+4799887766?body=Hei%20du")), nullptr,
                                      [&handedOver](bool outcome) { handedOver = outcome; });
        QVERIFY(!handedOver); // never waited for on the caller's thread
        // The answer comes asynchronously, so the event loop is spun for up to ten seconds while
        // waiting for it.
        QTRY_VERIFY_WITH_TIMEOUT(handedOver.has_value(), 10000);
        QTEST(*handedOver, "handedOver");
        // With no opener on the desktop nothing lists the address, so only the other rows check
        // what was opened.
        if (behaviour != FakeOpener::Behaviour::Nothing)
            QCOMPARE(opener.openedAddresses(), QStringList{QStringLiteral("sms:+4799887766?body=Hei%20du")});
    }

    // HandlesNothing would answer false; even that answer must be dropped once the context object
    // is gone.
    void noOutcomeAfterItsContextIsGone() {
        FakeOpener opener(FakeOpener::Behaviour::HandlesNothing);
        bool told = false;
        auto context = std::make_unique<QObject>();
        Application::shared().openUrl(QUrl(QStringLiteral("mailto:app@korvo.example")), context.get(),
                                      [&told](bool) { told = true; });
        context.reset();
        // The opener still receives the address: destroying the context cancels only the callback.
        QTRY_COMPARE(opener.openedAddresses().size(), 1);
        // The pause gives a late callback time to arrive before checking that it never did.
        QTest::qWait(200);
        QVERIFY(!told);
    }

    void anAddressThatIsNoneIsNotHandedOver() {
        std::optional<bool> handedOver;
        // An empty QUrl is answered false, still through the callback, which QTRY_COMPARE allows
        // to come later.
        Application::shared().openUrl(QUrl(), nullptr, [&handedOver](bool outcome) { handedOver = outcome; });
        QTRY_COMPARE(handedOver, false);
    }

    void stateChangeIsSignalledOnce() {
        Application& application = Application::shared();
        QSignalSpy spy(&application, &Application::applicationStateChanged);
        // Setting the same state twice signals once, and the change back to Active signals again:
        // two signals in all.
        application.setApplicationState(Application::State::Background);
        application.setApplicationState(Application::State::Background);
        application.setApplicationState(Application::State::Active);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(application.applicationState(), Application::State::Active);
    }
};

QTEST_GUILESS_MAIN(TestApplication)
#include "tst_application.moc"
