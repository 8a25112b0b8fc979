/*
 * Shows one kind of coupon as a cover-flow carousel of reused cards, with a page indicator, an
 * update button, and a share button or a coffee rating button in the same place. The kind, m_type,
 * picks the server list, the request and the notification through kindOf. viewDidLoad lays out and
 * connects; viewDidAppear shows the stored list and asks the server for a fresh one. Server
 * notifications then drive couponsUpdated, receiveCouponForFriend and requestFailed. Sharing asks
 * the server for a text and offers it through an in-app message, or through a picked contact and a
 * message link with the text on the clipboard.
 */
#include "screens/CouponsViewController.h"

#include "platform/compose/HandOver.h"
#include "platform/core/Configuration.h"
#include "platform/core/DebugLog.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/StringTable.h"
#include "platform/widgets/ActivityIndicator.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ApplicationDelegate.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/SetSizes.h"
#include "rating/CoffeeRatingTabBarController.h"
#include "screens/CouponView.h"
#include "screens/RequestFailureAlert.h"
#include "service/CouponType.h"
#include "service/RedireNotifications.h"
#include "service/RedireServer.h"
#include "service/RequestType.h"
#include "storage/Database.h"
#include "ui_CouponsViewController.h"

#include <QClipboard>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QPropertyAnimation>

namespace {

// After each list request, the update button stays disabled at least this long; allowUpdate runs
// when the guard ends.
constexpr int updateGuardMs = 1500;
constexpr int rateButtonFadeMs = 300;
// The progress wheel of the top bar moves right of the update button when that is offered.
constexpr int spinnerXBesideUpdateButton = 65;
constexpr int spinnerXAlone = 15;
constexpr int cardSlotWidth = 240;           // a card and the gap to its neighbour in the carousel
constexpr QSize cardContainerSize(230, 355); // a card with its bottom view overlapping its lower edge
// Every %@ in this text is replaced by the coupon text the server sends for a friend, in
// displaySMSComposerSheet.
QString composerText() {
    return CouponsViewController::tr(
        "Hei! Ønsker å sende deg denne kupongen fra Korvo Store. Ta den med til nærmeste Korvo Store eller "
        "Brennor/Korvo Store butikk og benytt tilbudet! %@ Sendt fra Korvo Store-appen");
}
// The same text with blank lines around the coupon text, used on the message link path, where it
// is pasted from the clipboard.
QString pastedText() {
    return CouponsViewController::tr(
        "Hei! Ønsker å sende deg denne kupongen fra Korvo Store. Ta den med til nærmeste Korvo Store eller "
        "Brennor/Korvo Store butikk og benytt tilbudet!\n\n %@ \n\nSendt fra Korvo Store-appen");
}

// What one coupon kind shows, asks for and listens to.
struct CouponKind {
    // A member accessor on the shared server; coupons() reads an empty optional as no coupons.
    const std::optional<RedireCouponList>& (RedireServer::*list)() const;
    int requestType;
    QString notification;
};

// Both promotion kinds share one list, as do both offer kinds. Any other type gives nothing, and
// then no list is shown, no request is sent and no notification is observed.
std::optional<CouponKind> kindOf(int type) {
    switch (type) {
    case CouponTypePromotion:
    case CouponTypeOtherPromotion:
        return CouponKind{&RedireServer::arrayPromotions, RequestTypeGetPromotions,
                          RedirePromotionsNotification};
    case CouponTypeLoyaltyCard:
        return CouponKind{&RedireServer::arrayLoyaltyCards, RequestTypeGetLoyaltyCards,
                          RedireLoyaltyCardsNotification};
    case CouponTypeValueCoupon:
        return CouponKind{&RedireServer::arrayRewards, RequestTypeGetRewards, RedireRewardsNotification};
    case CouponTypeOfferWithCountLeft:
    case CouponTypeOfferWithCountdown:
        return CouponKind{&RedireServer::arrayOffers, RequestTypeGetOffers, RedireOffersNotification};
    default:
        return std::nullopt;
    }
}

// Only these kinds show or clear the delegate's offline warning; the other kinds leave it as it
// is.
bool showsOfflineBanner(int type) {
    return type == CouponTypeLoyaltyCard || type == CouponTypeValueCoupon ||
           type == CouponTypeOfferWithCountLeft;
}

bool isCoffee(const QSharedPointer<RedireCoupon>& coupon) {
    return coupon && coupon->universeString() == CoffeeUniverse;
}

// The card is looked for only among the container's direct children. A null container or one
// without a card gives null, and the caller builds a new one.
CouponView* cardIn(QWidget* container) {
    return container ? container->findChild<CouponView*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

CouponsViewController::CouponsViewController(QObject* parent)
    : BaseViewController(parent)
    , m_ui(std::make_unique<Ui::CouponsViewController>()) {
    // One guard per request: it fires once, and starting it again restarts the full 1500 ms.
    m_updateTimer.setSingleShot(true);
    m_updateTimer.setInterval(updateGuardMs);
    connect(&m_updateTimer, &QTimer::timeout, this, &CouponsViewController::allowUpdate);
}

CouponsViewController::~CouponsViewController() {
    NotificationCenter::defaultCenter().removeObserver(this);
    if (isViewLoaded()) {
        m_ui->carousel->setDataSource(nullptr);
        m_ui->carousel->setDelegate(nullptr);
    }
}

QWidget* CouponsViewController::loadView() {
    auto* view = new QWidget;
    m_ui->setupUi(view);
    view->resize(Configuration::current().screenSize());
    setTopBarImage(m_ui->topBarImage);
    return view;
}

void CouponsViewController::viewDidLoad() {
    Carousel* carousel = m_ui->carousel;
    carousel->setType(Carousel::Type::CoverFlow);
    carousel->setDecelerationRate(2.5);
    carousel->setBounceDistance(0.25);
    carousel->setStopAtItemBoundary(true);
    carousel->setScrollToItemBoundary(true);
    // Makes the first viewDidAppear show the list and request a fresh one.
    m_shouldRefresh = true;

    QPushButton* rate = m_ui->rateCoffeeButton;
    // The layout is fitted before the button is hidden and given its effect, so the rate button
    // takes the share button's final geometry.
    layoutForScreenHeight();
    m_rateButtonOpacity = new QGraphicsOpacityEffect(rate);
    rate->setGraphicsEffect(m_rateButtonOpacity);
    rate->hide();
    // Starts false so that the first setRateButtonVisible(true) is not skipped as no change.
    m_rateButtonWanted = false;

    observeNotifications();
    connect(m_ui->dismissButton, &QAbstractButton::clicked, this, &CouponsViewController::dismissView);
    connect(m_ui->buttonUpdate, &QAbstractButton::clicked, this, &CouponsViewController::update);
    connect(m_ui->buttonShare, &QAbstractButton::clicked, this, &CouponsViewController::shareCoupon);
    connect(rate, &QAbstractButton::clicked, this, &CouponsViewController::rateCoffeeButtonClick);
    connect(m_ui->pageControl, &PageControl::valueChanged, this, &CouponsViewController::pageChanged);
    carousel->setDelegate(this);
    carousel->setDataSource(this);
    // The base runs last, once the carousel is wired, and stretches the top bar picture loadView
    // handed over.
    BaseViewController::viewDidLoad();
}

// The layout is drawn for a 480-point screen. A taller screen gives its extra room to the carousel, whose
// cards stay centred in it, and the page indicator and the buttons keep to the bottom edge. The rate button
// takes the share button's place on every screen: lower, it would lie half off a 480-point screen, and
// higher, over the card.
void CouponsViewController::layoutForScreenHeight() {
    // For example, taking the 480-point layout on a 568-point screen gives 88. The carousel grows
    // by 88, the page control and share button drop by 88, and the centred labels and wheel drop
    // by 44.
    const int extra = height(view()) - Device::shortScreenHeight;
    setHeight(m_ui->carousel, height(m_ui->carousel) + extra);
    for (QWidget* bottom : std::initializer_list<QWidget*>{m_ui->pageControl, m_ui->buttonShare})
        setY(bottom, y(bottom) + extra);
    for (QWidget* centred :
         std::initializer_list<QWidget*>{m_ui->labelEmpty, m_ui->labelStatus, m_ui->loadingIndicator})
        setY(centred, y(centred) + extra / 2);
    m_ui->rateCoffeeButton->setGeometry(m_ui->buttonShare->geometry());
}

void CouponsViewController::viewDidUnload() {
    // The observers' callbacks reach view widgets, so they go with the view; the next viewDidLoad
    // adds them again.
    NotificationCenter::defaultCenter().removeObserver(this);
    BaseViewController::viewDidUnload();
}

void CouponsViewController::observeNotifications() {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Each callback captures this; viewDidUnload and the destructor remove them all with
    // removeObserver(this).
    center.addObserver(this, RedireCouponForFriendNotification,
                       [this](const Notification& n) { receiveCouponForFriend(n.object.toString()); });
    // m_type must be set before the view loads, since the kind's notification is chosen only here.
    if (const std::optional<CouponKind> kind = kindOf(m_type))
        center.addObserver(this, kind->notification, [this](const Notification&) { couponsUpdated(); });
    center.addObserver(this, RedireRequestFailedNotification,
                       [this](const Notification& n) { requestFailed(n); });
}

void CouponsViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Asking for the view loads it, so every widget used below exists.
    view(); // presentation may announce the appearance before it asks for the view
    m_ui->buttonShare->setHidden(!m_visibleShareButton);
    m_ui->buttonUpdate->setHidden(!m_visibleUpdateButton);
    m_ui->labelTitle->setText(m_caption);
    m_ui->labelEmpty->setText(m_empty);
    setX(m_ui->activityIndicator, m_visibleUpdateButton ? spinnerXBesideUpdateButton : spinnerXAlone);
}

void CouponsViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // The arrow keys turn the cards as soon as the screen is there.
    m_ui->carousel->setFocus(Qt::OtherFocusReason);
    // Only the first appearance after a load reloads and requests; reloadCoupons clears the flag,
    // so returning from a presented screen does not ask again.
    if (!m_shouldRefresh)
        return;
    // The stored list shows at once, then a fresh one is requested.
    reloadCoupons();
    updateCoupons();
}

RedireCouponList CouponsViewController::coupons() const {
    const std::optional<CouponKind> kind = kindOf(m_type);
    if (!kind)
        return {};
    // Calls the kind's accessor on the shared server. An unknown kind or a list not yet there
    // gives an empty list.
    return (RedireServer::sharedServer().*(kind->list))().value_or(RedireCouponList());
}

QSharedPointer<RedireCoupon> CouponsViewController::currentCoupon() const {
    // value gives a null pointer for any index outside the list, so callers check the result.
    return coupons().value(m_ui->carousel->currentItemIndex());
}

void CouponsViewController::reloadCoupons() {
    m_ui->activityIndicator->show();
    m_ui->activityIndicator->startAnimating();
    m_shouldRefresh = false;
    QPushButton* share = m_ui->buttonShare;
    QPushButton* update = m_ui->buttonUpdate;
    share->setHidden(!m_visibleShareButton);
    update->setHidden(!m_visibleUpdateButton);
    const RedireCouponList list = coupons();

    ApplicationDelegate* delegate = Application::shared().delegate();
    if (Application::shared().isOnline()) {
        if (showsOfflineBanner(m_type))
            delegate->removeOfflineWarning();
        // Sharing needs the button to be offered, telephone links to be openable and at least one
        // coupon in the list.
        m_shareAllowed = m_visibleShareButton &&
                         Application::shared().canOpenUrl(QUrl(QStringLiteral("tel:0123456789"))) &&
                         !list.isEmpty();
        // Without sharing, the button is hidden rather than dimmed.
        if (m_shareAllowed)
            share->setEnabled(true);
        else
            share->hide();
        // Not while the guard after a request runs: the button comes back no sooner than it ends.
        if (m_visibleUpdateButton && !m_updateTimer.isActive())
            update->setEnabled(true);
    } else {
        // Offline, the warning appears in this view, and the offered buttons stay visible but
        // disabled. m_shareAllowed stays true for an offered share button, so a change of card
        // keeps showing it.
        if (showsOfflineBanner(m_type) && delegate)
            delegate->showOfflineWarningInView(view());
        m_shareAllowed = m_visibleShareButton;
        if (m_visibleShareButton)
            share->setEnabled(false);
        if (m_visibleUpdateButton)
            update->setEnabled(false);
    }

    // The empty message appears only after the server has answered; before that, showListState
    // speaks.
    m_ui->labelEmpty->setVisible(m_updated && list.isEmpty());
    showListState();
    m_ui->carousel->reloadData();
    m_ui->pageControl->setNumberOfPages(int(list.size()));
    // The page indicator follows the carousel's index as it stands after the reload.
    m_ui->pageControl->setCurrentPage(m_ui->carousel->currentItemIndex());
    m_ui->activityIndicator->stopAnimating();
    m_ui->activityIndicator->hide();
    // With no current coupon, the rate button keeps its last state.
    if (const QSharedPointer<RedireCoupon> current = currentCoupon())
        setRateButtonVisible(isCoffee(current));
    // Runs last, so the rate button and coupon 1 override the share button's visibility set above.
    hideShareButtonWhereItDoesNotBelong();
}

// The rate button takes the share button's place, and the coupon with identifier 1 is never given away.
void CouponsViewController::hideShareButtonWhereItDoesNotBelong() {
    const QSharedPointer<RedireCoupon> current = currentCoupon();
    if (m_rateButtonWanted || (current && current->ID().toInt() == 1))
        m_ui->buttonShare->hide();
}

void CouponsViewController::updateCoupons() {
    const std::optional<CouponKind> kind = kindOf(m_type);
    if (!kind)
        return;
    // Disabled now; couponsUpdated or allowUpdate enables it again, no sooner than the guard
    // allows.
    m_ui->buttonUpdate->setEnabled(false);
    m_updated = false;
    // Marks the list request as out, so requestFailed takes a failure of this request type as its
    // own, and showListState shows loading.
    m_listRequestOut = true;
    m_listFailed = false;
    RedireServer::sharedServer().requestDataOfType(kind->requestType);
    m_ui->activityIndicator->show();
    m_ui->activityIndicator->startAnimating();
    // The guard starts with the request, so a quick answer still leaves the button disabled for
    // the full interval.
    m_updateTimer.start();
    showListState();
}

// An empty screen says in its own content area that a list is on its way, or that it did not come.
void CouponsViewController::showListState() {
    const bool empty = coupons().isEmpty();
    // Loading shows only when there is nothing listed; with coupons already shown, the carousel
    // stays as it is.
    const bool loading = empty && m_listRequestOut;
    if (loading)
        m_ui->loadingIndicator->startAnimating();
    else
        m_ui->loadingIndicator->stopAnimating();
    m_ui->labelStatus->setText(loading ? localizedString(QStringLiteral("coupons.list.loading"))
                                       : localizedString(QStringLiteral("coupons.list.failure.text")));
    // Shown for an empty list while a request is out (loading text) or after one failed (failure
    // text). An empty answer clears both flags, so labelEmpty speaks instead.
    m_ui->labelStatus->setVisible(empty && (m_listRequestOut || m_listFailed));
}

void CouponsViewController::requestFailed(const Notification& failure) {
    // A failure of any other request, or of one not out, is ignored. For example, a list failure
    // after the list already arrived does nothing.
    const int requestType = failedRequestType(failure);
    const std::optional<CouponKind> kind = kindOf(m_type);
    if (kind && requestType == kind->requestType && m_listRequestOut)
        listRequestFailed(failureAdvice(failure));
    else if (requestType == RequestTypeGetCouponForFriend && m_giftRequestOut)
        giftRequestFailed(failureAdvice(failure));
}

void CouponsViewController::listRequestFailed(const QString& advice) {
    m_listRequestOut = false;
    m_listFailed = true;
    m_ui->activityIndicator->stopAnimating();
    m_ui->activityIndicator->hide();
    showListState();
    // If the guard is still running, its timeout calls allowUpdate later.
    if (!m_updateTimer.isActive())
        allowUpdate();
    // The alert's retry asks for the list again through updateCoupons.
    RequestFailureAlert::show(localizedString(QStringLiteral("coupons.list.failure.alertText")) + u' ' +
                                  advice,
                              this, [this] { updateCoupons(); });
}

void CouponsViewController::giftRequestFailed(const QString& advice) {
    m_giftRequestOut = false;
    m_ui->activityIndicator->stopAnimating();
    m_ui->activityIndicator->hide();
    // Enabled again so the person can try sharing once more, from the alert's retry or the button.
    m_ui->buttonShare->setEnabled(true);
    RequestFailureAlert::show(localizedString(QStringLiteral("coupons.share.failure.alertText")) + u' ' +
                                  advice,
                              this, [this] { shareCoupon(); });
}

void CouponsViewController::couponsUpdated() {
    m_updated = true;
    m_listRequestOut = false;
    m_listFailed = false;
    // Rebuilds the carousel, buttons, page indicator and status from the new list.
    reloadCoupons();
    m_ui->activityIndicator->stopAnimating();
    m_ui->activityIndicator->hide();
    // While the guard runs, allowUpdate enables the button when it ends.
    if (!m_updateTimer.isActive())
        m_ui->buttonUpdate->setEnabled(true);
}

void CouponsViewController::allowUpdate() {
    // Enables update once any list has arrived, or after a failure as described below; a request
    // still out with neither leaves it disabled.
    m_updateTimer.stop();
    // After a failure the button is the way to try again, as long as there is a connection to try on.
    m_ui->buttonUpdate->setEnabled(m_updated || (m_listFailed && Application::shared().isOnline()));
}

void CouponsViewController::setRateButtonVisible(bool visible) {
    // No change means no fade, so moving between two coffee coupons leaves the button alone.
    if (m_rateButtonWanted == visible)
        return;
    m_rateButtonWanted = visible;
    QPushButton* rate = m_ui->rateCoffeeButton;
    if (visible) {
        // Appears from transparent. The share button is hidden at once, before the fade starts.
        m_rateButtonOpacity->setOpacity(0);
        rate->show();
        m_ui->buttonShare->hide();
    }
    // A fade still running is ended by deleting it; the new one sets no start value, so it starts
    // from the current opacity.
    delete m_rateButtonFade;
    // In the window, where whoever waits for the screen to settle sees it running.
    m_rateButtonFade = new QPropertyAnimation(m_rateButtonOpacity, "opacity", rate);
    m_rateButtonFade->setDuration(rateButtonFadeMs);
    m_rateButtonFade->setEndValue(visible ? 1.0 : 0.0);
    connect(m_rateButtonFade, &QPropertyAnimation::finished, this, [this, rate] {
        // Reads the wish when the fade ends, so a button wanted again in the meantime stays shown.
        if (!m_rateButtonWanted)
            rate->hide();
    });
    m_rateButtonFade->start(QAbstractAnimation::DeleteWhenStopped);
}

ActivityIndicator* CouponsViewController::activityIndicator() const {
    return m_ui->activityIndicator;
}

QPushButton* CouponsViewController::rateCoffeeButton() const {
    return m_ui->rateCoffeeButton;
}

qreal CouponsViewController::rateCoffeeButtonAlpha() const {
    // Gives 1 before viewDidLoad has made the effect.
    return m_rateButtonOpacity ? m_rateButtonOpacity->opacity() : 1;
}

// Actions

void CouponsViewController::dismissView() {
    dismissViewControllerAnimated(true);
}

void CouponsViewController::update() {
    updateCoupons();
}

void CouponsViewController::shareCoupon() {
    const QSharedPointer<RedireCoupon> current = currentCoupon();
    // A missing coupon and an empty identifier both end up here as an empty id.
    const QString id = current ? current->ID() : QString();
    // Without a coupon to give away there is no answer to wait for: the button must not stay disabled.
    if (id.isEmpty()) {
        DebugLog::write(
            QStringLiteral("ERROR::%1::curentCoupomId == nil").arg(QStringLiteral("shareCoupon")));
        return;
    }
    m_ui->activityIndicator->show();
    m_ui->activityIndicator->startAnimating();
    m_ui->buttonShare->setEnabled(false);
    // Marks the gift request, so only a failure of this request brings the share alert.
    m_giftRequestOut = true;
    // The answer arrives as RedireCouponForFriendNotification and is handled in
    // receiveCouponForFriend.
    RedireServer::sharedServer().getCouponForFriend(id);
}

void CouponsViewController::receiveCouponForFriend(const QString& text) {
    m_couponForFriend = text;
    m_giftRequestOut = false;
    m_ui->activityIndicator->stopAnimating();
    m_ui->activityIndicator->hide();
    m_ui->buttonShare->setEnabled(true);
    // Value coupons are given away and other kinds are shared, so the one choice is worded to
    // match.
    const QString choice =
        m_type == CouponTypeValueCoupon ? tr("Gi bort kupongen på SMS") : tr("Del kupongen på SMS");
    // The only choice is index 0, handled in actionSheetClickedButtonAtIndex; cancel has another
    // index and does nothing.
    auto* sheet = new ActionSheet(QString(), this, cancelButtonTitle(), QString(), {choice});
    sheet->setStyle(ActionSheet::Style::BlackTranslucent);
    sheet->showInView(view());
}

void CouponsViewController::actionSheetClickedButtonAtIndex(ActionSheet*, int buttonIndex) {
    if (buttonIndex == 0)
        shareViaSMS();
}

void CouponsViewController::shareViaSMS() {
    // The in-app composer is used when text messages can be sent; otherwise, a contact picker
    // leads to a message link.
    if (supportsInAppSms()) {
        displaySMSComposerSheet();
        return;
    }
    auto* picker = new PeoplePickerNavigationController;
    picker->setPeoplePickerDelegate(this);
    presentViewController(picker, true);
}

bool CouponsViewController::supportsInAppSms() const {
    return MessageComposeViewController::canSendText();
}

void CouponsViewController::displaySMSComposerSheet() {
    auto* composer = new MessageComposeViewController;
    composer->setMessageComposeDelegate(this);
    composer->setRecipients({});
    // Every %@ in the text becomes the server's coupon text.
    composer->setBody(composerText().replace(QStringLiteral("%@"), m_couponForFriend));
    presentViewController(composer, true);
}

void CouponsViewController::messageComposeViewControllerDidFinishWithResult(
    MessageComposeViewController* controller, MessageComposeResult result) {
    if (result == MessageComposeResult::Failed)
        alertMessage(tr("SMS sendingen feilet"));
    controller->dismissViewControllerAnimated(true);
    // The list is requested again after every result, including failed and cancelled ones.
    updateCoupons();
}

void CouponsViewController::peoplePickerNavigationControllerDidCancel(
    PeoplePickerNavigationController* picker) {
    picker->dismissViewControllerAnimated(true);
}

bool CouponsViewController::peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(
    PeoplePickerNavigationController*, const Contact&) {
    // Continues into the person's details, so that a single phone number can be picked.
    return true;
}

bool CouponsViewController::peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(
    PeoplePickerNavigationController* picker, const Contact& person, ContactProperty property,
    int identifier) {
    // Only a phone property sends a message; picking anything else just closes the picker.
    if (property == ContactProperty::Phone) {
        // value gives an empty string for an identifier outside the list. Spaces are removed, so
        // "12 34" becomes "1234".
        const QString number = person.phoneNumbers.value(identifier).remove(QLatin1Char(' '));
        sendSmsWithMessage(pastedText().replace(QStringLiteral("%@"), m_couponForFriend), number);
    }
    picker->dismissViewControllerAnimated(true);
    updateCoupons();
    // False: the selection is handled here, and the picker is dismissed instead of going on.
    return false;
}

void CouponsViewController::sendSmsWithMessage(const QString& message, const QString& number) {
    // The message goes on the clipboard, since the link carries only the number.
    QGuiApplication::clipboard()->setText(message);
    // Encoded, so that whatever the number holds stays the number and cannot add to the link.
    handOver(QUrl::fromEncoded("sms:" + QUrl::toPercentEncoding(number, "+")), this,
             textMessageCopy({number}, message));
}

void CouponsViewController::alertMessage(const QString& message) {
    auto* alert = new AlertView(QString(), message, nullptr, okButtonTitle());
    alert->show();
}

void CouponsViewController::pageChanged() {
    // An animated scroll; carouselCurrentItemIndexUpdated then brings the page indicator and the
    // buttons along.
    m_ui->carousel->scrollToItemAtIndex(m_ui->pageControl->currentPage(), true);
}

void CouponsViewController::rateCoffeeButtonClick() {
    // Opens rating with the state stored from the last rating, noting that the coupon carousel
    // opened it.
    presentViewController(
        CoffeeRatingTabBarController::forOpener(CoffeeRatingTabBarController::Opener::CouponCarousel,
                                                Database::shared().lastRatingState()),
        true);
}

// Carousel

int CouponsViewController::numberOfItemsInCarousel(Carousel*) {
    return int(coupons().size());
}

int CouponsViewController::numberOfVisibleItemsInCarousel(Carousel*) {
    // The carousel is told to draw three cards at a time.
    return 3;
}

qreal CouponsViewController::carouselItemWidth(Carousel*) {
    return cardSlotWidth;
}

QWidget* CouponsViewController::carouselViewForItemAtIndex(Carousel* carousel, int index,
                                                           QWidget* reusingView) {
    // A reused container that holds a card keeps it, along with its bottom view; anything else is
    // replaced.
    QWidget* container = reusingView;
    CouponView* card = cardIn(container);
    if (!card) {
        // A new container holds the card and its bottom view side by side, the bottom overlapping
        // the card's last 5 points.
        container = new QWidget;
        container->resize(cardContainerSize);
        auto [loaded, bottom] = CouponView::loadFromLayout();
        card = loaded;
        // Each change to the card's appearance is passed on to the carousel for this container,
        // even while the card is hidden.
        connect(card, &CouponView::appearanceChanged, carousel,
                [carousel, container] { carousel->itemViewChanged(container); });
        card->setParent(container);
        card->setViewBottom(bottom);
        bottom->setParent(container);
        bottom->setGeometry(0, card->height() - 5, container->width(), bottom->height());
    }
    // Ends any turn still running and shows the front before the next coupon is set.
    card->prepareForReuse();
    // An index outside the list gives a null coupon, and the card shows none.
    card->setCoupon(coupons().value(index));
    return container;
}

bool CouponsViewController::carouselShouldSelectItemAtIndex(Carousel*, int) {
    return true;
}

void CouponsViewController::carouselDidSelectItemAtIndex(Carousel* carousel, int index) {
    // A tap on a side card does not flip it; only the current card turns.
    if (index != carousel->currentItemIndex())
        return;
    if (CouponView* card = cardIn(carousel->itemViewAtIndex(index)))
        card->flip();
}

void CouponsViewController::carouselCurrentItemIndexUpdated(Carousel* carousel) {
    const RedireCouponList list = coupons();
    const int index = carousel->currentItemIndex();
    // Guards against an index outside the list, for example while the carousel holds no cards.
    if (index < 0 || index >= list.size())
        return;
    const QSharedPointer<RedireCoupon> current = list[index];
    setRateButtonVisible(isCoffee(current));
    m_ui->pageControl->setCurrentPage(index);
    // The share button shows only when offered, with the rate button not wanted, sharing allowed,
    // and a coupon whose identifier is not 1.
    if (m_visibleShareButton && !m_rateButtonWanted)
        m_ui->buttonShare->setVisible(m_shareAllowed && current->ID().toInt() != 1);
}
