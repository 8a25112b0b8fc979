#include "app/KorvoAppDelegate.h"
#include "finder/FindViewController.h"
#include "member/BirthdayViewController.h"
#include "platform/compose/MessageComposeViewController.h"
#include "platform/core/Configuration.h"
#include "platform/core/Internals.h"
#include "platform/maps/LocationServices.h"
#include "platform/maps/MapView.h"
#include "platform/maps/PinAnnotationView.h"
#include "platform/widgets/ActionSheet.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Carousel.h"
#include "platform/widgets/KeyboardLayer.h"
#include "platform/widgets/NavigationController.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/TabBar.h"
#include "platform/widgets/Window.h"
#include "rating/CoffeeRatingTabBarController.h"
#include "rating/ConfirmationViewController.h"
#include "rating/GivePointsViewController.h"
#include "screens/CouponsViewController.h"
#include "screens/HomeViewController.h"
#include "screens/NewsViewController.h"
#include "screens/SplashViewController.h"
#include "service/RedireServer.h"
#include "tests/support/SimulatedService.h"
#include "tests/support/TestHome.h"
#include "tests/support/WebEngineTestMain.h"
#include "ui_BirthdayViewController.h"
#include "ui_CouponsViewController.h"
#include "ui_GivePointsViewController.h"
#include "ui_HomeViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const QString mobile = QStringLiteral("41234567");

// Counts every mouse press that reaches the app: the person here has no mouse.
class MouseWatch : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
            type == QEvent::MouseButtonDblClick)
            ++presses;
        return false;
    }
};

QWidget* focused() {
    return QApplication::focusWidget();
}

} // namespace

// The app from a fresh start, worked as a person without a mouse works it: Tab and Shift+Tab to reach a
// control, Enter or Space to press it, Esc to close what is on top, letters and digits to type.
class TestKeyboardOnly : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<SimulatedService> m_service;
    std::unique_ptr<KorvoAppDelegate> m_delegate;
    MouseWatch m_mouse;

    Window* window() const { return m_delegate->window(); }
    QWidget* top() const { return KeyboardLayer::top(window()); }

    HomeViewController* home() const {
        const NavigationController* navigation = m_delegate->navCon();
        const auto* splash = navigation
                                 ? qobject_cast<SplashViewController*>(navigation->viewControllers().value(0))
                                 : nullptr;
        return splash ? splash->homeViewController() : nullptr;
    }

    ViewController* presented() const {
        const NavigationController* navigation = m_delegate->navCon();
        return navigation ? navigation->presentedScreen() : nullptr;
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* receiver = focused() && focused()->window() == window() ? focused() : window();
        QTest::keyClick(receiver, Qt::Key(key), modifiers);
    }

    void type(const QString& text) { QTest::keyClicks(focused(), text); }

    // Tab until the focus is on the control, at most twice round the top layer; every stop on the way lies
    // on top.
    bool tabTo(const std::function<bool(QWidget*)>& wanted) {
        const qsizetype most = 2 * KeyboardLayer::tabStops(top()).size() + 2;
        for (qsizetype step = 0; step < most; ++step) {
            if (focused() && wanted(focused()))
                return true;
            press(Qt::Key_Tab);
            if (!KeyboardLayer::contains(top(), focused())) {
                qWarning() << "Tab left the top layer for" << focused();
                return false;
            }
        }
        qWarning() << "Tab did not get there; top" << top() << "stops" << KeyboardLayer::tabStops(top())
                   << "focus" << focused();
        return focused() && wanted(focused());
    }

    bool tabTo(const QWidget* control) {
        return tabTo([control](QWidget* widget) { return widget == control; });
    }

    bool tabToButton(const QString& text) {
        return tabTo([text](QWidget* widget) {
            const auto* button = qobject_cast<QAbstractButton*>(widget);
            return button && button->text() == text;
        });
    }

    // Esc closes the screen on top of the home, and the focus goes back to the button that opened it.
    void closeTopScreen(QWidget* opener) {
        QVERIFY(presented());
        press(Qt::Key_Escape);
        QTRY_VERIFY(!presented() && settled());
        QTRY_COMPARE(focused(), opener);
    }

    bool settled() const {
        const ViewController* screen = presented();
        return !(screen && screen->isTransitioning()) && home() && !home()->isTransitioning();
    }

private slots:
    void initTestCase() {
        m_home = std::make_unique<TestHome>();
        m_service = std::make_unique<SimulatedService>();
        // The smaller phone's screen, where the forms scroll, when the test is run for it.
        if (const int height = qEnvironmentVariableIntValue("KORVO_TEST_SCREEN_HEIGHT")) {
            Configuration configuration = Configuration::current();
            configuration.screenHeight = height;
            Configuration::setCurrent(configuration);
        }
        // Pages and messages are noted, never handed to the desktop.
        Application::shared().setRecordsOpenedUrls(true);
        qApp->installEventFilter(&m_mouse);
        m_delegate = std::make_unique<KorvoAppDelegate>();
        m_delegate->applicationDidFinishLaunching();
        Application::shared().finishLaunching();
        QVERIFY(QTest::qWaitForWindowActive(window()));
    }

    // Each task starts on the home, whatever the one before left open: Esc closes it as a person would.
    void init() {
        if (QTest::currentTestFunction() == QByteArray("registerWithTheCode"))
            return;
        for (int press = 0; press < 6 && (presented() || !AlertView::visibleAlerts().isEmpty()); ++press) {
            this->press(Qt::Key_Escape);
            QTest::qWait(400);
        }
        QTRY_VERIFY(!presented() && settled());
    }

    void cleanupTestCase() {
        QCOMPARE(m_mouse.presses, 0);
        qApp->removeEventFilter(&m_mouse);
        qDeleteAll(AlertView::visibleAlerts());
        m_delegate.reset();
    }

    void registerWithTheCode() {
        // The first start presents the registration with a word about it on top.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<BirthdayViewController*>(presented()) && settled(), 15000);
        auto* registration = qobject_cast<BirthdayViewController*>(presented());
        Ui::BirthdayViewController& form = Internals::ui(*registration);
        QTRY_COMPARE(AlertView::visibleAlerts().size(), 1);
        QVERIFY(KeyboardLayer::contains(top(), focused()));
        press(Qt::Key_Return);
        QVERIFY(AlertView::visibleAlerts().isEmpty());
        QVERIFY(ActionSheet::visibleSheets().isEmpty());
        QTRY_VERIFY(KeyboardLayer::contains(registration->view(), focused()));

        QVERIFY(tabTo(form.mobileField));
        type(mobile);
        // The birth date is picked: reaching its field opens the picker, Enter takes the highlighted day.
        QVERIFY(tabTo(form.birthdayField) || registration->isDatePickerShown());
        QTRY_VERIFY(registration->isDatePickerShown());
        QCOMPARE(top(), form.datePickerView);
        QVERIFY(KeyboardLayer::contains(form.datePickerView, focused()));
        press(Qt::Key_Return);
        QVERIFY(!registration->isDatePickerShown());
        QVERIFY(!form.birthdayField->text().isEmpty());
        QVERIFY(tabTo(form.postalCodeField));
        type(QStringLiteral("0150"));
        QVERIFY(tabTo(form.passwordButton));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!m_service->service().verificationCode(mobile).isEmpty(), 15000);
        QTRY_VERIFY(form.passwordField->isEnabled() && !form.loadingIndicator->isAnimating());
        // The service's word that the code is on its way is answered first.
        while (!AlertView::visibleAlerts().isEmpty())
            press(Qt::Key_Return);

        QVERIFY(tabTo(form.passwordField));
        type(m_service->service().verificationCode(mobile));
        QVERIFY(tabTo(form.registerButton));
        press(Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(!AlertView::visibleAlerts().isEmpty(), 15000);
        const QStringList answers = AlertView::visibleAlerts().first()->buttonTitles();
        QCOMPARE(answers.size(), 2);
        QVERIFY(tabToButton(answers.at(1)));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(
            RedireServer::sharedServer().isUserRegistered() && form.registeredScrollView->isVisible(), 15000);

        QTRY_VERIFY(form.dismissButton->isEnabled());
        // The welcome is read and answered, then the screen closed.
        QTRY_COMPARE(AlertView::visibleAlerts().size(), 1);
        press(Qt::Key_Return);
        QVERIFY(AlertView::visibleAlerts().isEmpty());
        QTRY_VERIFY(KeyboardLayer::contains(registration->view(), focused()));
        press(Qt::Key_Escape);
        QTRY_VERIFY(!presented() && settled());
        QVERIFY(KeyboardLayer::contains(top(), focused()));
    }

    void giveACouponAway() {
        Ui::HomeViewController& menu = Internals::ui(*home());
        QVERIFY(tabTo(menu.myCouponsButton));
        press(Qt::Key_Return);
        QTRY_VERIFY(qobject_cast<CouponsViewController*>(presented()) && settled());
        auto* coupons = qobject_cast<CouponsViewController*>(presented());
        Ui::CouponsViewController& screen = Internals::ui(*coupons);
        QTRY_VERIFY_WITH_TIMEOUT(coupons->isUpdated(), 15000);
        // A coffee card is rated, not given: the arrow keys turn the carousel to a coupon that is.
        QVERIFY(tabTo(screen.carousel));
        for (int turn = 0; turn < 10 && !screen.buttonShare->isVisible(); ++turn) {
            press(Qt::Key_Right);
            QTRY_VERIFY(!screen.carousel->isScrolling());
        }
        QTRY_VERIFY(screen.buttonShare->isVisible() && screen.buttonShare->isEnabled());
        QVERIFY(tabTo(screen.buttonShare));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!ActionSheet::visibleSheets().isEmpty(), 15000);
        // The sheet holds the keyboard, its first choice focused and ringed.
        QVERIFY(KeyboardLayer::contains(top(), focused()));
        QCOMPARE(qobject_cast<QAbstractButton*>(focused())->text(),
                 ActionSheet::visibleSheets().first()->buttonTitles().first());
        press(Qt::Key_Return);
        QTRY_VERIFY(qobject_cast<MessageComposeViewController*>(coupons->presentedViewController()) &&
                    !coupons->presentedViewController()->isTransitioning());
        const QPointer<QWidget> composer = coupons->presentedViewController()->view();
        QVERIFY(tabTo([](QWidget* widget) { return qobject_cast<QLineEdit*>(widget) != nullptr; }));
        type(QStringLiteral("98765432"));
        QVERIFY(tabToButton(QStringLiteral("Send")));
        press(Qt::Key_Return);
        QTRY_VERIFY(!coupons->presentedViewController() && (!composer || !composer->isVisible()));
        QTRY_VERIFY(!Application::shared().openedUrls().isEmpty());
        QVERIFY(
            Application::shared().openedUrls().constLast().toString().contains(QStringLiteral("98765432")));
        // Back on the coupon screen; the list it fetches again after a gift may have turned the carousel.
        QTRY_VERIFY(KeyboardLayer::contains(coupons->view(), focused()));

        closeTopScreen(menu.myCouponsButton);
    }

    void rateACupWithLevelFour() {
        Ui::HomeViewController& menu = Internals::ui(*home());
        QVERIFY(tabTo(menu.ratingButton));
        press(Qt::Key_Return);
        QTRY_VERIFY(qobject_cast<CoffeeRatingTabBarController*>(presented()) && settled());
        auto* tabs = qobject_cast<CoffeeRatingTabBarController*>(presented());
        // The tabs are chosen with the arrow keys on the tab bar.
        QVERIFY(tabTo([](QWidget* widget) { return qobject_cast<TabBar*>(widget) != nullptr; }));
        for (int step = 0; step < 4 && tabs->selectedIndex() != CoffeeRatingTabBarController::GivePointsTab;
             ++step)
            press(tabs->selectedIndex() < CoffeeRatingTabBarController::GivePointsTab ? Qt::Key_Right
                                                                                      : Qt::Key_Left);
        QCOMPARE(tabs->selectedIndex(), int(CoffeeRatingTabBarController::GivePointsTab));
        GivePointsViewController* givePoints = tabs->givePointsViewController();
        const Ui::GivePointsViewController& rating = Internals::ui(*givePoints);
        QTRY_VERIFY_WITH_TIMEOUT(givePoints->viewType() == GivePointsViewController::ratable &&
                                     !rating.activityIndicator->isAnimating(),
                                 15000);
        QVERIFY(tabTo(rating.rateButton4));
        press(Qt::Key_Space);
        QCOMPARE(givePoints->currentRating(), 4);
        QVERIFY(tabTo(rating.giveRateButton));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ConfirmationViewController*>(tabs->presentedViewController()) &&
                                     !tabs->presentedViewController()->isTransitioning(),
                                 15000);
        QVERIFY(KeyboardLayer::contains(tabs->presentedViewController()->view(), focused()));
        press(Qt::Key_Escape);
        QTRY_VERIFY(!tabs->presentedViewController());
        // Rated, the button that opened the thanks waits for the next purchase: the focus stays on the tab.
        QTRY_VERIFY(KeyboardLayer::contains(tabs->view(), focused()));

        closeTopScreen(menu.ratingButton);
    }

    void findAStoreAndOpenItsCallout() {
        Ui::HomeViewController& menu = Internals::ui(*home());
        QVERIFY(tabTo(menu.storeFinderButton));
        press(Qt::Key_Return);
        QTRY_VERIFY(qobject_cast<FindViewController*>(presented()) && settled());
        auto* finder = qobject_cast<FindViewController*>(presented());
        // Asked for the position, the person allows it.
        if (QTest::qWaitFor([] { return !AlertView::visibleAlerts().isEmpty(); }, 3000)) {
            QVERIFY(tabToButton(AlertView::visibleAlerts().first()->buttonTitles().value(1)));
            press(Qt::Key_Return);
        }
        MapView* map = finder->map();
        QTRY_VERIFY_WITH_TIMEOUT(!finder->chainStores().isEmpty() && !map->isAnimating() &&
                                     map->findChildren<PinAnnotationView*>().size() > 0,
                                 15000);
        const auto pinsDropping = [map] {
            const QList<PinAnnotationView*> pins = map->findChildren<PinAnnotationView*>();
            return std::any_of(pins.cbegin(), pins.cend(),
                               [](const PinAnnotationView* pin) { return pin->isDropping(); });
        };
        QTRY_VERIFY(!pinsDropping());
        QVERIFY(tabTo([](QWidget* widget) { return qobject_cast<PinAnnotationView*>(widget) != nullptr; }));
        const auto* pin = qobject_cast<PinAnnotationView*>(focused());
        press(Qt::Key_Return);
        QTRY_COMPARE(map->selectedAnnotations().value(0), pin->annotation());

        closeTopScreen(menu.storeFinderButton);
    }

    void readANewsArticleAndComeBack() {
        Ui::HomeViewController& menu = Internals::ui(*home());
        QVERIFY(tabTo(menu.newsButton));
        press(Qt::Key_Return);
        const auto news = [this] {
            const auto* navigation = qobject_cast<NavigationController*>(presented());
            return navigation ? qobject_cast<NewsViewController*>(navigation->topViewController()) : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(news() && settled() && !news()->newsButtons().isEmpty(), 15000);
        const QPointer<QWidget> article = news()->newsButtons().first();
        QVERIFY(tabTo(article));
        press(Qt::Key_Return);
        QTRY_VERIFY(news()->presentedViewController() &&
                    news()->presentedViewController()->inherits("BrowserViewController") &&
                    !news()->presentedViewController()->isTransitioning());
        QVERIFY(KeyboardLayer::contains(news()->presentedViewController()->view(), focused()));
        press(Qt::Key_Escape);
        QTRY_VERIFY(!news()->presentedViewController());
        // The column is fetched anew when it shows again; a button hidden or rebuilt meanwhile leaves the
        // focus on the news screen, the layer on top.
        QTRY_VERIFY(focused() && (focused() == article.data() || KeyboardLayer::contains(top(), focused())));

        closeTopScreen(menu.newsButton);
    }

    // Every screen the home opens closes with Esc, and the focus is back on the button that opened it.
    void closeEveryScreen_data() {
        QTest::addColumn<QString>("button");
        for (const char* name :
             {"loyaltyCardsButton", "promotionButton", "myCouponsButton", "newsButton", "storeFinderButton",
              "competitionButton", "ratingButton", "infoButton", "bottomBarButton", "tipsButton"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void closeEveryScreen() {
        QFETCH(QString, button);
        auto* opener = home()->view()->findChild<QAbstractButton*>(button);
        QVERIFY(opener);
        QVERIFY(tabTo(opener));
        QWidget* homeLayer = top();
        press(Qt::Key_Return);
        QTRY_VERIFY(top() != homeLayer && settled());
        QVERIFY(KeyboardLayer::contains(top(), focused()));
        // An alert asked on the way in (the position) is answered first.
        while (!AlertView::visibleAlerts().isEmpty())
            press(Qt::Key_Escape);
        QTRY_VERIFY(KeyboardLayer::contains(top(), focused()));
        press(Qt::Key_Escape);
        QTRY_VERIFY(top() == homeLayer && !presented() && settled());
        QTRY_COMPARE(focused(), opener);
    }
};

KORVO_WEB_ENGINE_TEST_MAIN(TestKeyboardOnly)
#include "tst_keyboardonly.moc"
