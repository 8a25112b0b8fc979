/*
 * Builds the news column from the service's news list. Pictures found in the storage cache are
 * placed at once; the rest each get a NewsConnection, whose callbacks collect the bytes, cache the
 * picture and insert it at its list position. A notice fills the empty area while loading or after
 * a failure, or sits as a band above shown news. m_requestOut makes sure only a failure of this
 * screen's own request is reported.
 */
#include "screens/NewsViewController.h"

#include "platform/core/Configuration.h"
#include "platform/core/DebugLog.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/StringTable.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ContentNotice.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/SetSizes.h"
#include "screens/NewsConnection.h"
#include "screens/OnDemandScreens.h"
#include "service/RedireNotifications.h"
#include "service/RedireServer.h"
#include "service/RequestType.h"
#include "storage/StorageManager.h"
#include "ui_NewsViewController.h"

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

// Button tags are firstTag plus the list position, so subtracting firstTag recovers the index into
// the news list.
constexpr int firstTag = 100;
// Every picture starts at this top, and it stays there when nothing earlier in the list is placed
// yet.
constexpr int columnTop = 21;
constexpr int gap = 10;
constexpr int columnWidth = Configuration::screenWidth;
constexpr int scrollIndicatorWidth = 6;

constexpr int noticeMargin = 10;

int bottom(const QWidget* widget) {
    return widget->y() + widget->height();
}

// The target comes from the service as it is: only a web address opens, since the app's own browser would
// as well show a file of the device (file:), a page made up by the address itself (data:) or run a script
// (javascript:).
bool isWebAddress(const QUrl& address) {
    return address.isValid() && (address.scheme() == u"http" || address.scheme() == u"https") &&
           !address.host().isEmpty();
}

} // namespace

NewsViewController::NewsViewController(QObject* parent)
    : BaseViewController(parent)
    , m_ui(std::make_unique<Ui::NewsViewController>()) {
    setTitle(localizedString(QStringLiteral("news.title")));
}

NewsViewController::~NewsViewController() {
    m_connections.clear();
    NotificationCenter::defaultCenter().removeObserver(this);
}

QWidget* NewsViewController::loadView() {
    auto* view = new QWidget;
    m_ui->setupUi(view);
    view->resize(Configuration::current().screenSize());
    setTopBarImage(m_ui->topBarImage);
    return view;
}

void NewsViewController::viewDidLoad() {
    // The scroll area is stretched to the bottom of the view, and that full rectangle is kept as
    // m_contentArea, which the notice later shrinks and hideNotice restores.
    setHeight(m_ui->scroll, height(view()) - y(m_ui->scroll));
    m_contentArea = m_ui->scroll->geometry();
    m_ui->scroll->setWidget(m_ui->scrollContent);
    showScrollIndicatorOverPictures();
    m_notice = new ContentNotice(view());
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, RedireNewsNotification,
                       [this](const Notification& notification) { newsUpdated(notification.object); });
    center.addObserver(this, RedireRequestFailedNotification, [this](const Notification& notification) {
        // Failures of other request types are ignored here.
        if (notification.userInfo.value(RequestFailedTypeKey).toInt() == RequestTypeGetNews)
            newsRequestFailed();
    });
    connect(m_ui->dismissButton, &QAbstractButton::clicked, this, &NewsViewController::dismissView);
    BaseViewController::viewDidLoad();
}

// The pictures are as wide as the screen: the scroll bar lies over them, as a phone's scroll indicator
// does, instead of taking a strip of their width.
void NewsViewController::showScrollIndicatorOverPictures() {
    QScrollArea* scroll = m_ui->scroll;
    QScrollBar* hidden = scroll->verticalScrollBar();
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The substitute bar is a child of the scroll area itself, not of its viewport, so it stays
    // fixed while the content scrolls.
    auto* indicator = new QScrollBar(Qt::Vertical, scroll);
    indicator->setObjectName(QStringLiteral("scrollIndicator"));
    // fitScroll finds this bar by its object name, so that name and this geometry must be kept in
    // step.
    indicator->setGeometry(scroll->width() - scrollIndicatorWidth, 0, scrollIndicatorWidth, scroll->height());
    // The two bars are kept in sync both ways, and the substitute is shown only when there is
    // something to scroll.
    connect(hidden, &QScrollBar::rangeChanged, indicator, [indicator](int minimum, int maximum) {
        indicator->setRange(minimum, maximum);
        indicator->setVisible(maximum > minimum);
    });
    connect(hidden, &QScrollBar::valueChanged, indicator, &QScrollBar::setValue);
    connect(indicator, &QScrollBar::valueChanged, hidden, &QScrollBar::setValue);
    indicator->setPageStep(scroll->height());
    indicator->hide();
}

void NewsViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    refreshNews();
}

void NewsViewController::refreshNews() {
    // When offline no request is sent: whatever is known is shown, with a notice that retries
    // through refreshNews.
    if (!Application::shared().isOnline()) {
        showKnownNews();
        showProblem(localizedString(QStringLiteral("news.offline.text")));
        return;
    }
    m_requestOut = true;
    m_ui->loading->startAnimating();
    // The loading notice appears only on an empty column; otherwise the spinner alone signals the
    // refresh and the shown pictures stay in view.
    if (newsButtons().isEmpty() && m_connections.empty())
        showNotice([this] { m_notice->showLoading(localizedString(QStringLiteral("news.loading"))); });
    else
        hideNotice();
    RedireServer::sharedServer().requestDataOfType(RequestTypeGetNews);
}

// What was shown before, or what an earlier screen received in this run, stays in sight when the news
// cannot be had: pictures kept in the picture cache need no connection.
void NewsViewController::showKnownNews() {
    const std::optional<ElementRecords>& known = RedireServer::sharedServer().arrayNews();
    // Nothing is replaced while pictures are shown or still downloading.
    if (newsButtons().isEmpty() && m_connections.empty() && known && !known->isEmpty())
        showColumn(*known);
}

void NewsViewController::newsUpdated(const QVariant& news) {
    // A broken answer comes without a list: the failure announced after it says so, and the news in sight
    // stay.
    if (!news.isValid())
        return;
    // The invalid case above returns before this line, so m_requestOut stays set and the failure
    // notification that follows is still handled.
    m_requestOut = false;
    hideNotice();
    showColumn(news.value<ElementRecords>());
}

void NewsViewController::showColumn(const ElementRecords& items) {
    m_ui->loading->startAnimating();
    // The pictures of an earlier answer still on their way must not land among the new ones.
    m_connections.clear();
    QWidget* content = m_ui->scrollContent;
    // Every direct child of the content widget goes, including buttons from the previous column.
    qDeleteAll(content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    // Height restarts at zero; insertNewsButton grows it as pictures land.
    content->resize(columnWidth, 0);
    if (items.isEmpty()) {
        m_ui->labelEmpty->setText(m_empty);
        m_ui->labelEmpty->show();
        m_ui->loading->stopAnimating();
        return;
    }
    m_ui->labelEmpty->hide();
    const StorageManager& cache = StorageManager::sharedStorageManager();
    for (int position = 0; position < items.size(); ++position) {
        const QString address = items.at(position).value(QStringLiteral("img")).toString();
        PictureButton* button = makeNewsButton(position);
        // The news is told only by its picture: a screen reader at least says which one the button opens.
        button->setAccessibleName(
            localizedString(QStringLiteral("news.item.accessibleName")).arg(position + 1).arg(items.size()));
        const QImage cached = cache.getImage(address);
        if (!cached.isNull()) {
            placePicture(button, cached);
            continue;
        }
        UrlRequest request;
        request.url = QUrl(address);
        // The connection is owned by its NewsConnection, with this screen as its delegate.
        m_connections.push_back(std::make_unique<NewsConnection>(new UrlConnection(request, this), button));
    }
    // When every picture came from the cache, the spinner stops right away.
    stopLoadingWhenAllArrived();
}

PictureButton* NewsViewController::makeNewsButton(int position) {
    auto* button = new PictureButton;
    button->setTag(firstTag + position);
    connect(button, &QAbstractButton::clicked, this, [this, button] { showNews(button); });
    return button;
}

QList<PictureButton*> NewsViewController::newsButtons() const {
    QList<PictureButton*> buttons =
        m_ui->scrollContent->findChildren<PictureButton*>(QString(), Qt::FindDirectChildrenOnly);
    // findChildren returns children in insertion order, which follows arrival, so sorting by y
    // gives the on-screen order.
    std::sort(buttons.begin(), buttons.end(),
              [](const PictureButton* a, const PictureButton* b) { return a->y() < b->y(); });
    return buttons;
}

NewsConnection* NewsViewController::objectForConnection(UrlConnection* connection) const {
    const auto found =
        std::find_if(m_connections.begin(), m_connections.end(),
                     [connection](const auto& news) { return news->connection() == connection; });
    // Returns nullptr for a connection no longer in the list.
    return found == m_connections.end() ? nullptr : found->get();
}

void NewsViewController::connectionDidReceiveData(UrlConnection* connection, const QByteArray& data) {
    if (NewsConnection* news = objectForConnection(connection))
        news->data().append(data);
}

void NewsViewController::connectionDidFinishLoading(UrlConnection* connection) {
    if (NewsConnection* news = objectForConnection(connection)) {
        const QImage picture = QImage::fromData(news->data());
        // Only decodable data is cached, under the request's address, which is the key showColumn
        // looks pictures up by.
        if (!picture.isNull())
            StorageManager::sharedStorageManager().saveImage(news->data(),
                                                             connection->request().url.toString());
        // The button is placed either way; an undecodable picture gives it height zero. Placing
        // comes before removal because insertNewsButton gives the button a parent, so the
        // NewsConnection no longer deletes it.
        placePicture(news->button(), picture);
        removeConnection(connection);
    }
    stopLoadingWhenAllArrived();
}

void NewsViewController::connectionDidFailWithError(UrlConnection* connection, const Error& error) {
    DebugLog::write(QStringLiteral("News picture failed: %1 (%2)")
                        .arg(error.description, connection->request().url.toString()));
    // The unplaced button goes with its NewsConnection, so a failed picture leaves no gap in the
    // column.
    removeConnection(connection);
    stopLoadingWhenAllArrived();
}

void NewsViewController::placePicture(PictureButton* button, const QImage& picture) {
    button->setGeometry(0, columnTop, columnWidth, picture.height());
    button->setBackgroundImage(QPixmap::fromImage(picture));
    insertNewsButton(button);
}

void NewsViewController::removeConnection(UrlConnection* connection) {
    std::erase_if(m_connections, [connection](const auto& news) { return news->connection() == connection; });
}

void NewsViewController::stopLoadingWhenAllArrived() {
    if (m_connections.empty())
        m_ui->loading->stopAnimating();
}

// The column keeps the order of the list whatever order the pictures arrive in: a picture goes below the
// nearest one before it in the list, and every picture after it moves down to make room.
void NewsViewController::insertNewsButton(PictureButton* button) {
    const int tag = button->tag();
    const int pictureHeight = button->height();
    // Example, with heights 100, 200 and 50 for positions 0, 1 and 2, arriving as 2, 0, 1.
    // Position 2 lands at 21 and the content becomes 81 high. Position 0 stays at 21, pushes 2
    // down by 110 to 131, and the content becomes 191. Position 1 goes below 0 at 131, pushes 2 to
    // 341, and the content becomes 401.
    int top = button->y();
    int lowestBottom = 0;
    int precedingPosition = -1;
    QWidget* content = m_ui->scrollContent;
    for (PictureButton* placed :
         content->findChildren<PictureButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        const int placedTag = placed->tag();
        // A later picture, or one with the same tag, moves down by the new picture's height plus
        // the gap.
        if (placedTag >= tag) {
            placed->move(placed->x(), placed->y() + pictureHeight + gap);
        } else if (placedTag - firstTag > precedingPosition) {
            precedingPosition = placedTag - firstTag;
            top = bottom(placed) + gap;
        }
        // Bottoms are taken after any move, so the content height covers the pushed pictures.
        lowestBottom = std::max(lowestBottom, bottom(placed));
    }
    button->move(button->x(), top);
    button->setParent(content);
    button->show();
    content->resize(columnWidth, std::max(lowestBottom, top + pictureHeight) + gap);
}

void NewsViewController::showNews(PictureButton* button) {
    const std::optional<ElementRecords>& news = RedireServer::sharedServer().arrayNews();
    const int position = button->tag() - firstTag;
    // The list may have changed since the column was built, so the position is checked against the
    // current one.
    if (!news || position < 0 || position >= news->size())
        return;
    const QString target = news->at(position).value(QStringLiteral("url")).toString();
    if (target.isEmpty())
        return;
    const QUrl address(target);
    if (!isWebAddress(address)) {
        DebugLog::write(
            QStringLiteral("News item %1 not opened: %2 is no web address").arg(position).arg(target));
        return;
    }
    // An address containing ".mp4" anywhere opens the video screen; any other opens the browser. A
    // null screen leads to the alert below.
    BaseViewController* screen = target.contains(QLatin1String(".mp4"))
                                     ? OnDemandScreens::newVideo(address)
                                     : OnDemandScreens::newBrowser(address);
    if (screen) {
        presentViewController(screen, true);
        return;
    }
    (new AlertView(QString(), localizedString(QStringLiteral("news.open.failure")), nullptr, okButtonTitle()))
        ->show();
}

void NewsViewController::dismissView() {
    dismissViewControllerAnimated(true);
}

void NewsViewController::newsRequestFailed() {
    // Failures arriving after an answer, or with no request of this screen out, are dropped.
    if (!m_requestOut)
        return;
    m_requestOut = false;
    // Pending picture downloads keep the spinner going.
    if (m_connections.empty())
        m_ui->loading->stopAnimating();
    showKnownNews();
    showProblem(localizedString(QStringLiteral("news.failure.text")));
}

void NewsViewController::showProblem(const QString& message) {
    // The failure notice offers a retry that calls refreshNews again.
    showNotice([this, message] { m_notice->showFailure(message, [this] { refreshNews(); }); });
}

// Without news the notice stands in the middle of the empty content area; with news it is a band above
// them, and the column moves down to make room instead of lying under it.
void NewsViewController::showNotice(const std::function<void()>& fill) {
    const bool overNews = !newsButtons().isEmpty() || !m_connections.empty();
    const QRect area = m_contentArea;
    // The notice starts at height zero; fill sets its content and, from the height used below, its
    // size.
    m_notice->setGeometry(area.x() + noticeMargin, overNews ? area.y() : area.center().y(),
                          area.width() - 2 * noticeMargin, 0);
    fill();
    if (overNews) {
        m_notice->move(m_notice->x(), area.y() + noticeMargin);
        // Example: with the area at y 64, 400 high, and a notice 40 high, the scroll starts at 124
        // and is 340 high.
        fitScroll(area.adjusted(0, m_notice->height() + 2 * noticeMargin, 0, 0));
    } else {
        fitScroll(area);
    }
}

void NewsViewController::hideNotice() {
    m_notice->hide();
    fitScroll(m_contentArea);
}

void NewsViewController::fitScroll(const QRect& area) {
    QScrollArea* scroll = m_ui->scroll;
    scroll->setGeometry(area);
    if (auto* indicator = scroll->findChild<QScrollBar*>(QStringLiteral("scrollIndicator"))) {
        // The substitute bar is resized with the scroll area, and the page step follows the
        // visible height.
        indicator->setGeometry(area.width() - scrollIndicatorWidth, 0, scrollIndicatorWidth, area.height());
        indicator->setPageStep(area.height());
    }
}
