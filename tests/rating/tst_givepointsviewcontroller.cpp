/*
 * Exercises GivePointsViewController inside a CoffeeRatingTabBarController on a ScreenTestBench.
 * Tests write a RatingState to the shared Database with storeState; show then builds the tabs on a
 * fresh window and returns the give-points screen, which reads that state. Server answers come
 * from notifications posted on the default center, so each test controls what the screen receives
 * and when. Requests go through the bench's service, and the bench delegate's connection status
 * sets whether the screen counts as online. The bench is rebuilt for every test, and cleanup
 * deletes the tab controller before the bench.
 */
#include "platform/core/Configuration.h"
#include "platform/core/DebugLog.h"
#include "platform/core/Internals.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/StringTable.h"
#include "platform/core/TextTemplate.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/Window.h"
#include "rating/CoffeeRatingTabBarController.h"
#include "rating/ConfirmationViewController.h"
#include "rating/GivePointsViewController.h"
#include "service/RedireNotifications.h"
#include "service/RedireServer.h"
#include "service/RequestType.h"
#include "storage/Database.h"
#include "storage/SettingsKeys.h"
#include "tests/support/ScreenTestBench.h"
#include "ui_GivePointsViewController.h"

#include <QtTest>

#include <memory>

namespace {

// Fixed start of every stored state; the end of the rating window is this value plus the window
// length.
constexpr qint64 epoch = 1'700'000'000;

// A positive window also marks rating as available. For example, 7200 stores epochTTL as epoch +
// 7200 with ratingAvailable true, while 0 or -61 store ratingAvailable false.
void storeState(qint64 window, int remaining) {
    RatingState state;
    state.ratingAvailable = window > 0;
    state.ratingId = 5000000001;
    state.shopId = 1201;
    state.shopName = QStringLiteral("Korvo Store Majorstuen");
    state.remRatings = remaining;
    state.epoch = epoch;
    state.epochTTL = epoch + window;
    Database::shared().saveRatingState(state);
}

// Makes the screen reload whatever storeState last saved; without it, a state stored after show
// goes unnoticed.
void postRatingState() {
    NotificationCenter::defaultCenter().postNotification(RedireRatingStateNotification);
}

// Counts the cup images shown highlighted, which must match cupsCount.
int highlightedCups(const GivePointsViewController& screen) {
    int count = 0;
    for (const ImageView* cup : screen.coffeeCupsImages())
        count += cup->isHighlighted() ? 1 : 0;
    return count;
}

// Fills a localized template's placeholders in order with values, giving the exact text the labels
// should show.
QString text(const char* key, const QStringList& values) {
    return fillPlaceholders(localizedString(QString::fromLatin1(key)), values);
}

} // namespace

class TestGivePointsViewController : public QObject {
    Q_OBJECT

private slots:
    void init() { m_bench = std::make_unique<ScreenTestBench>(); }
    void cleanup() {
        delete m_tabs;
        m_bench.reset();
    }

    // Rows map a stored state to the expected view type (0 shows ratable content, 1 unratable),
    // minutes left and cups used out of five. Used cups are 5 minus remaining, e.g. 3 left gives 2
    // used, and no stored state gives 5 used. Minutes round up: 1 and 60 seconds give 1, 61 gives
    // 2, 7200 gives 120, while -61 gives -1 and 0 gives 0, both unratable.
    void allowanceFromTheStoredState_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<qint64>("window");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<int>("viewType");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("cupsUsed");
        QTest::newRow("no state") << false << qint64(0) << 0 << 1 << 0 << 5;
        QTest::newRow("window closed") << true << qint64(0) << 3 << 1 << 0 << 2;
        QTest::newRow("one second") << true << qint64(1) << 3 << 0 << 1 << 2;
        QTest::newRow("60 seconds") << true << qint64(60) << 3 << 0 << 1 << 2;
        QTest::newRow("61 seconds") << true << qint64(61) << 3 << 0 << 2 << 2;
        QTest::newRow("two hours") << true << qint64(7200) << 3 << 0 << 120 << 2;
        QTest::newRow("past") << true << qint64(-61) << 3 << 1 << -1 << 2;
        QTest::newRow("one cup left") << true << qint64(7200) << 1 << 0 << 120 << 4;
        QTest::newRow("all cups left") << true << qint64(7200) << 5 << 0 << 120 << 0;
        // The window is chosen so that epochTTL is exactly the largest qint64 without overflow;
        // the minutes still come out as int max / 2.
        QTest::newRow("far-off end") << true << std::numeric_limits<qint64>::max() - epoch << 5 << 0
                                     << std::numeric_limits<int>::max() / 2 << 0;
    }
    void allowanceFromTheStoredState() {
        QFETCH(bool, stored);
        QFETCH(qint64, window);
        QFETCH(int, remaining);
        QFETCH(int, viewType);
        QFETCH(int, minutes);
        QFETCH(int, cupsUsed);
        if (stored)
            storeState(window, remaining);
        GivePointsViewController& screen = show();
        const Ui::GivePointsViewController& ui = Internals::ui(screen);
        QCOMPARE(screen.viewType(), viewType);
        QCOMPARE(screen.minutesRemain(), minutes);
        QCOMPARE(screen.cupsCount(), cupsUsed);
        QCOMPARE(highlightedCups(screen), cupsUsed);
        // Only the content for the current view type is a child of contentTopView; the other one
        // is taken out of it, not merely hidden.
        QWidget* shown = viewType == 0 ? ui.contentRatableView : ui.contentUnratableView;
        QWidget* hidden = viewType == 0 ? ui.contentUnratableView : ui.contentRatableView;
        QCOMPARE(shown->parentWidget(), ui.contentTopView);
        QVERIFY(hidden->parentWidget() != ui.contentTopView);

        // Singular text only for exactly one cup left; the single style covers the number with one
        // space on each side, e.g. " 3 ".
        const int left = 5 - cupsUsed;
        const AttributedString& status = ui.coffeeCupsStatusLabel->attributedText();
        QCOMPARE(status.text,
                 text(left == 1 ? "givePoints.bottomStatus.singular%d" : "givePoints.bottomStatus.plural%d",
                      {QString::number(left)}));
        QCOMPARE(status.styles.size(), 1);
        QCOMPARE(status.text.mid(status.styles[0].start, status.styles[0].length),
                 QStringLiteral(" %1 ").arg(left));

        const AttributedString& ratable = ui.ratableTextLabel->attributedText();
        // Without a stored state, the shop placeholder is filled with an empty string.
        const QString shop = stored ? QStringLiteral("Korvo Store Majorstuen") : QString();
        QCOMPARE(ratable.text, text(minutes == 1 ? "givePoints.ratable.text.singular%@%d"
                                                 : "givePoints.ratable.text.plural%@%d",
                                    {shop, QString::number(minutes)}));
        const AttributedString& unratable = ui.unratableTextLabel->attributedText();
        QCOMPARE(unratable.styles.size(), 1);
        // The unratable text styles "2 timer" in every row, whatever the stored window.
        QCOMPARE(unratable.text.mid(unratable.styles[0].start, unratable.styles[0].length),
                 QStringLiteral("2 timer"));
    }

    // Levels 1 to 5 are kept, 0 selects nothing, and 6 falls back to 0. The send button is enabled
    // only for a nonzero level, and each rate button whose tag is at most the level is checked.
    void levelSelection_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("chosen");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("5") << 5 << 5;
        QTest::newRow("6") << 6 << 0;
    }
    void levelSelection() {
        QFETCH(int, level);
        QFETCH(int, chosen);
        storeState(7200, 5);
        GivePointsViewController& screen = show();
        screen.selectRating(level);
        QCOMPARE(screen.currentRating(), chosen);
        QCOMPARE(Internals::ui(screen).giveRateButton->isEnabled(), chosen != 0);
        QCOMPARE(Internals::ui(screen).rateValueLabel->text(),
                 localizedString(QStringLiteral("givePoints.rating.level%1").arg(chosen)));
        for (QAbstractButton* button : screen.rateButtons())
            QCOMPARE(button->isChecked(), button->property("tag").toInt() <= chosen);
    }

    // A new state arriving after a choice keeps level 4 and its checked buttons, while minutes
    // follow the new 3600-second window: 60.
    void aNewStateKeepsTheChosenLevel() {
        storeState(7200, 5);
        GivePointsViewController& screen = show();
        Internals::ui(screen).rateButton4->click();
        storeState(3600, 4);
        postRatingState();
        QCOMPARE(screen.currentRating(), 4);
        QVERIFY(Internals::ui(screen).rateButton4->isChecked() &&
                !Internals::ui(screen).rateButton5->isChecked());
        QCOMPARE(screen.minutesRemain(), 60);
    }

    // Connection status 0 stops the send: one OK alert appears, the button stays enabled and no
    // spinner runs.
    void sendingWithoutNetworkAsksForIt() {
        storeState(7200, 5);
        GivePointsViewController& screen = show();
        screen.selectRating(3);
        m_bench->delegate().setConnectionStatus(0);
        Internals::ui(screen).giveRateButton->click();
        QCOMPARE(AlertView::visibleAlerts().size(), 1);
        QCOMPARE(AlertView::visibleAlerts().first()->message(),
                 localizedString(QStringLiteral("givePoints.noConnection.alertText")));
        QCOMPARE(AlertView::visibleAlerts().first()->buttonTitles(), QStringList{"OK"});
        QVERIFY(Internals::ui(screen).giveRateButton->isEnabled());
        QVERIFY(!Internals::ui(screen).activityIndicator->isAnimating());
    }

    // Sending disables the send and rate buttons and starts the spinner. The RateProduct body
    // carries the ids written by storeState and the chosen level.
    void sendingSendsTheStoredPurchase() {
        storeState(7200, 5);
        GivePointsViewController& screen = show();
        screen.selectRating(4);
        Internals::ui(screen).giveRateButton->click();
        QVERIFY(!Internals::ui(screen).giveRateButton->isEnabled() &&
                !Internals::ui(screen).rateButton1->isEnabled());
        QVERIFY(Internals::ui(screen).activityIndicator->isAnimating());
        QVERIFY(m_bench->service().waitForRequests(QStringLiteral("RateProduct"), 1));
        const QJsonObject body =
            QJsonDocument::fromJson(
                m_bench->service().requestsFor(QStringLiteral("RateProduct")).first().body)
                .object();
        QCOMPARE(body.value(QStringLiteral("RatingId")).toVariant().toLongLong(), 5000000001);
        QCOMPARE(body.value(QStringLiteral("ShopId")).toVariant().toLongLong(), 1201);
        QCOMPARE(body.value(QStringLiteral("Rating")).toVariant().toInt(), 4);
    }

    // The click slot is called directly with the button as its argument. With no stored state it
    // only writes the log line, leaving the button disabled and the spinner still.
    void sendingWithoutStoredStateOnlyLogs() {
        GivePointsViewController& screen = show();
        screen.selectRating(2);
        DebugLog::Capture log;
        screen.givePointsButtonClick(Internals::ui(screen).giveRateButton);
        QVERIFY(log.contains(QStringLiteral("rateProduct - no ratingState")));
        QVERIFY(!Internals::ui(screen).giveRateButton->isEnabled());
        QVERIFY(!Internals::ui(screen).activityIndicator->isAnimating());
    }

    // An answer with a Status but no Bonus, and one with no payload at all, each write the error
    // line once and present nothing over the screen or the tabs.
    void answerWithoutBonusOnlyLogs() {
        storeState(7200, 5);
        GivePointsViewController& screen = show();
        DebugLog::Capture log;
        NotificationCenter::defaultCenter().postNotification(RedireRateProductNotification,
                                                             QVariantMap{{"Status", "OK"}});
        NotificationCenter::defaultCenter().postNotification(RedireRateProductNotification);
        QCOMPARE(log.lines().count(QStringLiteral("rateProduct - error in responce")), 2);
        QVERIFY(!screen.presentedViewController() && !m_tabs->presentedViewController());
    }

    // A failure whose type is RequestTypeGetRateProduct ends the wait: the spinner stops, the
    // buttons are enabled again and one alert shows.
    void failedSendingEndsTheWait() {
        storeState(7200, 5);
        GivePointsViewController& screen = show();
        screen.selectRating(4);
        Internals::ui(screen).giveRateButton->click();
        NotificationCenter::defaultCenter().postNotification(
            RedireRequestFailedNotification, {},
            QVariantMap{{RequestFailedTypeKey, int(RequestTypeGetRateProduct)},
                        {RequestFailedReasonKey, "time-out"}});
        QVERIFY(!Internals::ui(screen).activityIndicator->isAnimating());
        QVERIFY(Internals::ui(screen).giveRateButton->isEnabled() &&
                Internals::ui(screen).rateButton1->isEnabled());
        QCOMPARE(AlertView::visibleAlerts().size(), 1);
    }

    // A bonus gives confirmation view type 1, otherwise 0. One extra server connection starts only
    // when the user is confirmed under kConfirmedKey, online and given a bonus.
    void bonusAnswer_data() {
        QTest::addColumn<bool>("bonus");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<int>("connection");
        QTest::addColumn<int>("viewType");
        QTest::addColumn<int>("reloads");
        QTest::newRow("bonus, member, online") << true << true << 1 << 1 << 1;
        QTest::newRow("bonus, not a member") << true << false << 1 << 1 << 0;
        QTest::newRow("bonus, offline") << true << true << 0 << 1 << 0;
        QTest::newRow("no bonus") << false << true << 1 << 0 << 0;
    }
    void bonusAnswer() {
        QFETCH(bool, bonus);
        QFETCH(bool, registered);
        QFETCH(int, connection);
        QFETCH(int, viewType);
        QFETCH(int, reloads);
        UserDefaults::standardUserDefaults().setBool(registered, kConfirmedKey);
        storeState(7200, 5);
        GivePointsViewController& screen = show();
        m_bench->delegate().setConnectionStatus(connection);
        screen.selectRating(5);
        // Compares connections in flight before and after the answer, so only those started while
        // handling it are counted.
        const int before = RedireServer::sharedServer().connectionsInFlight();
        NotificationCenter::defaultCenter().postNotification(RedireRateProductNotification,
                                                             QVariantMap{{"Bonus", bonus}});
        QCOMPARE(RedireServer::sharedServer().connectionsInFlight() - before, reloads);
        // The tab controller, not the screen, presents the confirmation, with rating 5 and the
        // stored shop name, and the screen's chosen level is back to 0.
        auto* confirmation = qobject_cast<ConfirmationViewController*>(m_tabs->presentedViewController());
        QVERIFY(confirmation);
        QCOMPARE(confirmation->viewType(), viewType);
        QCOMPARE(confirmation->rating(), 5);
        QCOMPARE(confirmation->storeName(), QStringLiteral("Korvo Store Majorstuen"));
        QCOMPARE(screen.currentRating(), 0);

        // Closing the confirmation shows the unratable content and asks for a new allowance when online.
        QTRY_VERIFY(!m_tabs->isTransitioning());
        // Takes the count before closing, so that the RatingState request made on close is told
        // apart from earlier ones.
        const int beforeClose = int(m_bench->service().requestsFor(QStringLiteral("RatingState")).size());
        confirmation->dismissView();
        QCOMPARE(screen.viewType(), 1);
        QCOMPARE(Internals::ui(screen).contentUnratableView->parentWidget(),
                 Internals::ui(screen).contentTopView);
        if (connection)
            QVERIFY(m_bench->service().waitForRequests(QStringLiteral("RatingState"), beforeClose + 1));
        QTRY_VERIFY(!m_tabs->presentedViewController());
    }

private:
    // Each call opens a new bench window and a fresh tab controller with the give-points tab
    // active. The returned screen belongs to the tabs, so it lives only as long as m_tabs.
    GivePointsViewController& show() {
        m_bench->newWindow(568);
        m_tabs = new CoffeeRatingTabBarController;
        m_tabs->setActiveTabType(CoffeeRatingTabBarController::GivePointsTab);
        m_bench->window()->setRootViewController(m_tabs);
        m_bench->window()->makeKeyAndVisible();
        return *m_tabs->givePointsViewController();
    }

    std::unique_ptr<ScreenTestBench> m_bench;
    // A QPointer turns null if the tabs are destroyed elsewhere, so the delete in cleanup then
    // does nothing.
    QPointer<CoffeeRatingTabBarController> m_tabs;
};

QTEST_MAIN(TestGivePointsViewController)
#include "tst_givepointsviewcontroller.moc"
