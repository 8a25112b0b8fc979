/*
 * Builds and runs the home screen. It loads the menu layout, fits it to the screen height and
 * connects each menu button to an action that presents another screen. It also listens to the
 * service client's notifications, which keep the menu badges current, save coupon and news lists,
 * update the birthday line at the bottom and refresh the rating teaser. Requests for common data
 * go out only while the device is online and the user is registered. The rating state is also
 * polled every minute once the view has loaded. The layout's style sheet is held back until the
 * view is first polished.
 */
#include "screens/HomeViewController.h"

#include "finder/FindViewController.h"
#include "member/BirthdayViewController.h"
#include "platform/core/Configuration.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/SetSizes.h"
#include "rating/CoffeeRatingTabBarController.h"
#include "screens/ButtonWithBadge.h"
#include "screens/CouponsViewController.h"
#include "screens/CustomNavigationController.h"
#include "screens/InfoViewController.h"
#include "screens/NewsViewController.h"
#include "screens/PlaceholderViewController.h"
#include "screens/RatingTeaser.h"
#include "service/CouponType.h"
#include "service/RedireNotifications.h"
#include "service/RedireServer.h"
#include "service/RequestType.h"
#include "storage/Database.h"
#include "storage/SettingsKeys.h"
#include "ui_HomeViewController.h"

#include <QHash>

namespace {

// The bottom bar's lines: the title alone sits centred; above the birthday countdown or greeting it moves up.
constexpr int bottomTitleYAlone = 23;
constexpr int bottomTitleYAboveText = 15;
// The countdown text ends at x 236 (36 + 200), so the day counter can sit just to its right.
constexpr QRect countdownTextFrame(36, 27, 200, 15); // right-aligned, the day count follows it
constexpr QRect congratulationTextFrame(30, 27, 260, 15);

// On a tall screen the menu buttons and the advert move down and grow; from system version 7 on, the status
// bar lies over the screen and pushes both down by its height as well.
constexpr int tallButtonsShift = 44;
constexpr int tallButtonsGrowth = 20;
constexpr int tallAdvertShift = 12;
constexpr int tallAdvertGrowth = 24;
// Example on a tall screen from version 7 on: the buttons move down 44 + 20 = 64 points and the
// advert 12 + 20 = 32; before version 7 they move 44 and 12.
constexpr int statusBarHeight = 20;

// Each menu's type list is used both to count new badges and to clear them when that menu opens;
// the campaign list covers two types, though its screen is opened with only the first.
const QList<qint64> loyaltyCardTypes = {CouponTypeLoyaltyCard};
const QList<qint64> promotionTypes = {CouponTypePromotion, CouponTypeOtherPromotion};
const QList<qint64> valueCouponTypes = {CouponTypeValueCoupon};
const QList<qint64> campaignTypes = {CouponTypeOfferWithCountLeft, CouponTypeOfferWithCountdown};

// Which saved list keeps the coupons a notification announces.
const QHash<QString, QString>& cacheKeyForNotification() {
    // Built once, on the first call. A name missing from the map gives an empty key, which
    // updateMenuBadges treats as nothing to save; news is handled separately.
    static const QHash<QString, QString> keys = {
        {RedirePromotionsNotification, kCachedPromotionsKey},
        {RedireLoyaltyCardsNotification, kCachedLoyaltyCardsKey},
        {RedireRewardsNotification, kCachedRewardsKey},
        {RedireOffersNotification, kCachedOffersKey},
    };
    return keys;
}

} // namespace

// What openCoupons copies into a new coupon screen; typeIds names the coupon types whose new
// badges are cleared when the screen opens.
struct HomeViewController::CouponMenuEntry {
    QString caption;
    QString empty;
    bool shareButton;
    bool updateButton;
    int type;
    QList<qint64> typeIds;
};

HomeViewController::HomeViewController(QObject* parent)
    : BaseViewController(parent)
    , m_ui(std::make_unique<Ui::HomeViewController>()) {
    // One minute between rating-state requests; the timer is started only in viewDidLoad.
    m_rateStatsTimer.setInterval(60 * 1000);
    connect(&m_rateStatsTimer, &QTimer::timeout, this, &HomeViewController::updateRateStates);
}

HomeViewController::~HomeViewController() = default;

QWidget* HomeViewController::loadView() {
    auto* view = new QWidget;
    m_ui->setupUi(view);
    view->resize(Configuration::current().screenSize());
    setTopBarImage(m_ui->topBarImage);
    // The layout's style sheet is applied when the view is first polished, just before it is first shown or
    // drawn: by then the view sits in its container. Moving a view that has a style sheet into another
    // parent restyles every widget in it, and the widgets are styled once more when shown.
    m_styleSheet = view->styleSheet();
    // With the sheet cleared, the widgets built by setupUi stay unstyled until the first Polish
    // event, when eventFilter puts the saved sheet back.
    view->setStyleSheet(QString());
    view->installEventFilter(this);
    return view;
}

bool HomeViewController::eventFilter(QObject* watched, QEvent* event) {
    // The filter removes itself on the first Polish of a widget, so the sheet is set back only
    // once; the widget check makes the static_cast valid.
    if (event->type() == QEvent::Polish && watched->isWidgetType()) {
        auto* view = static_cast<QWidget*>(watched);
        view->removeEventFilter(this);
        view->setStyleSheet(m_styleSheet);
    }
    // The event still goes on to the base class, so polishing proceeds as usual.
    return BaseViewController::eventFilter(watched, event);
}

void HomeViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    RedireServer& server = RedireServer::sharedServer();
    if (server.isUserRegistered())
        server.loadDataFromCaches();
    observeNotifications();
    layoutForTallScreen();

    // Each pair holds a button and the member function its clicked signal calls.
    const QList<std::pair<QAbstractButton*, void (HomeViewController::*)()>> actions = {
        {m_ui->loyaltyCardsButton, &HomeViewController::loyaltyCardsButtonAction},
        {m_ui->promotionButton, &HomeViewController::promotionButtonAction},
        {m_ui->myCouponsButton, &HomeViewController::myCouponsButtonAction},
        {m_ui->competitionButton, &HomeViewController::competitionButtonAction},
        {m_ui->newsButton, &HomeViewController::newsButtonAction},
        {m_ui->storeFinderButton, &HomeViewController::storeFinderButtonAction},
        {m_ui->ratingButton, &HomeViewController::ratingButtonClick},
        {m_ui->bottomBarButton, &HomeViewController::bottomBarAction},
        {m_ui->infoButton, &HomeViewController::showInfo},
        {m_ui->tipsButton, &HomeViewController::showTips},
    };
    for (const auto& [button, action] : actions)
        connect(button, &QAbstractButton::clicked, this, action);

    // Common data is requested right away, and the rating view is filled from the last stored
    // state before polling starts.
    reqCommonDataFromServer();
    m_ui->adTitleLabel->setText(localizedString(QStringLiteral("homeView.ad.title")));
    m_ui->adTextLabel->setText(localizedString(QStringLiteral("homeView.ad.text")));
    reloadRatingView();
    m_rateStatsTimer.start();
}

void HomeViewController::observeNotifications() {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Coming back to the foreground requests fresh data, under the same online and registered
    // checks.
    center.addObserver(this, ApplicationDidBecomeActiveNotification,
                       [this](const Notification&) { reqCommonDataFromServer(); });
    center.addObserver(this, RedireAllCouponsNotification,
                       [this](const Notification&) { updateMenuBadgesAll(); });
    for (const QString& name :
         {RedireLoyaltyCardsNotification, RedireNewsNotification, RedireOffersNotification,
          RedirePromotionsNotification, RedireRewardsNotification}) {
        // All five list notifications pass their name and payload on, so updateMenuBadges can
        // choose the news branch or a cache key.
        center.addObserver(this, name, [this](const Notification& n) { updateMenuBadges(n.name, n.object); });
    }
    for (const QString& name : {RedireGetUserInfoNotification, RedireUserLoggedOutNotification})
        center.addObserver(this, name, [this](const Notification&) { updateUserInfo(); });
    center.addObserver(this, RedireRatingStateNotification,
                       [this](const Notification&) { reloadRatingView(); });
}

void HomeViewController::layoutForTallScreen() {
    // The layout is drawn for a 480-point screen: the bottom bar keeps to the bottom edge whatever the
    // height.
    QWidget* bottomBar = m_ui->viewBottomBar;
    // Pins the bottom bar to the bottom edge: for example, a 568-point view with a 50-point bar
    // puts it at y 518.
    setY(bottomBar, height(view()) - height(bottomBar));
    if (!Device::hasTallScreen())
        return;
    // From version 7 on, both blocks move down a further 20 points to clear the status bar.
    const int systemOffset = Device::systemVersionLessThan(QStringLiteral("7.0")) ? 0 : statusBarHeight;
    QWidget* buttons = m_ui->buttonsView;
    setY(buttons, y(buttons) + tallButtonsShift + systemOffset);
    setHeight(buttons, height(buttons) + tallButtonsGrowth);
    QWidget* advert = m_ui->viewAd;
    // The advert shift is also used for the top bar's growth and for the items on it, so all of
    // them stay lined up with the advert.
    const double advertShift = tallAdvertShift + systemOffset;
    setY(advert, y(advert) + advertShift);
    setHeight(advert, height(advert) + tallAdvertGrowth);
    // The top bar grows down to the advert; its stretchable picture keeps its bottom 42 points, and what
    // sits on the bar moves down with them.
    setHeight(m_ui->topBarImage, height(m_ui->topBarImage) + advertShift);
    for (QWidget* onBar : {static_cast<QWidget*>(m_ui->logoImage), static_cast<QWidget*>(m_ui->tipsButton),
                           static_cast<QWidget*>(m_ui->infoButton)})
        setY(onBar, y(onBar) + advertShift);
}

void HomeViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Runs on every appearance, so the birthday line is recalculated and data is requested again
    // each time the screen returns.
    updateUserInfo();
}

void HomeViewController::reqCommonDataFromServer() {
    RedireServer& server = RedireServer::sharedServer();
    // Without a connection or a registered user, nothing is requested.
    if (!Application::shared().isOnline() || !server.isUserRegistered())
        return;
    server.requestDataOfType(RequestTypeGetAllCoupons);
    server.requestRatingState();
    server.requestDataOfType(RequestTypeGetNews);
}

void HomeViewController::updateRateStates() {
    // Only the rating state is polled; the other data waits for activation or for the screen to
    // reappear.
    if (Application::shared().isOnline() && RedireServer::sharedServer().isUserRegistered())
        RedireServer::sharedServer().requestRatingState();
}

void HomeViewController::updateMenuBadgesAll() {
    const Database& database = Database::shared();
    // Each menu's badge is the database count of new items across its type list.
    m_ui->loyaltyCardsButton->setBadgeCount(unsigned(database.countNewBadges(loyaltyCardTypes)));
    m_ui->promotionButton->setBadgeCount(unsigned(database.countNewBadges(promotionTypes)));
    m_ui->myCouponsButton->setBadgeCount(unsigned(database.countNewBadges(valueCouponTypes)));
    m_ui->competitionButton->setBadgeCount(unsigned(database.countNewBadges(campaignTypes)));
}

void HomeViewController::updateMenuBadges(const QString& notificationName, const QVariant& object) {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    // A news notification with no payload changes nothing. Otherwise the unseen count grows by
    // every id missing from the saved list, and the saved list is replaced. Example: stored count
    // 2, saved [a, b], incoming [b, c, d] gives a count of 4 and a saved list of [b, c, d].
    if (notificationName == RedireNewsNotification) {
        if (object.isNull())
            return;
        qint64 unseen = defaults.integerForKey(kNewNewsInCacheKey);
        const QVariantList savedIds = defaults.arrayForKey(kCachedNewsKey);
        QVariantList ids;
        for (const QVariantMap& item : object.value<ElementRecords>()) {
            const QString id = item.value(QStringLiteral("id")).toString();
            if (!savedIds.contains(id))
                ++unseen;
            ids.append(id);
        }
        defaults.setObject(ids, kCachedNewsKey);
        defaults.setInteger(unseen, kNewNewsInCacheKey);
        m_ui->newsButton->setBadgeCount(unsigned(unseen));
    } else {
        // Coupon lists are saved under the key for their notification; an unknown name returns
        // early without synchronizing.
        const QString key = cacheKeyForNotification().value(notificationName);
        if (key.isEmpty())
            return;
        QVariantList saved;
        for (const QSharedPointer<RedireCoupon>& coupon : object.value<RedireCouponList>())
            saved.append(coupon->dictionaryForCaching());
        defaults.setObject(saved, key);
    }
    // Saves the defaults changed in either branch.
    defaults.synchronize();
}

void HomeViewController::updateUserInfo() {
    reqCommonDataFromServer();
    const int days = BirthdayViewController::daysToBirthday();
    QLabel* title = m_ui->labelBottomTitle;
    QLabel* text = m_ui->labelBottomText;
    QLabel* counter = m_ui->labelBottomCounter;
    // A negative day count hides the text and the counter, and centres the title on its own. One
    // day or more shows the countdown; zero shows the congratulation with an empty counter.
    if (days < 0) {
        text->hide();
        counter->hide();
        setY(title, bottomTitleYAlone);
        return;
    }
    text->show();
    counter->show();
    setY(title, bottomTitleYAboveText);
    if (days >= 1) {
        text->setGeometry(countdownTextFrame);
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        text->setText(tr("Antall dager til bursdagsgave:"));
        counter->setText(QString::number(days));
    } else {
        text->setGeometry(congratulationTextFrame);
        text->setAlignment(Qt::AlignCenter);
        text->setText(tr("Gratulerer! Bursdagskupong kommer!"));
        counter->setText(QString());
    }
}

void HomeViewController::reloadRatingView() {
    // The teaser's texts, height and button picture all follow the last rating state kept in the
    // database.
    const RatingTeaser teaser = RatingTeaser::forState(Database::shared().lastRatingState());
    m_ui->ratingTitleLabel->setText(teaser.title);
    m_ui->ratingTextLabel->setAttributedText(teaser.text);
    setHeight(m_ui->ratingTextLabel, teaser.textHeight);
    m_ui->ratingButton->setText(teaser.buttonTitle);
    // The button picture is stretched as a border image with 8-point edges; its name is also
    // stored as a property on the button.
    m_ui->ratingButton->setStyleSheet(
        QStringLiteral("QPushButton { border-image: url(:/pictures/%1) 8 8 8 8 stretch; color: white; }")
            .arg(teaser.buttonImage));
    m_ui->ratingButton->setProperty("backgroundImage", teaser.buttonImage);
}

void HomeViewController::openCoupons(const CouponMenuEntry& entry, ButtonWithBadge* button) {
    // A new coupon screen is made for each opening and set up before it is presented. Its badge is
    // then set to zero and the new flags for all of its types are cleared.
    auto* coupons = new CouponsViewController;
    coupons->setCaption(entry.caption);
    coupons->setEmpty(entry.empty);
    coupons->setVisibleShareButton(entry.shareButton);
    coupons->setVisibleUpdateButton(entry.updateButton);
    coupons->setType(entry.type);
    presentViewController(coupons, true);
    button->setBadgeCount(0);
    Database::shared().clearNewBadges(entry.typeIds);
}

void HomeViewController::loyaltyCardsButtonAction() {
    // Loyalty cards show the update button but no share button.
    openCoupons({tr("Lojalitetskort"), tr("Du har ingen lojalitetskort akkurat nå"), false, true,
                 CouponTypeLoyaltyCard, loyaltyCardTypes},
                m_ui->loyaltyCardsButton);
}

void HomeViewController::promotionButtonAction() {
    // Promotions show the share button and no update button.
    openCoupons({tr("Tilbud"), tr("Du har ingen tilbud akkurat nå"), true, false, CouponTypePromotion,
                 promotionTypes},
                m_ui->promotionButton);
}

void HomeViewController::myCouponsButtonAction() {
    openCoupons({tr("Verdikuponger"), tr("Du har ingen verdikuponger akkurat nå"), true, false,
                 CouponTypeValueCoupon, valueCouponTypes},
                m_ui->myCouponsButton);
}

void HomeViewController::competitionButtonAction() {
    openCoupons({tr("Først til Korvo Store"),
                 tr("Det er ingen Først til Korvo Store aktiviteter nå. Følg med!"), false, true,
                 CouponTypeOfferWithCountLeft, campaignTypes},
                m_ui->competitionButton);
}

void HomeViewController::newsButtonAction() {
    // News is shown inside its own navigation controller with the bar hidden. Opening it resets
    // the unseen count to zero but keeps the saved ids, so the same items are not counted again.
    auto* news = new NewsViewController;
    news->setEmpty(tr("Det er ingen nyheter nå"));
    auto* navigation = new CustomNavigationController(news);
    navigation->setNavigationBarHidden(true);
    presentViewController(navigation, true);
    m_ui->newsButton->setBadgeCount(0);
    UserDefaults::standardUserDefaults().setInteger(0, kNewNewsInCacheKey);
    UserDefaults::standardUserDefaults().synchronize();
}

void HomeViewController::storeFinderButtonAction() {
    presentViewController(new FindViewController, true);
}

void HomeViewController::ratingButtonClick() {
    presentViewController(
        CoffeeRatingTabBarController::forOpener(CoffeeRatingTabBarController::Opener::HomeScreen,
                                                Database::shared().lastRatingState()),
        true);
}

void HomeViewController::bottomBarAction() {
    presentViewController(new BirthdayViewController, true);
}

void HomeViewController::showInfo() {
    presentViewController(new InfoViewController, true);
}

void HomeViewController::showTips() {
    // The sheet has a single extra button, which is at index 0; the other title is the cancel
    // button.
    auto* sheet = new ActionSheet(QString(), this, cancelButtonTitle(), QString(), {tr("Tips en venn")});
    sheet->setStyle(ActionSheet::Style::BlackTranslucent);
    sheet->showInView(view());
}

void HomeViewController::actionSheetClickedButtonAtIndex(ActionSheet*, int buttonIndex) {
    // Only the first button acts, and only when mail can be sent; otherwise the choice does
    // nothing.
    if (buttonIndex != 0 || !MailComposeViewController::canSendMail())
        return;
    const QString link = Configuration::current().tellAFriendLink.toString();
    auto* composer = new MailComposeViewController;
    composer->setSubject(tr("Sjekk ut Korvo Store på iPhone, iPod Touch og Android!"));
    // The link fills both %1 places, as the anchor target and as its text; the true flag marks the
    // body as HTML.
    composer->setMessageBody(tr("Hei! <br><br>Jeg anbefaler denne applikasjonen fra Korvo Store. "
                                "Lojalitetskort, gode tilbud, nyheter samt butikkfinner er bare noen av "
                                "godbitene!<br><br>Last ned her: <a href=\"%1\">%1</a>")
                                 .arg(link),
                             true);
    composer->setMailComposeDelegate(this);
    presentViewController(composer, true);
}

void HomeViewController::mailComposeControllerDidFinishWithResult(MailComposeViewController*,
                                                                  MailComposeResult) {
    // The composer is dismissed whatever the result, whether sent, saved, cancelled or failed.
    dismissViewControllerAnimated(true);
}
