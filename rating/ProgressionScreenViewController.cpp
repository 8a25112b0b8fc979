/*
 * Shows one store's rating and a graph of its weekly averages, first from the database and then
 * from the service. viewDidLoad fills the graph and the store's texts from what is stored, starts
 * the indicator and requests the store's stats. The stats notification stops the indicator and
 * reloads both from the database, and a failure of that request shows a retry alert. The store set
 * when the view loads is the one requested; a later setStoreItem refreshes only the texts and the
 * rating, not the graph. The outlet getters return null while the view is not loaded.
 */
#include "rating/ProgressionScreenViewController.h"

#include "platform/core/Configuration.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/StringTable.h"
#include "platform/widgets/ActivityIndicator.h"
#include "platform/widgets/ImageView.h"
#include "rating/ProgressionGraphView.h"
#include "rating/RatingPresentation.h"
#include "screens/RequestFailureAlert.h"
#include "service/RedireNotifications.h"
#include "service/RedireServer.h"
#include "service/RequestType.h"
#include "storage/Database.h"
#include "ui_ProgressionScreenViewController.h"

ProgressionScreenViewController::ProgressionScreenViewController(QObject* parent)
    : BaseViewController(parent)
    , m_ui(std::make_unique<Ui::ProgressionScreenViewController>()) {}

ProgressionScreenViewController::~ProgressionScreenViewController() {
    // Without this, a notification could call into a destroyed object.
    NotificationCenter::defaultCenter().removeObserver(this);
}

QWidget* ProgressionScreenViewController::loadView() {
    auto* view = new QWidget;
    m_ui->setupUi(view);
    // Sizes the top view to the configured screen size.
    view->resize(Configuration::current().screenSize());
    // The cup views are gathered once here and cleared in viewDidUnload together with the widgets
    // they point into.
    m_ratingImages = RatingPresentation::cupViewsIn(view);
    setTopBarImage(m_ui->topBarImage);
    return view;
}

void ProgressionScreenViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    connect(m_ui->topBarCloseButton, &QAbstractButton::clicked, this,
            &ProgressionScreenViewController::dismissView);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, RedireStoreStatsNotification, [this](const Notification& notification) {
        handleStoreStatsNotification(notification);
    });
    center.addObserver(this, RedireRequestFailedNotification,
                       [this](const Notification& notification) { requestFailed(notification); });
    loadGraphFromDB();
    displayStoreInformation();
    // The weeks already stored show at once; the indicator turns until the fresh ones arrive.
    m_ui->activityIndicator->startAnimating();
    // The request asks for the store held at load time; the answer arrives as the store-stats
    // notification.
    RedireServer::sharedServer().requestStoreStats(m_storeItem.storeID);
}

void ProgressionScreenViewController::viewDidUnload() {
    NotificationCenter::defaultCenter().removeObserver(this);
    m_ratingImages.clear();
    BaseViewController::viewDidUnload();
}

void ProgressionScreenViewController::setStoreItem(const Store& store) {
    m_storeItem = store;
    displayStoreInformation();
}

void ProgressionScreenViewController::handleStoreStatsNotification(const Notification&) {
    // An answer that comes after unload is ignored; the next load reads the database anyway.
    if (!isViewLoaded())
        return;
    m_ui->activityIndicator->stopAnimating();
    loadGraphFromDB();
    displayStoreInformation();
}

void ProgressionScreenViewController::requestFailed(const Notification& notification) {
    // Failures of other requests are ignored.
    if (!isViewLoaded() ||
        notification.userInfo.value(RequestFailedTypeKey).toInt() != RequestTypeGetStoreStatus)
        return;
    m_ui->activityIndicator->stopAnimating();
    // The graph note tells of the failure while the weeks already stored stay drawn.
    m_ui->graphNoteLabel->setText(localizedString(QStringLiteral("progression.failure.text")));
    // The retry starts the indicator again and asks once more for the same store.
    RequestFailureAlert::show(localizedString(QStringLiteral("progression.failure.text")), this, [this] {
        m_ui->activityIndicator->startAnimating();
        RedireServer::sharedServer().requestStoreStats(m_storeItem.storeID);
    });
}

void ProgressionScreenViewController::loadGraphFromDB() {
    if (!isViewLoaded())
        return;
    QList<double> ratings;
    QList<int> weeks;
    // Takes stored weeks in the database's order, which the graph reads as newest first.
    for (const StoreStats& week : Database::shared().storeStats(m_storeItem.storeID, false)) {
        // Stops at eight weeks, the most the graph draws.
        if (ratings.size() == ProgressionGraphView::maximumWeeks)
            break;
        ratings.append(week.avgRating);
        weeks.append(week.weekNumber);
    }
    // Both setters rebuild the graph's accessible description; neither of them redraws the graph.
    m_ui->graphView->setRatingsList(ratings);
    m_ui->graphView->setWeekNumbers(weeks);
}

void ProgressionScreenViewController::displayStoreInformation() {
    if (!isViewLoaded())
        return;
    m_ui->topBarTitleLabel->setText(m_storeItem.title);
    m_ui->storeTitleLabel->setText(m_storeItem.title);
    RatingPresentation::showStoreRating(m_storeItem, m_ui->reviewCountLabel, m_ui->ratingLabel,
                                        m_ratingImages);
    // Redraws the graph, because setting its lists alone does not.
    m_ui->graphView->update();
}

void ProgressionScreenViewController::dismissView() {
    dismissViewControllerAnimated(true);
}

QLabel* ProgressionScreenViewController::topBarTitleLabel() const {
    // Each getter returns null while the view is not loaded, because m_ui's pointers are valid
    // only then.
    return isViewLoaded() ? m_ui->topBarTitleLabel : nullptr;
}

QLabel* ProgressionScreenViewController::storeTitleLabel() const {
    return isViewLoaded() ? m_ui->storeTitleLabel : nullptr;
}

QLabel* ProgressionScreenViewController::reviewCountLabel() const {
    return isViewLoaded() ? m_ui->reviewCountLabel : nullptr;
}

QLabel* ProgressionScreenViewController::ratingLabel() const {
    return isViewLoaded() ? m_ui->ratingLabel : nullptr;
}

ProgressionGraphView* ProgressionScreenViewController::graphView() const {
    return isViewLoaded() ? m_ui->graphView : nullptr;
}

QLabel* ProgressionScreenViewController::progressionTitleLabel() const {
    return isViewLoaded() ? m_ui->progressionTitleLabel : nullptr;
}

ActivityIndicator* ProgressionScreenViewController::activityIndicator() const {
    return isViewLoaded() ? m_ui->activityIndicator : nullptr;
}

QAbstractButton* ProgressionScreenViewController::topBarCloseButton() const {
    return isViewLoaded() ? m_ui->topBarCloseButton : nullptr;
}
