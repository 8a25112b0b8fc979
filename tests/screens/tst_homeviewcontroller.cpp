/*
 * Drives HomeViewController through its actions and through notifications on the default
 * NotificationCenter, then checks badges, layout, saved defaults, service requests and presented
 * screens. Each test gets a new ScreenTestBench from init. showHome wraps a new home screen in a
 * CustomNavigationController and sets it as the root of a new bench window. News and offer lists
 * reach the screen as notification payloads, so tests post them after showHome. Data-driven tests
 * pair a _data table with a body that fetches its columns by name.
 */
#include "platform/core/Configuration.h"
#include "platform/core/Internals.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/Window.h"
#include "screens/ButtonWithBadge.h"
#include "screens/CouponsViewController.h"
#include "screens/CustomNavigationController.h"
#include "screens/HomeViewController.h"
#include "screens/NewsViewController.h"
#include "service/RedireNotifications.h"
#include "service/RedireServer.h"
#include "storage/Database.h"
#include "storage/SettingsKeys.h"
#include "tests/support/ScreenTestBench.h"
#include "ui_HomeViewController.h"
#include "ui_NewsViewController.h"

#include <QtTest>

#include <memory>

namespace {

// One record per id, in the given order, each holding only an "id" key.
ElementRecords newsItems(const QStringList& ids) {
    ElementRecords items;
    for (const QString& id : ids)
        items.append({{QStringLiteral("id"), id}});
    return items;
}

// Sends the records as the notification's payload; the checks straight after each call show the
// home screen has handled it before the call returns.
void postNews(const QStringList& ids) {
    NotificationCenter::defaultCenter().postNotification(RedireNewsNotification,
                                                         QVariant::fromValue(newsItems(ids)));
}

} // namespace

class TestHomeViewController : public QObject {
    Q_OBJECT

private slots:
    void init() { m_bench = std::make_unique<ScreenTestBench>(); }
    void cleanup() { m_bench.reset(); }

    // The badge counts ids never seen before, not ids new in this post: 1-3 give 3, the same three
    // again still give 3, and adding id 4 gives 4. Opening the news clears the badge and the
    // stored count, after which the same four ids count nothing.
    void newsBadgeCountsItemsNotSeenBefore() {
        HomeViewController& home = showHome();
        postNews({"1", "2", "3"});
        QCOMPARE(Internals::ui(home).newsButton->badgeCount(), 3u);
        postNews({"1", "2", "3"});
        QCOMPARE(Internals::ui(home).newsButton->badgeCount(), 3u);
        postNews({"1", "2", "3", "4"});
        QCOMPARE(Internals::ui(home).newsButton->badgeCount(), 4u);
        home.newsButtonAction();
        const auto* container = qobject_cast<CustomNavigationController*>(home.presentedViewController());
        QVERIFY(container && container->isNavigationBarHidden());
        const auto* news = qobject_cast<NewsViewController*>(container->topViewController());
        QVERIFY(news);
        QCOMPARE(news->empty(), QStringLiteral("Det er ingen nyheter nå"));
        QCOMPARE(Internals::ui(home).newsButton->badgeCount(), 0u);
        QCOMPARE(UserDefaults::standardUserDefaults().integerForKey(kNewNewsInCacheKey), 0);
        Internals::ui(*news).dismissButton->click(); // closes the whole container
        QTRY_VERIFY(!home.presentedViewController());
        postNews({"1", "2", "3", "4"});
        QCOMPARE(Internals::ui(home).newsButton->badgeCount(), 0u);
        // A failed news request announces nothing to count.
        NotificationCenter::defaultCenter().postNotification(RedireNewsNotification);
        // A post with no payload leaves the four cached entries in place.
        QCOMPARE(UserDefaults::standardUserDefaults().arrayForKey(kCachedNewsKey).size(), 4);
    }

    void openingPromotionsClearsTheirBadgeAndRows() {
        // As the checks show, the rows with third value 143 or 144 count on promotionButton (3)
        // and the one with 145 counts on loyaltyCardsButton (1).
        QList<BadgesData> badges{{0, 1, 143, true}, {0, 2, 143, true}, {0, 3, 144, true}, {0, 4, 145, true}};
        Database::shared().saveBadges(badges);
        HomeViewController& home = showHome();
        NotificationCenter::defaultCenter().postNotification(RedireAllCouponsNotification);
        QCOMPARE(Internals::ui(home).promotionButton->badgeCount(), 3u);
        QCOMPARE(Internals::ui(home).loyaltyCardsButton->badgeCount(), 1u);

        // Opening promotions clears its badge and its saved rows; the 145 row belongs to another
        // button and still counts 1.
        home.promotionButtonAction();
        QVERIFY(home.presentedViewController());
        QCOMPARE(Internals::ui(home).promotionButton->badgeCount(), 0u);
        QCOMPARE(Database::shared().countNewBadges({143, 144}), 0);
        QCOMPARE(Database::shared().countNewBadges({145}), 1);
    }

    // Side by side on one menu, a badge of one digit reads as one kind of mark: one size on every button.
    void oneDigitBadgesAreOneSize() {
        // Four distinct third values; each looped button must count exactly 1 and match the badge
        // frame of myCouponsButton.
        QList<BadgesData> badges{{0, 1, 143, true}, {0, 2, 145, true}, {0, 3, 146, true}, {0, 4, 147, true}};
        Database::shared().saveBadges(badges);
        HomeViewController& home = showHome();
        NotificationCenter::defaultCenter().postNotification(RedireAllCouponsNotification);
        const Ui::HomeViewController& ui = Internals::ui(home);
        const QSizeF size = ui.myCouponsButton->badgeFrame().size();
        for (ButtonWithBadge* button : {ui.loyaltyCardsButton, ui.promotionButton, ui.competitionButton}) {
            QCOMPARE(button->badgeCount(), 1u);
            QCOMPARE(button->badgeFrame().size(), size);
        }
    }

    // Offers are written to kCachedOffersKey as soon as they are posted, each as a map, so "Id"
    // reads back as "7".
    void couponListsAreSavedAsTheyArrive() {
        showHome();
        RedireCouponList offers;
        offers.append(QSharedPointer<RedireCoupon>::create(QVariantMap{{"Id", "7"}, {"TypeId", "147"}}));
        NotificationCenter::defaultCenter().postNotification(RedireOffersNotification,
                                                             QVariant::fromValue(offers));
        const QVariantList saved = UserDefaults::standardUserDefaults().arrayForKey(kCachedOffersKey);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().toMap().value(QStringLiteral("Id")).toString(), QStringLiteral("7"));
    }

    // days is the distance to the next birthday, -1 for none stored; titleY is where
    // labelBottomTitle must sit: 23 with text and counter hidden, 15 when they show.
    void birthdayBar_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("titleY");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("counter");
        QTest::newRow("not registered") << -1 << 23 << QString() << QString();
        QTest::newRow("birthday today") << 0 << 15 << "Gratulerer! Bursdagskupong kommer!"
                                        << "";
        QTest::newRow("five days") << 5 << 15 << "Antall dager til bursdagsgave:"
                                   << "5";
    }
    void birthdayBar() {
        QFETCH(int, days);
        QFETCH(int, titleY);
        QFETCH(QString, text);
        QFETCH(QString, counter);
        if (days >= 0) {
            // Today in UTC plus days, thirty years back, so the next birthday is exactly days
            // ahead.
            const QDate birthday = QDateTime::currentDateTimeUtc().date().addDays(days).addYears(-30);
            UserDefaults::standardUserDefaults().setBool(true, kConfirmedKey);
            UserDefaults::standardUserDefaults().setObject(birthday.toString(QStringLiteral("dd.MM.yyyy")),
                                                           kDobKey);
        }
        HomeViewController& home = showHome();
        home.updateUserInfo();
        const Ui::HomeViewController& ui = Internals::ui(home);
        QCOMPARE(ui.labelBottomTitle->y(), titleY);
        QCOMPARE(ui.labelBottomText->isVisible(), days >= 0);
        QCOMPARE(ui.labelBottomCounter->isVisible(), days >= 0);
        if (days < 0)
            return;
        QCOMPARE(ui.labelBottomText->text(), text);
        QCOMPARE(ui.labelBottomCounter->text(), counter);
        // On the birthday the text frame starts at x 30 and is 260 wide, against x 36 and 200 wide
        // for the countdown.
        QCOMPARE(ui.labelBottomText->geometry(), days == 0 ? QRect(30, 27, 260, 15) : QRect(36, 27, 200, 15));
    }

    void tallScreenOffsets_data() {
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<QString>("systemVersion");
        QTest::addColumn<int>("buttonsShift");
        QTest::addColumn<int>("advertShift");
        QTest::newRow("480") << 480 << "7.0" << 0 << 0;
        // Both shifts are 20 smaller on 6.1 than on 7.0: 44 against 64 and 12 against 32; a shift
        // of 0 keeps a region where the form draws it.
        QTest::newRow("568 on 6.1") << 568 << "6.1" << 44 << 12;
        QTest::newRow("568 on 7.0") << 568 << "7.0" << 64 << 32;
    }
    void tallScreenOffsets() {
        QFETCH(int, screenHeight);
        QFETCH(QString, systemVersion);
        QFETCH(int, buttonsShift);
        QFETCH(int, advertShift);
        QWidget layout;
        // A plain copy of the form supplies the drawn positions and sizes that the expected shifts
        // are added to.
        Ui::HomeViewController asDrawn;
        asDrawn.setupUi(&layout);

        // This test builds its own HomeViewController rather than using showHome, after changing
        // only height and version in the current configuration.
        Configuration configuration = Configuration::current();
        configuration.screenHeight = screenHeight;
        configuration.systemVersion = systemVersion;
        Configuration::setCurrent(configuration);
        HomeViewController home;
        home.view();
        QCOMPARE(Internals::ui(home).buttonsView->y(), asDrawn.buttonsView->y() + buttonsShift);
        QCOMPARE(Internals::ui(home).viewAd->y(), asDrawn.viewAd->y() + advertShift);
        // A region that moves also grows: 20 for buttonsView, 24 for viewAd.
        QCOMPARE(Internals::ui(home).buttonsView->height(),
                 asDrawn.buttonsView->height() + (buttonsShift ? 20 : 0));
        QCOMPARE(Internals::ui(home).viewAd->height(), asDrawn.viewAd->height() + (advertShift ? 24 : 0));
    }

    // connection is the delegate's status, 1 online and 0 offline; asked says whether the three
    // start-up requests must go out.
    void commonDataOnlyWhenOnlineAndRegistered_data() {
        QTest::addColumn<int>("connection");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<bool>("asked");
        QTest::newRow("online, registered") << 1 << true << true;
        QTest::newRow("offline") << 0 << true << false;
        QTest::newRow("not registered") << 1 << false << false;
    }
    void commonDataOnlyWhenOnlineAndRegistered() {
        QFETCH(int, connection);
        QFETCH(bool, registered);
        QFETCH(bool, asked);
        UserDefaults::standardUserDefaults().setBool(registered, kConfirmedKey);
        m_bench->delegate().setConnectionStatus(connection);
        showHome();
        // A request that never comes can only be shown absent after a wait, here 200 ms.
        QTest::qWait(200);
        // All three requests go out together or not at all; being offline or unconfirmed on its
        // own stops all of them.
        QCOMPARE(m_bench->service().requestsFor(QStringLiteral("GetAllCoupons")).isEmpty(), !asked);
        QCOMPARE(m_bench->service().requestsFor(QStringLiteral("RatingState")).isEmpty(), !asked);
        QCOMPARE(m_bench->service().requestsFor(QStringLiteral("GetNews")).isEmpty(), !asked);
    }

    // One row per openers entry, named by it and carrying only its index.
    void everyOpenedScreenClosesByItsCloseControl_data() {
        QTest::addColumn<int>("opener");
        for (int i = 0; i < int(std::size(openers)); ++i)
            QTest::newRow(openers[i].name) << i;
    }
    void everyOpenedScreenClosesByItsCloseControl() {
        QFETCH(int, opener);
        UserDefaults::standardUserDefaults().setBool(true, kConfirmedKey);
        RedireServer::resetSharedServer();
        HomeViewController& home = showHome();
        const Opener& tapped = openers[opener];
        (home.*tapped.open)();
        // Every action in the table must present a screen, and the click waits until its
        // transition has ended.
        ViewController* presented = home.presentedViewController();
        QVERIFY(presented);
        QTRY_VERIFY(!presented->isTransitioning());

        // The close control may sit in the screen or in a container around it, so the whole
        // presented view is searched.
        QAbstractButton* close = closeControlOf(presented->view());
        QVERIFY2(close, "no enabled close control on the opened screen");
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY(!home.presentedViewController());
    }

    // Starting at tipsButton, nine Tab presses give ten names; the window must be active for focus
    // to move.
    void tabReachesEveryControlInReadingOrder() {
        HomeViewController& home = showHome();
        QVERIFY(QTest::qWaitForWindowActive(m_bench->window()));
        Internals::ui(home).tipsButton->setFocus(Qt::TabFocusReason);
        QStringList order{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order, QStringList({"tipsButton", "infoButton", "loyaltyCardsButton", "promotionButton",
                                     "myCouponsButton", "newsButton", "storeFinderButton",
                                     "competitionButton", "ratingButton", "bottomBarButton"}));
        // Space presses the focused button.
        Internals::ui(home).loyaltyCardsButton->setFocus(Qt::TabFocusReason);
        // Space on the focused loyaltyCardsButton must present a CouponsViewController.
        QTest::keyClick(Internals::ui(home).loyaltyCardsButton, Qt::Key_Space);
        QVERIFY(qobject_cast<CouponsViewController*>(home.presentedViewController()));
    }

private:
    // Pairs a row name with the home action that opens that screen, so the close test's data and
    // body share one table.
    struct Opener {
        const char* name;
        void (HomeViewController::*open)();
    };
    // Nine entries; the _data function turns each into a row, in this order.
    static constexpr Opener openers[] = {
        {"loyalty cards", &HomeViewController::loyaltyCardsButtonAction},
        {"promotions", &HomeViewController::promotionButtonAction},
        {"value coupons", &HomeViewController::myCouponsButtonAction},
        {"campaigns", &HomeViewController::competitionButtonAction},
        {"news", &HomeViewController::newsButtonAction},
        {"store finder", &HomeViewController::storeFinderButtonAction},
        {"coffee rating", &HomeViewController::ratingButtonClick},
        {"member", &HomeViewController::bottomBarAction},
        {"info", &HomeViewController::showInfo},
    };

    // The visible, enabled close control of a screen, whichever container shows it.
    static QAbstractButton* closeControlOf(QWidget* root) {
        // Returns the first button, in findChildren order, that has one of the three close names
        // and is enabled and visible relative to root; returns nullptr if none matches.
        for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
            const bool isClose = button->objectName() == QLatin1String("dismissButton") ||
                                 button->objectName() == QLatin1String("closeButton") ||
                                 button->objectName() == QLatin1String("topBarCloseButton");
            if (isClose && button->isVisibleTo(root) && button->isEnabled())
                return button;
        }
        return nullptr;
    }

    // Asks the bench for a new window sized to the configured height, hands a new home screen to a
    // navigation controller as the window's root, shows it and loads the view before returning.
    HomeViewController& showHome() {
        m_bench->newWindow(Configuration::current().screenHeight);
        auto* home = new HomeViewController;
        m_navigation = new CustomNavigationController(home, m_bench->window());
        m_bench->window()->setRootViewController(m_navigation);
        m_bench->window()->makeKeyAndVisible();
        home->view();
        return *home;
    }

    // Made in init and reset in cleanup, so every test uses its own bench.
    std::unique_ptr<ScreenTestBench> m_bench;
    CustomNavigationController* m_navigation = nullptr;
};

QTEST_MAIN(TestHomeViewController)
#include "tst_homeviewcontroller.moc"
