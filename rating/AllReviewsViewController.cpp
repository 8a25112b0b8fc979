/*
 * Runs the all-reviews screen. A segmented control switches between three views: stores near the
 * member (a map of pins above a list), stores by two-month rating, and a name or address search.
 * Stores come from the local database. On load the screen asks the server for the locations of two
 * store types; once both have answered or failed, it asks for ratings, and their arrival reloads
 * the stores and rebuilds the lists. The three lists are cached in optionals, dropped when the
 * stores change and rebuilt when their view is shown. The near-you list waits for a first member
 * position, after which map updates are ignored until the missing-position notice clears that
 * state.
 */
#include "rating/AllReviewsViewController.h"

#include "platform/core/Configuration.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/StringTable.h"
#include "platform/maps/PinAnnotationView.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ApplicationDelegate.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/SegmentedControl.h"
#include "platform/widgets/SetSizes.h"
#include "platform/widgets/TabBar.h"
#include "rating/AllReviewsTableViewCell.h"
#include "rating/ProgressionScreenViewController.h"
#include "rating/StoreCalloutRatingBadge.h"
#include "screens/RequestFailureAlert.h"
#include "service/RedireNotifications.h"
#include "service/RedireServer.h"
#include "service/RequestType.h"
#include "storage/Database.h"
#include "ui_AllReviewsViewController.h"

#include <QGeoCoordinate>
#include <QLabel>
#include <QResizeEvent>
#include <QStyle>

#include <algorithm>
#include <limits>

namespace {

// Positions at or below the double's epsilon in both degrees count as no
// position at all.
constexpr double noPosition = std::numeric_limits<double>::epsilon(); // 2.220446049250313e-16
// Room around the member's position, and to the west, south and east of the
// nearest stores, in degrees.
constexpr double boxMargin = 0.0005;
// A callout opens downwards from the pin's head: the box grows to the north by
// a fifth of its height.
constexpr double northRoom = 0.2;
// Only the three nearest stores widen the map's region; the other pins may lie outside it.
constexpr int pinnedForRegion = 3;
const QString storePinIdentifier = QStringLiteral("Store");
const QColor lightGray(0xD3, 0xD3, 0xD3);

bool hasNoPosition(double latitude, double longitude) {
    // Both coordinates must be below the epsilon: a store at (0, 5) counts as placed.
    return latitude < noPosition && longitude < noPosition;
}

// Metres along the great circle (Qt Positioning's distance on a sphere of the
// earth's mean radius).
double distance(const LocationCoordinate& from, double latitude, double longitude) {
    return QGeoCoordinate(from.latitude, from.longitude).distanceTo(QGeoCoordinate(latitude, longitude));
}

} // namespace

AllReviewsViewController::AllReviewsViewController(QObject* parent)
    : BaseViewController(parent)
    , m_ui(std::make_unique<Ui::AllReviewsViewController>()) {}

AllReviewsViewController::~AllReviewsViewController() {
    // The observers registered in viewDidLoad capture this; removing them here keeps a
    // notification from reaching a destroyed controller.
    NotificationCenter::defaultCenter().removeObserver(this);
}

QWidget* AllReviewsViewController::loadView() {
    auto* view = new QWidget;
    m_ui->setupUi(view);
    // Initial size only. Later resizes from the container are laid out in eventFilter, which the
    // filter installed below routes to this controller.
    view->resize(Configuration::screenWidth, Configuration::current().screenHeight - TabBar::barHeight);
    setTopBarImage(m_ui->topBarImage);
    view->installEventFilter(this);
    return view;
}

void AllReviewsViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    connect(m_ui->topBarCloseButton, &QAbstractButton::clicked, this, &AllReviewsViewController::dismissView);
    connect(m_ui->topSegmentedControl, &SegmentedControl::valueChanged, this,
            &AllReviewsViewController::topSegmentedControlValueChanged);
    m_ui->reviewsTableView->setDataSource(this);
    m_ui->reviewsTableView->setDelegate(this);
    m_ui->reviewsSearchBar->setDelegate(this);
    m_ui->reviewsMapView->setDelegate(this);
    m_ui->reviewsMapView->setShowsUserLocation(true);
    m_locationManager = std::make_unique<LocationManager>();
    m_locationManager->setDelegate(this);
    // Until the person has answered, the map has no position to show: ask, and hear of a refusal.
    if (LocationManager::authorizationStatus() == AuthorizationStatus::NotDetermined) {
        m_locationManager->requestWhenInUseAuthorization();
        m_locationManager->startUpdatingLocation();
    }

    // Stores from the database fill the lists before the server answers. Clearing the location and
    // the flag makes the first position the map reports build the near-you list.
    loadStoreFromDB();
    m_currentLocation.reset();
    m_positionUpdated = false;

    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, RedireRatingsNotification,
                       [this](const Notification& notification) { ratingsHandler(notification); });
    center.addObserver(this, RedireStoreLocationsNotification,
                       [this](const Notification& notification) { locationsHandler(notification); });
    center.addObserver(this, RedireRequestFailedNotification,
                       [this](const Notification& notification) { requestFailed(notification); });

    // Reset before the two requests below, since locationsHandler asks for ratings at exactly the
    // second answer.
    m_locationAnswers = 0;
    RedireServer& server = RedireServer::sharedServer();
    server.getStoresLocationsForType(QStringLiteral("KRV"));
    server.getStoresLocationsForType(QStringLiteral("BRENNOR"));

    m_ui->topBarTitleLabel->setText(localizedString(QStringLiteral("coffeeRating.tabBar.title.allReviews")));
    // Tints are applied only when the system version is 7.0 or later.
    const bool modernSystem = !Device::systemVersionLessThan(QStringLiteral("7.0"));
    if (modernSystem)
        m_ui->reviewsSearchBar->setTintColor(lightGray);

    m_currentViewType = NearYou;
    SegmentedControl* segments = m_ui->topSegmentedControl;
    // Segment titles are looked up by index: segment 0 uses allReviews.segment0.title.
    for (int i = 0; i < segments->numberOfSegments(); ++i)
        segments->setTitleForSegmentAtIndex(
            localizedString(QStringLiteral("allReviews.segment%1.title").arg(i)), i);
    // The view type doubles as the segment index; topSegmentedControlValueChanged relies on the
    // two matching.
    segments->setSelectedSegmentIndex(m_currentViewType);
    m_ui->reviewsSearchBar->setPlaceholder(localizedString(QStringLiteral("allReviews.search.placeholder")));

    reloadCurrentView();
    // darker(250) divides the brightness by 2.5, turning 211 per channel into about 84.
    if (modernSystem)
        segments->setTintColor(lightGray.darker(250));
}

void AllReviewsViewController::viewDidUnload() {
    // The cached store lists are kept; only the observers, location updates and pins go.
    NotificationCenter::defaultCenter().removeObserver(this);
    m_locationManager.reset();
    m_storePins.clear();
    BaseViewController::viewDidUnload();
}

bool AllReviewsViewController::eventFilter(QObject* watched, QEvent* event) {
    // The container decides the screen's height: the content fills what the top
    // bar leaves.
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize) {
        // Example: a view of 320 by 504 with a top bar 64 high puts the content at y 64, 320 by
        // 440. The table and the location notice are then placed again inside it.
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        m_ui->contentView->setGeometry(0, int(::height(m_ui->topBarView)), size.width(),
                                       size.height() - int(::height(m_ui->topBarView)));
        placeTable();
        checkLocationNotAvailable();
    }
    return BaseViewController::eventFilter(watched, event);
}

void AllReviewsViewController::loadStoreFromDB() {
    m_allStores = Database::shared().ratableStores();
}

int AllReviewsViewController::compareByDistance(const Store& a, const Store& b,
                                                const LocationCoordinate& from) {
    const bool aUnplaced = hasNoPosition(a.latitude, a.longitude);
    const bool bUnplaced = hasNoPosition(b.latitude, b.longitude);
    // Both unplaced compare equal: answering "after" both ways would leave the
    // sort without an order.
    if (aUnplaced || bUnplaced)
        return aUnplaced == bUnplaced ? 0 : aUnplaced ? 1 : -1;
    const double da = distance(from, a.latitude, a.longitude);
    const double db = distance(from, b.latitude, b.longitude);
    if (da < db)
        return -1;
    // Distances within the epsilon, in metres, count as equal, which leaves their order to the
    // stable sort.
    if (std::abs(da - db) < noPosition)
        return 0;
    return 1;
}

void AllReviewsViewController::updateNearestStores() {
    // Needs a member position and a loaded view; otherwise the cached list stays as it was.
    if (!m_currentLocation || !isViewLoaded())
        return;
    const LocationCoordinate from = *m_currentLocation;
    QList<Store> nearest = m_allStores;
    // Stable, so stores at the same distance, or all unplaced ones, keep the database order.
    std::stable_sort(nearest.begin(), nearest.end(),
                     [&from](const Store& a, const Store& b) { return compareByDistance(a, b, from) < 0; });
    m_nearestStores = nearest;

    MapView* map = m_ui->reviewsMapView;
    // Old pins are taken off the map before new ones are made, so a second call does not show them
    // twice.
    map->removeAnnotations(AnnotationList(m_storePins.begin(), m_storePins.end()));
    m_storePins.clear();

    const int count = int(std::min<qsizetype>(nearest.size(), maximumNearestStores));
    // The region starts from the map's own member position, not from m_currentLocation, with a
    // margin on every side.
    const LocationCoordinate member = map->userLocation()->coordinate();
    double minLatitude = member.latitude - boxMargin;
    double minLongitude = member.longitude - boxMargin;
    double maxLatitude = member.latitude + boxMargin;
    double maxLongitude = member.longitude + boxMargin;
    for (int i = 0; i < count; ++i) {
        const Store& store = nearest[i];
        auto pin = std::make_shared<StoreAnnotation>();
        pin->setName(store.title);
        pin->setAddress(store.addressTitle);
        pin->setCoordinate({store.latitude, store.longitude});
        // The average the store's row below tells: one store, one number.
        pin->setStoreRating(float(store.av2MonthRating));
        m_storePins.append(pin);
        if (i >= pinnedForRegion)
            continue;
        if (store.latitude < minLatitude)
            minLatitude = store.latitude - boxMargin;
        if (store.longitude < minLongitude)
            minLongitude = store.longitude - boxMargin;
        // Example: a member at latitude 50.0 gives a box from 49.9995 to 50.0005. A store at 50.01
        // moves the top to 50.01 + (50.01 - 49.9995) times 0.2 = 50.0121, capped at the pole.
        if (store.latitude > maxLatitude)
            maxLatitude = std::min(90.0, store.latitude + (store.latitude - minLatitude) * northRoom);
        if (store.longitude > maxLongitude)
            maxLongitude = store.longitude + boxMargin;
    }
    const CoordinateRegion region{{(minLatitude + maxLatitude) / 2, (minLongitude + maxLongitude) / 2},
                                  {maxLatitude - minLatitude, maxLongitude - minLongitude}};
    map->setRegion(map->regionThatFits(region), true);
    map->addAnnotations(AnnotationList(m_storePins.begin(), m_storePins.end()));
    // Other views keep their rows; the map moves whichever view is shown.
    if (m_currentViewType == NearYou)
        m_ui->reviewsTableView->reloadData();
    // From here on, position updates from the map are ignored until checkLocationNotAvailable
    // clears this flag.
    m_positionUpdated = true;
}

void AllReviewsViewController::sortStoresByRating() {
    QList<Store> sorted = m_allStores;
    // Highest first, compared as floats; equal ratings keep the database order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Store& a, const Store& b) {
        return float(a.av2MonthRating) > float(b.av2MonthRating);
    });
    m_topRatedStores = sorted;
    // The list is built even while another view shows, so switching to it needs no sort.
    if (m_currentViewType == TopRated && isViewLoaded())
        m_ui->reviewsTableView->reloadData();
}

void AllReviewsViewController::searchStoreByString(const QString& text) {
    m_searchResults.reset();
    // The text is kept so the search can run again after a ratings reload or when the search view
    // is shown.
    m_searchText = text;
    QList<Store> found;
    // Every name contains the empty text, yet an empty search asks for no store.
    for (const Store& store : m_allStores) {
        // Matches are case-insensitive substrings of the address or the name: "bar" finds "Barista
        // Corner".
        if (!text.isEmpty() && (store.addressTitle.contains(text, Qt::CaseInsensitive) ||
                                store.title.contains(text, Qt::CaseInsensitive)))
            found.append(store);
    }
    m_searchResults = found;
    if (isViewLoaded()) {
        // The no-results label shows only for a non-empty search that found nothing.
        m_ui->reviewsNearYouLabel->setVisible(!text.isEmpty() && found.isEmpty());
        m_ui->reviewsNearYouLabel->raise(); // above the empty table
    }
}

void AllReviewsViewController::storesReloaded() {
    // Every cached list and pin rests on the old stores, so all are dropped. The search (when
    // there is text) and the top-rated list are rebuilt at once; the near-you list waits for the
    // next reloadCurrentView.
    m_nearestStores.reset();
    m_topRatedStores.reset();
    m_searchResults.reset();
    if (isViewLoaded())
        m_ui->reviewsMapView->removeAnnotations(AnnotationList(m_storePins.begin(), m_storePins.end()));
    m_storePins.clear();
    if (m_searchText && !m_searchText->isEmpty())
        searchStoreByString(*m_searchText);
    sortStoresByRating();
}

void AllReviewsViewController::placeTable() {
    QWidget* content = m_ui->contentView;
    TableView* table = m_ui->reviewsTableView;
    const double contentHeight = ::height(content);
    // The top-rated view has neither map nor search bar, so the table fills the content.
    if (m_currentViewType == TopRated) {
        table->setGeometry(content->rect());
        return;
    }
    const QWidget* above = m_currentViewType == NearYou ? m_ui->reviewsSplitterView
                                                        : static_cast<QWidget*>(m_ui->reviewsSearchBar);
    // Example: a splitter at y 200 and 24 high, in content 440 high, puts the table at y 224 with
    // a height of 216.
    const double top = y(above) + ::height(above);
    setX(table, x(m_ui->reviewsMapView));
    setY(table, top);
    setWidth(table, width(content));
    setHeight(table, contentHeight - top);
}

void AllReviewsViewController::reloadCurrentView() {
    if (!isViewLoaded())
        return;
    m_ui->reviewsTableView->setVisible(true);
    const bool nearYou = m_currentViewType == NearYou;
    const bool search = m_currentViewType == SearchResults;
    m_ui->reviewsMapView->setVisible(nearYou);
    m_ui->reviewsSplitterView->setVisible(nearYou);
    m_ui->reviewsSearchBar->setVisible(search);
    m_ui->searchBarBackgroundView->setVisible(search);
    QLabel* nearYouLabel = m_ui->reviewsNearYouLabel;
    if (nearYou) {
        nearYouLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        nearYouLabel->setText(localizedString(QStringLiteral("allReviews.splitter.nearYou.title")));
    } else if (search) {
        nearYouLabel->setAlignment(Qt::AlignCenter);
        nearYouLabel->setText(localizedString(QStringLiteral("allReviews.search.noResults")));
    }
    // The splitter's white title; over the table's white rows the no-results text is dark.
    nearYouLabel->setProperty("overTable", search);
    // Stylesheet rules on the property only take effect once the style is removed and applied
    // again.
    nearYouLabel->style()->unpolish(nearYouLabel);
    nearYouLabel->style()->polish(nearYouLabel);
    nearYouLabel->setVisible(nearYou);
    // The no-location notice belongs to the near-you view only.
    if (!nearYou)
        m_ui->noLocationServiceLabel->setVisible(false);
    placeTable();
    if (nearYou) {
        // Cached lists are reused and a missing one is built now. The search re-runs from its kept
        // text every time.
        if (!m_nearestStores)
            updateNearestStores();
        checkLocationNotAvailable();
    } else if (m_currentViewType == TopRated) {
        if (!m_topRatedStores)
            sortStoresByRating();
    } else if (m_searchText) {
        searchStoreByString(*m_searchText);
    }
    m_ui->reviewsTableView->reloadData();
}

void AllReviewsViewController::checkLocationNotAvailable() {
    if (!isViewLoaded())
        return;
    QLabel* notice = m_ui->noLocationServiceLabel;
    TableView* table = m_ui->reviewsTableView;
    const LocationCoordinate member = m_ui->reviewsMapView->userLocation()->coordinate();
    // The test is "not greater than the epsilon" in both coordinates, so a NaN coordinate also
    // counts as no position.
    const bool noMemberPosition = !(member.latitude > noPosition) && !(member.longitude > noPosition);
    // The notice needs all three: the near-you view shown, no member position, and a reported
    // locating failure.
    if (m_currentViewType == NearYou && noMemberPosition && m_locationError) {
        // Cleared so the next position the map reports builds the near-you list again.
        m_positionUpdated = false;
        notice->setVisible(true);
        table->setVisible(false);
        // Centred on the table: a table at y 100 and 300 high, with a notice 40 high, gives y 100
        // + 150 - 20 = 230.
        notice->setGeometry(0, int(std::round(y(table) + ::height(table) * 0.5 - ::height(notice) * 0.5)),
                            notice->width(), notice->height());
        notice->raise();
        return;
    }
    notice->setVisible(false);
    table->setVisible(true);
}

void AllReviewsViewController::ratingsHandler(const Notification&) {
    // New stores are read first. storesReloaded then drops every list and pin resting on the old
    // ones, and reloadCurrentView rebuilds the list of the view on screen.
    loadStoreFromDB();
    updateNearestStores();
    storesReloaded();
    reloadCurrentView();
}

void AllReviewsViewController::locationsHandler(const Notification&) {
    // Exactly the second answer asks for ratings; later answers do not, until viewDidLoad resets
    // the count.
    if (++m_locationAnswers == 2)
        RedireServer::sharedServer().requestRatings();
}

void AllReviewsViewController::requestFailed(const Notification& notification) {
    const int type = notification.userInfo.value(RequestFailedTypeKey).toInt();
    // A store type whose locations did not come still counts, or the ratings
    // would never be asked for.
    if (type == RequestTypeGetStoreLocations) {
        locationsHandler(notification);
    } else if (type == RequestTypeGetRatings) {
        RequestFailureAlert::show(localizedString(QStringLiteral("allReviews.failure.alertText")), this,
                                  [] { RedireServer::sharedServer().requestRatings(); });
    }
}

void AllReviewsViewController::topSegmentedControlValueChanged() {
    const int index = m_ui->topSegmentedControl->selectedSegmentIndex();
    // An index outside the three view types keeps the current view, while the screen is still
    // refreshed.
    if (index >= NearYou && index <= SearchResults)
        m_currentViewType = index;
    // Ends editing in the search bar when switching views.
    m_ui->reviewsSearchBar->resignFirstResponder();
    reloadCurrentView();
}

void AllReviewsViewController::dismissView() {
    dismissViewControllerAnimated(true);
}

const QList<Store>* AllReviewsViewController::currentList() const {
    // The pointer aims into a member optional and stays valid only until that list is reset or
    // rebuilt.
    const std::optional<QList<Store>>& list = m_currentViewType == NearYou    ? m_nearestStores
                                              : m_currentViewType == TopRated ? m_topRatedStores
                                                                              : m_searchResults;
    return list ? &*list : nullptr;
}

int AllReviewsViewController::tableViewNumberOfRowsInSection(TableView*, int) {
    const QList<Store>* list = currentList();
    if (!list)
        return 0;
    const int count = int(list->size());
    // Near-you rows are capped at the same maximum as the pins.
    return m_currentViewType == NearYou ? std::min(count, maximumNearestStores) : count;
}

TableViewCell* AllReviewsViewController::tableViewCellForRowAtIndexPath(TableView* tableView,
                                                                        const IndexPath& indexPath) {
    // A reused cell of another type fails the cast, and a new cell is made.
    auto* cell = qobject_cast<AllReviewsTableViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(AllReviewsTableViewCell::cellIdentifier));
    if (!cell)
        cell = new AllReviewsTableViewCell;
    cell->setCellType(m_currentViewType);
    if (const QList<Store>* list = currentList(); list && indexPath.row < list->size())
        cell->setStoreItem(list->at(indexPath.row));
    return cell;
}

qreal AllReviewsViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) {
    return AllReviewsTableViewCell::rowHeight;
}

void AllReviewsViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView,
                                                                const IndexPath& indexPath) {
    const QList<Store>* list = currentList();
    // A row past the list's end opens nothing but is still deselected.
    if (list && indexPath.row < list->size()) {
        auto* progression = new ProgressionScreenViewController;
        progression->setStoreItem(list->at(indexPath.row));
        // Over the whole coffee-rating container, not only over this tab.
        ViewController* container = tabBarController();
        (container ? container : this)->presentViewController(progression, true);
    }
    tableView->deselectRowAtIndexPath(indexPath, true);
}

void AllReviewsViewController::searchBarTextDidBeginEditing(SearchBar* searchBar) {
    searchBar->setShowsCancelButton(true, true);
}

void AllReviewsViewController::searchBarTextDidEndEditing(SearchBar* searchBar) {
    searchBar->setShowsCancelButton(false, true);
    searchBar->resignFirstResponder();
}

void AllReviewsViewController::searchBarTextDidChange(SearchBar*, const QString& text) {
    // Only clearing the text acts at once; typed text is searched when the search button is
    // pressed.
    if (!text.isEmpty())
        return;
    // An empty string, not nullopt, so showing the search view runs a search for nothing and lists
    // no store.
    m_searchText = QString();
    m_searchResults.reset();
    m_ui->reviewsNearYouLabel->setVisible(false);
    m_ui->reviewsTableView->reloadData();
}

void AllReviewsViewController::searchBarSearchButtonClicked(SearchBar* searchBar) {
    // An empty bar keeps the previous results.
    if (!searchBar->text().isEmpty())
        searchStoreByString(searchBar->text());
    searchBar->resignFirstResponder();
    m_ui->reviewsTableView->reloadData();
}

void AllReviewsViewController::searchBarCancelButtonClicked(SearchBar* searchBar) {
    searchBar->setShowsCancelButton(false, true);
    searchBar->resignFirstResponder();
}

AnnotationView*
AllReviewsViewController::mapViewViewForAnnotation(MapView* mapView,
                                                   const std::shared_ptr<MapAnnotation>& annotation) {
    const auto store = std::dynamic_pointer_cast<StoreAnnotation>(annotation);
    if (!store)
        return nullptr; // the member's own position keeps the map's look
    // A reused pin may have shown another store, so it takes the new annotation and its badge the
    // new store's rating.
    if (AnnotationView* reused = mapView->dequeueReusableAnnotationViewWithIdentifier(storePinIdentifier)) {
        reused->setAnnotation(annotation);
        if (auto* badge = qobject_cast<StoreCalloutRatingBadge*>(reused->leftCalloutAccessoryView()))
            badge->setRating(store->storeRating());
        return reused;
    }
    auto* pin = new PinAnnotationView(annotation, storePinIdentifier);
    pin->setPinColor(PinAnnotationView::PinColor::Red);
    pin->setAnimatesDrop(true);
    pin->setCanShowCallout(true);
    auto* badge = new StoreCalloutRatingBadge;
    badge->setRating(store->storeRating());
    pin->setLeftCalloutAccessoryView(badge);
    return pin;
}

void AllReviewsViewController::mapViewDidUpdateUserLocation(MapView* mapView, UserLocation* userLocation) {
    // Any position clears a past locating failure, even when the list is already built.
    m_locationError = false;
    if (m_positionUpdated)
        return;
    const LocationCoordinate position = userLocation->location();
    LocationCoordinate stored = position;
    // The position goes through the app delegate, and the value read back decides whether it
    // counts as a real one.
    if (ApplicationDelegate* delegate = Application::shared().delegate()) {
        delegate->setCurrentLocation(position);
        stored = delegate->currentLocation();
    }
    checkLocationNotAvailable();
    // Either coordinate above the epsilon counts as a position: (0, 5) does. With (0, 0), the map
    // only zooms to a square 0.1 degrees wide around the reported position.
    if (stored.longitude > noPosition || stored.latitude > noPosition) {
        m_currentLocation = position;
        updateNearestStores();
        return;
    }
    mapView->setRegion({position, {0.1, 0.1}}, true);
}

void AllReviewsViewController::mapViewDidFailToLocateUserWithError(MapView*, const Error&) {
    m_locationError = true;
    checkLocationNotAvailable();
}

void AllReviewsViewController::locationManagerDidFailWithError(LocationManager*, const Error& error) {
    // Only a refusal shows the disabled notice; other errors are ignored here.
    if (error.code == LocationErrorDenied)
        LocationManager::showDisabledError();
}

// These accessors give null until the view is loaded.
QLabel* AllReviewsViewController::topBarTitleLabel() const {
    return isViewLoaded() ? m_ui->topBarTitleLabel : nullptr;
}
QWidget* AllReviewsViewController::contentView() const {
    return isViewLoaded() ? m_ui->contentView : nullptr;
}
SegmentedControl* AllReviewsViewController::topSegmentedControl() const {
    return isViewLoaded() ? m_ui->topSegmentedControl : nullptr;
}
MapView* AllReviewsViewController::reviewsMapView() const {
    return isViewLoaded() ? m_ui->reviewsMapView : nullptr;
}
QWidget* AllReviewsViewController::reviewsSplitterView() const {
    return isViewLoaded() ? m_ui->reviewsSplitterView : nullptr;
}
QLabel* AllReviewsViewController::reviewsNearYouLabel() const {
    return isViewLoaded() ? m_ui->reviewsNearYouLabel : nullptr;
}
SearchBar* AllReviewsViewController::reviewsSearchBar() const {
    return isViewLoaded() ? m_ui->reviewsSearchBar : nullptr;
}
QWidget* AllReviewsViewController::searchBarBackgroundView() const {
    return isViewLoaded() ? m_ui->searchBarBackgroundView : nullptr;
}
TableView* AllReviewsViewController::reviewsTableView() const {
    return isViewLoaded() ? m_ui->reviewsTableView : nullptr;
}
QLabel* AllReviewsViewController::noLocationServiceLabel() const {
    return isViewLoaded() ? m_ui->noLocationServiceLabel : nullptr;
}
QAbstractButton* AllReviewsViewController::topBarCloseButton() const {
    return isViewLoaded() ? m_ui->topBarCloseButton : nullptr;
}
