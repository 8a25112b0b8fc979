/*
 * Drives CouponsViewController, the carousel screen for one coupon list, through a test bench
 * whose service holds back the list answers. Each test therefore decides when a list arrives by
 * posting the matching notification. Coupons go straight into the shared server's arrays, and
 * show() builds, configures and displays a fresh screen that cleanup releases before the bench.
 * The tests cover which list each type asks for, the empty and failure texts, the guarded update
 * button, the share and rate buttons, the give-away sheet, composer and contact picker, flip state
 * on reused cards, and painting at rest.
 */
#include "platform/compose/MessageComposeViewController.h"
#include "platform/core/Configuration.h"
#include "platform/core/Internals.h"
#include "platform/core/NotificationCenter.h"
#include "platform/widgets/ActionSheet.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/Application.h"
#include "screens/CouponsViewController.h"
#include "screens/CouponView.h"
#include "service/RedireNotifications.h"
#include "service/RedireServer.h"
#include "storage/StorageManager.h"
#include "tests/support/FakeOpener.h"
#include "tests/support/NotificationSpy.h"
#include "tests/support/PaintCounter.h"
#include "tests/support/ScreenTestBench.h"
#include "tests/support/ScriptedService.h"
#include "tests/support/SimulatedService.h"
#include "ui_CouponsViewController.h"
#include "ui_CouponView.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include <memory>

namespace {

// Every coupon made here has TypeId 143; universe and text default to empty strings.
QSharedPointer<RedireCoupon> coupon(const QString& id, const QString& universe = {},
                                    const QString& text = {}) {
    return QSharedPointer<RedireCoupon>::create(
        QVariantMap{{"Id", id}, {"TypeId", "143"}, {"Universe", universe}, {"Text", text}});
}

// someCoupons(3) gives ids 100, 101 and 102, each with the same back text.
RedireCouponList someCoupons(int count) {
    RedireCouponList list;
    for (int i = 0; i < count; ++i)
        list.append(coupon(QString::number(100 + i), {}, QStringLiteral("Baksiden")));
    return list;
}

} // namespace

class TestCouponsViewController : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_bench = std::make_unique<ScreenTestBench>();
        // Opened URLs are recorded, so a test can read the last sms: address from openedUrls().
        Application::shared().setRecordsOpenedUrls(true);
    }
    void cleanup() {
        // The screen is made after the bench and must be released before it.
        m_screen.reset();
        m_bench.reset();
    }

    void eachKindShowsAndAsksForItsList_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("operation");
        QTest::newRow("147 offers") << 147 << "GetOffers";
        QTest::newRow("148 offers") << 148 << "GetOffers";
        QTest::newRow("143 promotions") << 143 << "GetPromotions";
        QTest::newRow("144 promotions") << 144 << "GetPromotions";
    }
    void eachKindShowsAndAsksForItsList() {
        QFETCH(int, type);
        QFETCH(QString, operation);
        RedireServer& server = RedireServer::sharedServer();
        server.setArrayOffers(someCoupons(2));
        server.setArrayPromotions(someCoupons(3));
        CouponsViewController& screen = show(type);
        // Types 147 and 148 show the two offers and 143 and 144 the three promotions, and the
        // matching list request must reach the service.
        QCOMPARE(Internals::ui(screen).carousel->numberOfItems(), operation == "GetOffers" ? 2 : 3);
        QVERIFY(m_bench->service().waitForRequests(operation, 1));
    }

    void emptyTextOnlyAfterAnAnswer() {
        // An empty list alone shows no empty text; only the offers notification, standing for an
        // answer, reveals it with the text set in show().
        RedireServer::sharedServer().setArrayOffers(RedireCouponList());
        CouponsViewController& screen = show(147);
        QVERIFY(Internals::ui(screen).labelEmpty->isHidden());
        NotificationCenter::defaultCenter().postNotification(RedireOffersNotification);
        QVERIFY(!Internals::ui(screen).labelEmpty->isHidden());
        QCOMPARE(Internals::ui(screen).labelEmpty->text(), QStringLiteral("Ingen tilbud"));
    }

    void updateButtonWaitsForTheGuardAndTheAnswer() {
        CouponsViewController& screen = show(145);
        QPushButton* update = Internals::ui(screen).buttonUpdate;
        // The button starts disabled; neither the 500 ms wait nor the answer posted then enables
        // it at once, yet it comes on within a further 1.5 s.
        QVERIFY(!update->isEnabled());
        QTest::qWait(500);
        NotificationCenter::defaultCenter().postNotification(RedireLoyaltyCardsNotification);
        QVERIFY(!update->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(update->isEnabled(), 1500);
        // Without an answer the button stays disabled after the guard.
        update->click();
        // A click disables it again, and 1.7 s later it is still off, because no answer is posted
        // this time.
        QVERIFY(!update->isEnabled());
        QTest::qWait(1700);
        QVERIFY(!update->isEnabled());
        // The update's call is the one still under way: it waits for that one's answer.
        QCOMPARE(m_bench->service().requestsFor("GetLoyaltyCards").size(), 1);
        QCOMPARE(RedireServer::sharedServer().connectionsInFlight(), 1);
    }

    void rateButtonTakesTheShareButtonsPlace() {
        // The first coupon's KAFFE universe brings up the rate-coffee button in place of the share
        // button.
        RedireServer::sharedServer().setArrayPromotions(
            RedireCouponList{coupon("5", "KAFFE"), coupon("6"), coupon("1"), coupon("7")});
        CouponsViewController& screen = show(143, true);
        QPushButton* share = Internals::ui(screen).buttonShare;
        QTRY_COMPARE(Internals::rateCoffeeButtonAlpha(screen), 1.0);
        QVERIFY(!screen.rateCoffeeButton()->isHidden());
        QVERIFY(share->isHidden());

        // Moving away shows the share button at once while the rate button fades: 150 ms in, its
        // alpha lies strictly between 0 and 1.
        Internals::ui(screen).carousel->scrollToItemAtIndex(1, false);
        QVERIFY(!screen.rateCoffeeButton()->isHidden()); // fading out
        QVERIFY(!share->isHidden());
        QTest::qWait(150);
        QVERIFY(Internals::rateCoffeeButtonAlpha(screen) > 0 && Internals::rateCoffeeButtonAlpha(screen) < 1);
        QTRY_VERIFY(screen.rateCoffeeButton()->isHidden());
        // The coupon with id 1 at index 2 hides the share button too; id 7 at index 3 shows it
        // again.
        Internals::ui(screen).carousel->scrollToItemAtIndex(2, false);
        QVERIFY(share->isHidden());
        Internals::ui(screen).carousel->scrollToItemAtIndex(3, false);
        QVERIFY(!share->isHidden());
    }

    void giveAwaySheetTitles_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::newRow("146") << 146 << "Gi bort kupongen på SMS";
        QTest::newRow("143") << 143 << "Del kupongen på SMS";
    }
    void giveAwaySheetTitles() {
        QFETCH(int, type);
        QFETCH(QString, title);
        show(type, true);
        // An empty give-away text still opens the sheet.
        NotificationCenter::defaultCenter().postNotification(RedireCouponForFriendNotification, QString());
        QCOMPARE(ActionSheet::visibleSheets().size(), 1);
        // Type 146 gives the coupon away and 143 shares it; the cancel title follows either one.
        QCOMPARE(ActionSheet::visibleSheets().first()->buttonTitles(), QStringList({title, "Avbryt"}));
    }

    void composerResults_data() {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("alert");
        QTest::newRow("failed") << int(MessageComposeResult::Failed) << "SMS sendingen feilet";
        QTest::newRow("cancelled") << int(MessageComposeResult::Cancelled) << "";
        QTest::newRow("sent") << int(MessageComposeResult::Sent) << "";
    }
    void composerResults() {
        QFETCH(int, result);
        QFETCH(QString, alert);
        RedireServer::sharedServer().setArrayPromotions(someCoupons(1));
        CouponsViewController& screen = show(143, true);
        // Posting the give-away notification with a code opens the sheet; its first button
        // presents the text composer, prefilled with the code and with no recipients.
        NotificationCenter::defaultCenter().postNotification(RedireCouponForFriendNotification, "KODE-42");
        ActionSheet::visibleSheets().first()->dismissWithClickedButtonIndex(0);
        auto* composer = qobject_cast<MessageComposeViewController*>(screen.presentedViewController());
        QVERIFY(composer);
        QVERIFY(composer->body().contains("benytt tilbudet! KODE-42 Sendt fra"));
        QVERIFY(composer->recipients().isEmpty());
        // Only a failed send raises an alert; in every row the composer is dismissed afterwards,
        // which QTRY waits for.
        composer->finish(MessageComposeResult(result));
        const QList<AlertView*> alerts = AlertView::visibleAlerts();
        QCOMPARE(alerts.size(), alert.isEmpty() ? 0 : 1);
        if (!alert.isEmpty())
            QCOMPARE(alerts.first()->message(), alert);
        QTRY_VERIFY(!screen.presentedViewController());
    }

    void chosenNumberLosesOnlyItsSpaces() {
        Configuration configuration = Configuration::current();
        // With text sending switched off, the first sheet button presents a contact picker instead
        // of the composer.
        configuration.canSendText = false;
        Configuration::setCurrent(configuration);
        CouponsViewController& screen = show(146, true);
        NotificationCenter::defaultCenter().postNotification(RedireCouponForFriendNotification, "KODE-7");
        ActionSheet::visibleSheets().first()->dismissWithClickedButtonIndex(0);
        auto* picker = qobject_cast<PeoplePickerNavigationController*>(screen.presentedViewController());
        QVERIFY(picker);
        const Contact person{"Kari", {"999", "+47 (0) 412 34-567 #2"}};
        // Picking a person returns true to go on to their details; picking their second phone
        // number returns false and ends the choice.
        QVERIFY(screen.peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(picker, person));
        QVERIFY(!screen.peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(
            picker, person, ContactProperty::Phone, 1));
        const QUrl opened = Application::shared().openedUrls().last();
        QCOMPARE(opened.scheme(), QStringLiteral("sms"));
        // Only spaces go: "+47 (0) 412 34-567 #2" becomes "+47(0)41234-567#2", keeping the
        // brackets, dash and hash.
        QCOMPARE(opened.path(), QStringLiteral("+47(0)41234-567#2"));
        QVERIFY(!opened.hasQuery() && !opened.hasFragment());
        // The message is also put on the clipboard, with the code set apart by blank lines.
        QVERIFY(QGuiApplication::clipboard()->text().contains("tilbudet!\n\n KODE-7 \n\nSendt fra"));
    }

    void flippedCouponStaysFlippedAfterScrollingAway() {
        RedireServer::sharedServer().setArrayPromotions(someCoupons(8));
        CouponsViewController& screen = show(143);
        Carousel* carousel = Internals::ui(screen).carousel;
        // Selecting a card flips the coupon it shows, and the state is read back from the coupon
        // model.
        screen.carouselDidSelectItemAtIndex(carousel, 0);
        const QSharedPointer<RedireCoupon> first = screen.coupons().first();
        QVERIFY(first->isFlipped());
        carousel->scrollToItemAtIndex(7, false);
        // The card that showed the first coupon now shows another one on its front.
        for (int index : carousel->indexesForVisibleItems()) {
            CouponView* card = carousel->itemViewAtIndex(index)->findChild<CouponView*>();
            QVERIFY(!Internals::ui(*card).viewFront->isHidden());
        }
        // Back at index 0, the card showing the first coupon again shows its back, so flip state
        // follows the coupon rather than the card.
        carousel->scrollToItemAtIndex(0, false);
        CouponView* card = carousel->itemViewAtIndex(0)->findChild<CouponView*>();
        QCOMPARE(card->coupon(), first);
        QVERIFY(Internals::ui(*card).viewFront->isHidden());
        QVERIFY(!Internals::ui(*card).viewBack->isHidden());
    }

    void aCarouselAtRestPaintsNothingAndDecodesEachPictureOnce() {
        // One small PNG is saved in storage under six URLs, so each coupon finds its picture by
        // URL in storage.
        QImage picture(20, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        RedireCouponList list;
        for (int i = 0; i < 6; ++i) {
            const QString url = QStringLiteral("http://127.0.0.1:9/%1.png").arg(i);
            StorageManager::sharedStorageManager().saveImage(png, url);
            list.append(QSharedPointer<RedireCoupon>::create(
                QVariantMap{{"Id", QString::number(100 + i)}, {"TypeId", "143"}, {"Url", url}}));
        }
        RedireServer::sharedServer().setArrayPromotions(list);
        CouponsViewController& screen = show(143);
        QVERIFY(QTest::qWaitForWindowExposed(screen.view()));
        Carousel* carousel = Internals::ui(screen).carousel;
        // There and back: every coupon comes into sight, on cards that are reused.
        for (int index : {5, 0}) {
            carousel->scrollToItemAtIndex(index, true);
            QTRY_VERIFY(!carousel->isScrolling());
        }
        QTest::qWait(100); // the frame that shows where the move ended

        // From here the carousel's paints are counted for one second: none are allowed, and each
        // coupon's picture must have been decoded exactly once over the whole trip.
        const PaintCounter paints(carousel);
        QTest::qWait(1000);
        QCOMPARE(paints.count(), 0);
        for (const QSharedPointer<RedireCoupon>& coupon : screen.coupons())
            QCOMPARE(Internals::pictureDecodes(*coupon), 1);
    }

    void failedListIsToldAndCanBeTriedAgain_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("advice"); // a service that answered is not a broken connection
        // Every fault where the service answered, whether an error, a SOAP fault, an HTML page or
        // garbage, gets the same advice; only a dropped connection points at the network.
        const QString refused = QStringLiteral("Tjenesten svarte med en feil. Prøv igjen senere.");
        QTest::newRow("service error") << int(SimulatedFault::Kind::ServiceError) << refused;
        QTest::newRow("SOAP fault") << int(SimulatedFault::Kind::SoapFault) << refused;
        QTest::newRow("error page") << int(SimulatedFault::Kind::HtmlError) << refused;
        QTest::newRow("garbage") << int(SimulatedFault::Kind::Garbage) << refused;
        QTest::newRow("dropped") << int(SimulatedFault::Kind::DropConnection)
                                 << "Sjekk nettforbindelsen og prøv igjen.";
    }
    void failedListIsToldAndCanBeTriedAgain() {
        QFETCH(int, fault);
        QFETCH(QString, advice);
        SimulatedService simulator;
        // Fault kinds travel through the data table as int and are cast back here.
        simulator->setFault("GetLoyaltyCards", {SimulatedFault::Kind(fault)});
        RedireServer::sharedServer().setArrayLoyaltyCards(RedireCouponList());
        CouponsViewController& screen = show(145);
        // While the empty screen waits, its content area says so.
        QVERIFY(Internals::ui(screen).loadingIndicator->isAnimating());
        QVERIFY(!Internals::ui(screen).labelStatus->isHidden());

        QTRY_COMPARE(AlertView::visibleAlerts().size(), 1);
        AlertView* alert = AlertView::visibleAlerts().first();
        // The alert joins the fixed failure sentence with the row's advice, and its last button
        // retries.
        QCOMPARE(alert->message(), QStringLiteral("Kupongene kunne ikke hentes. ") + advice);
        QCOMPARE(alert->buttonTitles().last(), QStringLiteral("Prøv igjen"));
        QVERIFY(!screen.activityIndicator()->isAnimating());
        QVERIFY(!Internals::ui(screen).loadingIndicator->isAnimating());
        QCOMPARE(Internals::ui(screen).labelStatus->text(), QStringLiteral("Kupongene kunne ikke hentes."));
        // A failure is not an empty list: the empty text stays hidden while the status label names
        // the failure.
        QVERIFY(Internals::ui(screen).labelEmpty->isHidden());
        QTRY_VERIFY(Internals::ui(screen).buttonUpdate->isEnabled());

        // Faults are cleared before retrying, so the second request fills the carousel and hides
        // the status.
        simulator->clearFaults();
        alert->dismissWithClickedButtonIndex(1);
        QTRY_VERIFY(Internals::ui(screen).carousel->numberOfItems() > 0);
        QVERIFY(Internals::ui(screen).labelStatus->isHidden());
        QVERIFY(AlertView::visibleAlerts().isEmpty());
    }

    // The service's text sits in the middle of the app's message, which greets and signs: it does neither.
    void theGiveAwayMessageReadsAsOne() {
        SimulatedService simulator;
        RedireServer::sharedServer().setArrayPromotions(someCoupons(2));
        CouponsViewController& screen = show(143, true);
        // Clicking share asks the simulated service for the give-away text; the sheet appears once
        // it answers.
        Internals::ui(screen).buttonShare->click();
        QTRY_COMPARE(ActionSheet::visibleSheets().size(), 1);
        ActionSheet::visibleSheets().first()->dismissWithClickedButtonIndex(0);
        auto* composer = qobject_cast<MessageComposeViewController*>(screen.presentedViewController());
        QVERIFY(composer);
        const QString body = composer->body();
        QCOMPARE(body.count(QStringLiteral("Hei")), 1);
        QVERIFY(body.startsWith(QStringLiteral("Hei! ")));
        // Sent from this app on a desktop, not from a phone.
        QVERIFY(body.endsWith(QStringLiteral(". Sendt fra Korvo Store-appen")));
        QVERIFY(!body.contains(QStringLiteral("iPhone")));
    }

    // A contact's number goes to the desktop's messaging program; without one the person may copy it all.
    void withoutAMessageProgramTheChosenNumberAndTextCanBeCopied() {
        FakeOpener opener(FakeOpener::Behaviour::HandlesNothing);
        // Recording is off here, so the address goes to the fake opener, which handles nothing.
        Application::shared().setRecordsOpenedUrls(false);
        Configuration configuration = Configuration::current();
        configuration.canSendText = false;
        Configuration::setCurrent(configuration);
        CouponsViewController& screen = show(146, true);
        NotificationCenter::defaultCenter().postNotification(RedireCouponForFriendNotification, "KODE-7");
        ActionSheet::visibleSheets().first()->dismissWithClickedButtonIndex(0);
        auto* picker = qobject_cast<PeoplePickerNavigationController*>(screen.presentedViewController());
        QVERIFY(picker);
        screen.peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(
            picker, Contact{"Kari", {"412 34 567"}}, ContactProperty::Phone, 0);
        QTRY_COMPARE(AlertView::visibleAlerts().size(), 1);
        // Spaces are stripped, so "412 34 567" opens as sms:41234567; because nothing handles it,
        // an alert appears.
        QCOMPARE(opener.openedAddresses(), QStringList{QStringLiteral("sms:41234567")});
        // The alert's second button copies a Til: line with the number, a blank line and then the
        // message.
        AlertView::visibleAlerts().first()->dismissWithClickedButtonIndex(1);
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY(copied.startsWith(QStringLiteral("Til: 41234567\n\nHei!")));
        QVERIFY(copied.contains(QStringLiteral("KODE-7")));
    }

    void failedGiveAwayIsToldAndFreesTheShareButton() {
        SimulatedService simulator;
        simulator->setFault("GetCouponForFriend", {SimulatedFault::Kind::ServiceError});
        RedireServer::sharedServer().setArrayPromotions(someCoupons(2));
        CouponsViewController& screen = show(143, true);
        QPushButton* share = Internals::ui(screen).buttonShare;
        QVERIFY(share->isEnabled());
        share->click();
        // The share button stays disabled while the give-away request runs and is freed when the
        // failure alert appears, leaving no sheet or spinner.
        QVERIFY(!share->isEnabled());
        QTRY_COMPARE(AlertView::visibleAlerts().size(), 1);
        QVERIFY(share->isEnabled());
        QVERIFY(!screen.activityIndicator()->isAnimating());
        QVERIFY(ActionSheet::visibleSheets().isEmpty());

        simulator->clearFaults();
        // With faults cleared, retrying from the alert gets the text and opens the sheet.
        AlertView::visibleAlerts().first()->dismissWithClickedButtonIndex(1);
        QTRY_COMPARE(ActionSheet::visibleSheets().size(), 1);
    }

    // An answer that holds no give-away text is told as a failure only: no sheet offers to send nothing.
    void aRefusedGiveAwayAnswerOpensNoSheet_data() {
        QTest::addColumn<QByteArray>("answer");
        // The four rows are bytes that are not XML, nothing at all, a well-formed XHTML login
        // page, and a valid envelope for the promotions operation; none holds give-away text.
        QTest::newRow("not XML") << QByteArray("Service Unavailable \x01\x02 <<<");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("XHTML portal page") << QByteArray(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><html xmlns=\"http://www.w3.org/1999/xhtml\">"
            "<head><title>Logg inn</title></head><body><form action=\"/login\"><input "
            "name=\"user\"/></form></body></html>");
        QTest::newRow("another operation's answer") << ScriptedService::soapEnvelope(
            QStringLiteral("GetPromotions"),
            QStringLiteral("<Coupons xmlns=\"\"><Coupon Id=\"1\" TypeId=\"143\"/></Coupons>"));
    }
    void aRefusedGiveAwayAnswerOpensNoSheet() {
        QFETCH(QByteArray, answer);
        // The bench service returns the row's bytes as the give-away call's answer.
        m_bench->service().answer(QStringLiteral("GetCouponForFriend"), answer);
        RedireServer::sharedServer().setArrayPromotions(someCoupons(2));
        CouponsViewController& screen = show(143, true);
        // The spy counts give-away notifications; none may be posted for such an answer.
        NotificationSpy giveAway(RedireCouponForFriendNotification);
        Internals::ui(screen).buttonShare->click();
        QTRY_COMPARE(AlertView::visibleAlerts().size(), 1);
        QVERIFY(ActionSheet::visibleSheets().isEmpty());
        QCOMPARE(giveAway.count(), 0);
        QVERIFY(Internals::ui(screen).buttonShare->isEnabled());
    }

private:
    // Builds and configures a new screen, replacing any earlier one, and returns a reference owned
    // by m_screen that lasts until the next show or cleanup.
    CouponsViewController& show(int type, bool share = false) {
        // The service never answers the list requests: the tests announce the answers themselves.
        for (const char* operation : {"GetOffers", "GetPromotions", "GetLoyaltyCards", "GetRewards"}) {
            for (int i = 0; i < 3; ++i)
                m_bench->service().holdAnswer(operation);
        }
        m_screen = std::make_unique<CouponsViewController>();
        m_screen->setType(type);
        m_screen->setCaption(QStringLiteral("Kuponger"));
        m_screen->setEmpty(QStringLiteral("Ingen tilbud"));
        m_screen->setVisibleShareButton(share);
        m_screen->setVisibleUpdateButton(true);
        m_screen->view()->show();
        // The appearance calls follow the show, will before did.
        m_screen->viewWillAppear(false);
        m_screen->viewDidAppear(false);
        return *m_screen;
    }

    std::unique_ptr<ScreenTestBench> m_bench;
    std::unique_ptr<CouponsViewController> m_screen;
};

QTEST_MAIN(TestCouponsViewController)
#include "tst_couponsviewcontroller.moc"
