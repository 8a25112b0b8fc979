/*
 * Drives the give-points screen from the rating allowance stored in the database.
 * reloadRatingState derives the cups used, the open window and the screen type, then fills the
 * labels, level buttons and cups when the view is loaded. viewDidLoad registers for the service's
 * rate-product, rating-state and request-failed notifications and asks for a fresh state, whose
 * arrival reloads the screen. A level picked with the buttons is sent by givePointsButtonClick;
 * the answer opens a ConfirmationViewController with this object as its delegate, and its
 * dismissal switches to the unratable content and asks for the state again. Only one content view
 * is ever in the tree; the other is held in m_detachedContent.
 */
#include "rating/GivePointsViewController.h"

#include "platform/core/DebugLog.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/StringTable.h"
#include "platform/core/TextTemplate.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/TabBarController.h"
#include "rating/RatingPresentation.h"
#include "screens/RequestFailureAlert.h"
#include "service/RedireNotifications.h"
#include "service/RedireServer.h"
#include "service/RequestType.h"
#include "storage/Database.h"
#include "ui_GivePointsViewController.h"

#include <cmath>
#include <limits>

namespace {

// Cups a member has per window; the cups used are this minus the remaining ratings the service
// reports.
constexpr int cupsPerWindow = 5;
// Levels run from 1 to this; selectRating turns anything else into 0, meaning no level picked.
constexpr int highestLevel = 5;

QFont helveticaBold(int pixelSize) {
    QFont font(QStringLiteral("Helvetica"));
    font.setBold(true);
    font.setPixelSize(pixelSize);
    return font;
}

// The label's own font, as its style sheet made it, for a part that only changes colour.
QFont fontOf(QWidget* label) {
    // Without polishing, a label not yet shown would still report its default font.
    label->ensurePolished();
    return label->font();
}

// A widget without the dynamic "tag" property reads as 0, which counts as at or below every level
// and cup count.
int tagOf(const QObject* view) {
    return view->property("tag").toInt();
}

// The open window in seconds, from the service's two times. Both come from the network: the difference
// saturates instead of overflowing.
qint64 windowSeconds(const std::optional<RatingState>& state) {
    // No stored state counts as a closed window: 0 seconds makes the screen unratable.
    if (!state)
        return 0;
    qint64 difference = 0;
    // On overflow the sign of the true difference picks the limit. Example: epochTTL = epoch + 600
    // gives 600 seconds; an epochTTL far above epoch gives the largest qint64.
    if (__builtin_sub_overflow(state->epochTTL, state->epoch, &difference))
        return state->epochTTL > state->epoch ? std::numeric_limits<qint64>::max()
                                              : std::numeric_limits<qint64>::min();
    return difference;
}

// Whole minutes, rounded up, computed in single precision as the service's own clients do; held within
// the range of an int.
int minutesOf(qint64 seconds) {
    // Example: 61 seconds is about 1.02 minutes, rounded up to 2; 0 stays 0; -59 rounds up to -0,
    // which converts to 0.
    const float minutes = std::ceil(float(seconds) / 60.0f);
    // Clamping keeps the conversion to int defined even for a saturated window of about 1.5e17
    // minutes.
    constexpr double highest = std::numeric_limits<int>::max() / 2;
    return int(std::clamp(double(minutes), -highest, highest));
}

// Level 0 gives the key numbered 0, shown when no level is picked.
QString levelText(int level) {
    return localizedString(QStringLiteral("givePoints.rating.level%1").arg(level));
}

// An alert without a title and with only an OK button.
void showAlert(const QString& message) {
    (new AlertView(QString(), message, nullptr, okButtonTitle()))->show();
}

} // namespace

GivePointsViewController::GivePointsViewController(QObject* parent)
    : BaseViewController(parent)
    , m_ui(std::make_unique<Ui::GivePointsViewController>()) {}

GivePointsViewController::~GivePointsViewController() {
    // Only the out-of-tree content view is deleted here; the shown one belongs to the view. The
    // QPointer is null once the widget is gone, so the delete then does nothing.
    delete m_detachedContent;
}

QWidget* GivePointsViewController::loadView() {
    auto* view = new QWidget;
    // setupUi fills m_ui's pointers, which the other methods use only while the view is loaded.
    m_ui->setupUi(view);
    setTopBarImage(m_ui->topBarImage);
    return view;
}

QList<QAbstractButton*> GivePointsViewController::rateButtons() const {
    return {m_ui->rateButton1, m_ui->rateButton2, m_ui->rateButton3, m_ui->rateButton4, m_ui->rateButton5};
}

QList<ImageView*> GivePointsViewController::coffeeCupsImages() const {
    return {m_ui->coffeeCupImage1, m_ui->coffeeCupImage2, m_ui->coffeeCupImage3, m_ui->coffeeCupImage4,
            m_ui->coffeeCupImage5};
}

void GivePointsViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, RedireRateProductNotification,
                       [this](const Notification& notification) { rateProductHandler(notification); });
    center.addObserver(this, RedireRatingStateNotification,
                       [this](const Notification& notification) { updateRatingState(notification); });
    center.addObserver(this, RedireRequestFailedNotification,
                       [this](const Notification& notification) { requestFailed(notification); });

    // Each click passes its own button so rateButtonClick can read that button's tag.
    for (QAbstractButton* button : rateButtons())
        connect(button, &QAbstractButton::clicked, this, [this, button] { rateButtonClick(button); });
    connect(m_ui->giveRateButton, &QAbstractButton::clicked, this,
            [this] { givePointsButtonClick(m_ui->giveRateButton); });
    connect(m_ui->topBarCloseButton, &QAbstractButton::clicked, this,
            &GivePointsViewController::closeButtonClick);

    // Starts with no level picked and shows the stored state at once; the request's answer arrives
    // as the rating-state notification and reloads it.
    m_currentRating = 0;
    reloadRatingState();
    RedireServer::sharedServer().requestRatingState();
}

void GivePointsViewController::viewDidUnload() {
    // Notifications stop first so that no handler reaches the outlets after they are dropped.
    NotificationCenter::defaultCenter().removeObserver(this);
    forgetOutlets();
    BaseViewController::viewDidUnload();
}

void GivePointsViewController::forgetOutlets() {
    // The left-out content view has no parent, so the view's own teardown does not delete it; the
    // fresh form leaves no pointers to destroyed widgets.
    delete m_detachedContent;
    m_ui = std::make_unique<Ui::GivePointsViewController>();
}

void GivePointsViewController::reloadRatingState() {
    const std::optional<RatingState> state = Database::shared().lastRatingState();
    // Example: remRatings 2 gives 3 cups used; without a state all 5 count as used.
    m_cupsCount = cupsPerWindow - (state ? state->remRatings : 0);
    const qint64 window = windowSeconds(state);
    // A window of zero or less, including the no-state case, makes the screen unratable.
    m_viewType = window <= 0 ? unratable : ratable;
    m_minutesRemain = minutesOf(window);
    // Without a view only the members change; viewDidLoad calls this again once the view exists.
    if (!isViewLoaded())
        return;

    // Re-enables the level buttons that givePointsButtonClick disabled while a rating was being
    // sent.
    for (QAbstractButton* button : rateButtons())
        button->setEnabled(true);
    showContent(m_viewType == unratable ? m_ui->contentUnratableView : m_ui->contentRatableView);

    m_ui->topBarTitleLabel->setText(localizedString(QStringLiteral("coffeeRating.tabBar.title.givePoints")));
    m_ui->unratableTitleLabel->setText(localizedString(QStringLiteral("givePoints.unratable.title")));
    AttributedString unratableText;
    unratableText.text = localizedString(QStringLiteral("givePoints.unratable.text"));
    unratableText.addAttributesToFirstMatch(QStringLiteral("2 timer"), QColor(), helveticaBold(14));
    m_ui->unratableTextLabel->setAttributedText(unratableText);

    AttributedString ratableText;
    // Example: 1 minute picks the singular key; 0 or 2 minutes pick the plural one.
    const QString ratableKey = m_minutesRemain == 1 ? QStringLiteral("givePoints.ratable.text.singular%@%d")
                                                    : QStringLiteral("givePoints.ratable.text.plural%@%d");
    const QString minutes = QString::number(m_minutesRemain);
    ratableText.text =
        fillPlaceholders(localizedString(ratableKey), {state ? state->shopName : QString(), minutes});
    // The spaces on either side make a free-standing number match rather than digits inside other
    // text.
    ratableText.addAttributesToFirstMatch(QLatin1Char(' ') + minutes + QLatin1Char(' '),
                                          RatingPresentation::emphasisColor, fontOf(m_ui->ratableTextLabel));
    m_ui->ratableTextLabel->setAttributedText(ratableText);

    // Reapplies the picked level, so the send button is enabled only while a level is picked.
    selectRating(m_currentRating);
    m_ui->userStatusLabel->setText(localizedString(QStringLiteral("givePoints.userStatus")));
    reloadCoffeeCupsWithCount(m_cupsCount);
}

// Both content views leave the layout and lose their parent, and then only the chosen one is added
// back. Example: showing the ratable view leaves the unratable one recorded in m_detachedContent.
void GivePointsViewController::showContent(QWidget* content) {
    QWidget* other =
        content == m_ui->contentRatableView ? m_ui->contentUnratableView : m_ui->contentRatableView;
    QLayout* layout = m_ui->contentTopView->layout();
    for (QWidget* view : {m_ui->contentRatableView, m_ui->contentUnratableView}) {
        layout->removeWidget(view);
        view->setParent(nullptr);
    }
    layout->addWidget(content);
    // Removing the parent hid the widget, so it has to be shown again.
    content->show();
    // The view recorded before is one of these two, so overwriting the pointer loses neither.
    m_detachedContent = other;
}

void GivePointsViewController::updateRatingState(const Notification&) {
    reloadRatingState();
}

void GivePointsViewController::rateButtonClick(QAbstractButton* button) {
    selectRating(tagOf(button));
}

void GivePointsViewController::selectRating(int level) {
    // Example: tag 3 checks buttons 1 to 3 and enables sending; 0 or 6 clears the pick, leaves
    // only untagged buttons checked and disables sending.
    const bool valid = level >= 1 && level <= highestLevel;
    m_currentRating = valid ? level : 0;
    if (!isViewLoaded())
        return;
    m_ui->giveRateButton->setEnabled(valid);
    m_ui->rateValueLabel->setText(levelText(m_currentRating));
    for (QAbstractButton* button : rateButtons())
        button->setChecked(tagOf(button) <= m_currentRating);
}

void GivePointsViewController::reloadCoffeeCupsWithCount(int cupsUsed) {
    // Example: 3 cups used lights the cups tagged 1 to 3 and reports 2 left with the plural key; 4
    // used gives 1 left and the singular key.
    for (ImageView* cup : coffeeCupsImages())
        cup->setHighlighted(tagOf(cup) <= cupsUsed);
    const int left = cupsPerWindow - cupsUsed;
    AttributedString status;
    status.text =
        fillPlaceholders(localizedString(left == 1 ? QStringLiteral("givePoints.bottomStatus.singular%d")
                                                   : QStringLiteral("givePoints.bottomStatus.plural%d")),
                         {QString::number(left)});
    status.addAttributesToFirstMatch(QStringLiteral(" %1 ").arg(left), RatingPresentation::emphasisColor,
                                     helveticaBold(13));
    m_ui->coffeeCupsStatusLabel->setAttributedText(status);
}

void GivePointsViewController::givePointsButtonClick(QAbstractButton* sender) {
    // While offline nothing is disabled or sent; only the alert shows.
    if (!Application::shared().isOnline()) {
        showAlert(localizedString(QStringLiteral("givePoints.noConnection.alertText")));
        return;
    }
    // Sending and levels stay disabled until an answer: rateProductHandler opens the confirmation,
    // and requestFailed re-enables them.
    sender->setEnabled(false);
    for (QAbstractButton* button : rateButtons())
        button->setEnabled(false);
    const std::optional<RatingState> state = Database::shared().lastRatingState();
    // Returns with the buttons disabled and no indicator running; the next reloadRatingState
    // re-enables the level buttons.
    if (!state) {
        DebugLog::write(QStringLiteral("rateProduct - no ratingState"));
        return;
    }
    RedireServer::sharedServer().requestRateProductWithRatingId(state->ratingId, m_currentRating,
                                                                state->shopId);
    // The running indicator is what requestFailed checks to know that a rating is waiting.
    m_ui->activityIndicator->startAnimating();
}

void GivePointsViewController::rateProductHandler(const Notification& notification) {
    const QVariant bonus = notification.object.toMap().value(QStringLiteral("Bonus"));
    // Only a map holding a non-null "Bonus" counts as an answer; otherwise the indicator keeps
    // turning and the buttons stay disabled.
    if (!bonus.isValid() || bonus.isNull()) {
        DebugLog::write(QStringLiteral("rateProduct - error in responce"));
        return;
    }
    m_ui->activityIndicator->stopAnimating();
    const std::optional<RatingState> state = Database::shared().lastRatingState();

    auto* confirmation = new ConfirmationViewController;
    confirmation->setDelegate(this);
    // The confirmation takes the level and store now, before m_currentRating is cleared.
    confirmation->setRating(m_currentRating);
    confirmation->setStoreName(state ? state->shopName : QString());
    // With the level cleared, the next reload leaves sending disabled until a new pick.
    m_currentRating = 0;
    if (bonus.toBool()) {
        confirmation->setViewType(ConfirmationViewController::congratulations);
        // After a bonus, a registered member who is online also has all coupons requested.
        if (Application::shared().isOnline() && RedireServer::sharedServer().isUserRegistered())
            RedireServer::sharedServer().requestDataOfType(RequestTypeGetAllCoupons);
    } else {
        confirmation->setViewType(ConfirmationViewController::thankYou);
    }
    // Presents over the tab bar controller when there is one, otherwise over this screen.
    ViewController* container = tabBarController();
    (container ? container : this)->presentViewController(confirmation, true);
}

// A rating that never got its answer would leave the member waiting with every button disabled.
void GivePointsViewController::requestFailed(const Notification& notification) {
    // Only a failed rate-product request is handled, and only while the indicator runs; other
    // failures and a second report for the same send are ignored.
    if (notification.userInfo.value(RequestFailedTypeKey).toInt() != RequestTypeGetRateProduct ||
        !m_ui->activityIndicator->isAnimating())
        return;
    m_ui->activityIndicator->stopAnimating();
    for (QAbstractButton* button : rateButtons())
        button->setEnabled(true);
    // Sending is enabled again only if a level is still picked.
    m_ui->giveRateButton->setEnabled(m_currentRating != 0);
    // The retry repeats the send with the level still picked.
    RequestFailureAlert::show(localizedString(QStringLiteral("givePoints.sendFailed.alertText")) + u' ' +
                                  failureAdvice(notification),
                              this, [this] { givePointsButtonClick(m_ui->giveRateButton); });
}

void GivePointsViewController::confirmationViewDismissed(ConfirmationViewController*) {
    // The screen turns unratable at once; if the state request is sent and answered,
    // reloadRatingState decides again.
    m_viewType = unratable;
    if (isViewLoaded())
        showContent(m_ui->contentUnratableView);
    if (Application::shared().isOnline())
        RedireServer::sharedServer().requestRatingState();
}

void GivePointsViewController::closeButtonClick() {
    dismissViewControllerAnimated(true);
}
