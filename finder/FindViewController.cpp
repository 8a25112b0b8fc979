/*
 * Runs the store finder screen: it asks the shared server for the store locations of two store
 * types, keeps each answer in its own list, and shows the list picked by the selector as pins on
 * the map, with the user's position when access to it is allowed. `loadView` builds the widgets
 * from the form, and `viewDidLoad` then creates the notice and the location manager; later methods
 * use these without checking for null, so the view must be loaded first. Answers and failures
 * arrive as notifications. `m_storesFailed` is shared by `storesLoaded`, `requestFailed` and
 * `showPositionState`, and decides whether the failure notice or the position notice is shown.
 */
#include "finder/FindViewController.h"

#include "finder/TelephoneAddress.h"
#include "platform/compose/HandOver.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/StringTable.h"
#include "platform/maps/PinAnnotationView.h"
#include "platform/widgets/ActivityIndicator.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ApplicationDelegate.h"
#include "platform/widgets/ContentNotice.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/SegmentedControl.h"
#include "screens/RequestFailureAlert.h"
#include "service/RedireNotifications.h"
#include "service/RedireServer.h"
#include "service/RequestType.h"
#include "ui_FindViewController.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// Store type codes sent with each request and matched against the `StoreTypeKey` of each answer;
// selector segment 1 means the partner type and any other segment means the chain type.
const QString chainStoreType = QStringLiteral("KRV");
const QString partnerStoreType = QStringLiteral("BRENNOR");
// Used both to dequeue a pin view and to create a new one, so created pins come back through
// `dequeueReusableAnnotationViewWithIdentifier`.
const QString storeReuseIdentifier = QStringLiteral("Store");
QString searchingText() {
    return FindViewController::tr("Leter etter din nærmeste butikk…");
}
QString noNetworkText() {
    return FindViewController::tr("Applikasjonen trenger nettverksforbindelse");
}
// With a known position the map opens on a square of this span around it, about 11 km from north
// to south.
constexpr double firstZoomSpan = 0.1; // degrees of latitude and of longitude
// The whole of mainland Norway, where the stores are, for a map that has no position to start from.
const CoordinateRegion norway{{64.5, 17.5}, {14.0, 26.0}};
// `placeNotice` uses these two values: for a map at (0, 44) that is 320 wide, the notice is placed
// at (10, 84) and is 300 wide.
constexpr int noticeMargin = 10;
constexpr int statusLineHeight = 30;

// Only an explicit refusal counts; while the user has not decided yet, the position marker stays
// on.
bool isPositionDenied() {
    return LocationManager::authorizationStatus() == AuthorizationStatus::Denied;
}

// A coordinate equal to the default-constructed one stands for "no position yet".
bool isKnown(const LocationCoordinate& location) {
    return !(location == LocationCoordinate());
}

// Without an application delegate this returns the default coordinate, which `isKnown` treats as
// unknown.
LocationCoordinate currentLocation() {
    const ApplicationDelegate* delegate = Application::shared().delegate();
    return delegate ? delegate->currentLocation() : LocationCoordinate();
}

// The view of a pin's callout: the car-wash symbol.
QWidget* carWashView() {
    auto* view = new ImageView;
    view->setImageName(QStringLiteral("CarWash.png"));
    // The size is capped at 32 × 32 on each side separately: a 40 × 20 image gets 32 × 20.
    view->resize(view->image().deviceIndependentSize().toSize().boundedTo(QSize(32, 32)));
    view->setToolTip(localizedString(QStringLiteral("finder.store.carWash")));
    return view;
}

// The locate control's picture: cross hairs around a dot, in the blue of the position marker.
QIcon locateIcon() {
    // Drawn at twice the pixels with a device pixel ratio of 2, so the painting below uses 24 × 24
    // logical units and the icon stays sharp on dense screens.
    QPixmap picture(QSize(24, 24) * 2);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor blue(20, 120, 250);
    painter.setPen(QPen(blue, 2));
    painter.drawEllipse(QPointF(12, 12), 7, 7);
    // The ring spans 5 to 19 on each axis, so each tick runs from the edge to the ring.
    for (const QLineF& tick :
         {QLineF(12, 1, 12, 5), QLineF(12, 19, 12, 23), QLineF(1, 12, 5, 12), QLineF(19, 12, 23, 12)})
        painter.drawLine(tick);
    painter.setPen(Qt::NoPen);
    painter.setBrush(blue);
    painter.drawEllipse(QPointF(12, 12), 3, 3);
    return QIcon(picture);
}

QPushButton* callButton() {
    auto* button = new QPushButton;
    button->resize(33, 32);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(localizedString(QStringLiteral("finder.store.call")));
    button->setAccessibleName(button->toolTip());
    // The border image changes on press, so the button shows its pressed look without any code.
    button->setStyleSheet(
        QStringLiteral("QPushButton { border-image: url(:/pictures/phone_button_OFF.png); } "
                       "QPushButton:pressed { border-image: url(:/pictures/phone_button_ON.png); }"));
    return button;
}

} // namespace

// The form object exists from here, but its widgets are created only in `loadView`.
FindViewController::FindViewController(QObject* parent)
    : BaseViewController(parent)
    , m_ui(std::make_unique<Ui::FindViewController>()) {}

FindViewController::~FindViewController() {
    // Observers are removed first, so no notification can reach a half-destroyed controller.
    NotificationCenter::defaultCenter().removeObserver(this);
    // The map exists only once the view is loaded. Clearing its delegate stops it from holding a
    // pointer to this controller.
    if (isViewLoaded()) {
        m_ui->map->setShowsUserLocation(false);
        m_ui->map->setDelegate(nullptr);
    }
    // The controller owns the location manager. If the view was never loaded, the pointer is null
    // and the delete does nothing.
    delete m_locationManager;
}

QWidget* FindViewController::loadView() {
    auto* view = new QWidget;
    m_ui->setupUi(view);
    setTopBarImage(m_ui->topBarImage);
    // Lets `eventFilter` see the root's resizes, which refit the map to the screen's height.
    view->installEventFilter(this);
    return view;
}

MapView* FindViewController::map() const {
    return m_ui->map;
}

SegmentedControl* FindViewController::selector() const {
    return m_ui->selector;
}

ActivityIndicator* FindViewController::loading() const {
    return m_ui->loading;
}

QLabel* FindViewController::nearestStoreTitleLabel() const {
    return m_ui->nearestStoreTitleLabel;
}

QLabel* FindViewController::nearestStoreLabel() const {
    return m_ui->nearestStoreLabel;
}

QAbstractButton* FindViewController::locateButton() const {
    return m_ui->locateButton;
}

void FindViewController::viewDidLoad() {
    m_ui->map->setDelegate(this);
    m_notice = new ContentNotice(view());
    m_locationManager = new LocationManager;
    m_locationManager->setDelegate(this);
    // Starts from the whole world; `intentionToLoadStores` then zooms in if a position is already
    // known.
    m_ui->map->setVisibleMapRect(MapGeometry::worldRect());
    // Observers are registered before the first request that `intentionToLoadStores` sends.
    observeNotifications();
    intentionToLoadStores();
    m_ui->map->userLocation()->setTitle(tr("Min plassering"));
    if (!Device::systemVersionLessThan(QStringLiteral("7.0")))
        m_ui->selector->setTintColor(QColor(96, 96, 96));

    // Each change of segment clears the pins and fetches the newly chosen type again.
    connect(m_ui->selector, &SegmentedControl::valueChanged, this, [this] { updateMap(m_ui->selector); });
    m_ui->locateButton->setIcon(locateIcon());
    m_ui->locateButton->setIconSize(QSize(24, 24));
    connect(m_ui->locateButton, &QAbstractButton::clicked, this, &FindViewController::centerToUsersLocation);
    connect(m_ui->dismissButton, &QAbstractButton::clicked, this, &FindViewController::dismissView);
    BaseViewController::viewDidLoad();
}

void FindViewController::observeNotifications() {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, RedireStoreLocationsNotification,
                       [this](const Notification& notification) { storesLoaded(notification); });
    center.addObserver(this, RedireRequestFailedNotification,
                       [this](const Notification& notification) { requestFailed(notification); });
}

// Also runs as the retry of the failure notice. It starts over: notice hidden, map shown, and the
// stores requested again.
void FindViewController::intentionToLoadStores() {
    m_notice->hide();
    m_ui->map->setVisible(true);
    m_ui->map->setShowsUserLocation(!isPositionDenied());
    const LocationCoordinate known = currentLocation();
    if (isKnown(known))
        m_ui->map->setRegion({known, {firstZoomSpan, firstZoomSpan}}, true);
    const ApplicationDelegate* delegate = Application::shared().delegate();
    // With no delegate, or a connection status of zero, the offline branch runs: no request is
    // sent, the map is hidden and the no-network text shown.
    if (delegate && delegate->connectionStatus() != 0) {
        m_ui->nearestStoreTitleLabel->setText(searchingText());
        loadStores();
    } else {
        m_ui->nearestStoreTitleLabel->setText(noNetworkText());
        m_ui->map->setVisible(false);
        m_ui->loading->stopAnimating();
        m_ui->loading->setHidden(true);
    }
    m_ui->nearestStoreLabel->setHidden(true);
}

// Two requests go out, and each answer comes back as its own notification, so `storesLoaded` runs
// once per type.
void FindViewController::loadStores() {
    m_ui->loading->setHidden(false);
    m_ui->loading->startAnimating();
    RedireServer& server = RedireServer::sharedServer();
    server.getStoresLocationsForType(chainStoreType);
    server.getStoresLocationsForType(partnerStoreType);
}

void FindViewController::storesLoaded(const Notification& notification) {
    // Clearing the flag first lets `showPositionState` replace the earlier failure notice with the
    // position state.
    if (m_storesFailed) {
        m_storesFailed = false;
        showPositionState();
    }
    m_ui->loading->stopAnimating();
    m_ui->loading->setHidden(true);
    // Any type other than the partner code fills the chain list.
    StoreList& list = notification.userInfo.value(StoreTypeKey).toString() == partnerStoreType
                          ? m_partnerStores
                          : m_chainStores;
    list.clear();
    const QList<StoreAnnotation> received =
        notification.userInfo.value(StoresAnnotationArrayKey).value<QList<StoreAnnotation>>();
    // Reserves at least 50 places: 12 received stores still reserve 50.
    list.reserve(std::max<qsizetype>(received.size(), 50));
    for (const StoreAnnotation& store : received)
        list.append(std::make_shared<StoreAnnotation>(store));
    // Shows the selected list even when this answer filled the other one, so the first answer to
    // arrive can already put pins on the map.
    addPins();
}

void FindViewController::addPins() {
    m_ui->map->setShowsUserLocation(!isPositionDenied());
    // Segment 1 shows the partner stores; any other index shows the chain stores.
    showPins(m_ui->selector->selectedSegmentIndex() == 1 ? m_partnerStores : m_chainStores);
    m_ui->nearestStoreTitleLabel->setHidden(true);
    m_ui->nearestStoreLabel->setHidden(true);
    m_ui->loading->stopAnimating();
    m_ui->loading->setHidden(true);
}

void FindViewController::updateMap(SegmentedControl* selector) {
    // An empty list takes every store pin off until the new answer arrives.
    showPins({});
    m_ui->nearestStoreTitleLabel->setText(searchingText());
    m_ui->nearestStoreLabel->setHidden(true);
    RedireServer::sharedServer().getStoresLocationsForType(
        selector->selectedSegmentIndex() == 1 ? partnerStoreType : chainStoreType);
    m_ui->loading->setHidden(false);
    m_ui->loading->startAnimating();
}

// Every answer brings new annotations, and the map keeps apart only the very same annotation added twice:
// so the pins of a list refilled since, or of the other list, are taken off by what is on the map, not by
// what the lists hold now.
void FindViewController::showPins(const StoreList& stores) {
    AnnotationList stale;
    // Annotations that are not stores, such as the user's position, fail the cast and stay on the
    // map. `contains` compares the shared pointers, so only the very same objects count as kept.
    for (const std::shared_ptr<MapAnnotation>& pinned : m_ui->map->annotations()) {
        if (std::dynamic_pointer_cast<StoreAnnotation>(pinned) && !stores.contains(pinned))
            stale.append(pinned);
    }
    m_ui->map->removeAnnotations(stale);
    // Pins that are already shown are passed again; the map treats the very same annotation added
    // twice as one.
    m_ui->map->addAnnotations(AnnotationList(stores.begin(), stores.end()));
}

// The failed request is told, instead of the indicator turning for good and the pins staying away unseen.
void FindViewController::requestFailed(const Notification& notification) {
    // Failures of other request types are left to other screens.
    if (notification.userInfo.value(RequestFailedTypeKey).toInt() != RequestTypeGetStoreLocations)
        return;
    m_ui->loading->stopAnimating();
    m_ui->loading->setHidden(true);
    m_ui->nearestStoreTitleLabel->setHidden(true);
    m_storesFailed = true;
    placeNotice(); // its width first: the text's height follows from it
    // The retry clears the flag before reloading, so `showPositionState` may then show the
    // position notice again.
    m_notice->showFailure(
        localizedString(QStringLiteral("finder.failure.text")) + u' ' + failureAdvice(notification), [this] {
            m_storesFailed = false;
            intentionToLoadStores();
            showPositionState();
        });
    // The second call applies the height the notice took on for its text.
    placeNotice();
}

// Without access to the position the stores are still there to see: the map shows all of Norway without
// the position marker, and a line says why, with the way to give access.
void FindViewController::showPositionState() {
    const bool denied = isPositionDenied();
    // Refreshed on every call, so the marker and the locate button follow a change of permission.
    m_ui->map->setShowsUserLocation(!denied);
    m_ui->locateButton->setHidden(denied);
    if (m_storesFailed)
        return; // the stores missing say more than the position missing
    if (!denied) {
        m_notice->hide();
        return;
    }
    // Not animated, so the map jumps straight to the whole country when access is denied.
    m_ui->map->setRegion(norway, false);
    placeNotice();
    m_notice->showProblem(localizedString(QStringLiteral("finder.position.denied.text")),
                          localizedString(QStringLiteral("finder.position.allow")),
                          [this] { m_locationManager->requestAuthorizationAgain(); });
    placeNotice();
}

// A band over the top of the map, below the status line, as tall as its text needs.
void FindViewController::placeNotice() {
    const QRect map = m_ui->map->geometry();
    // The notice keeps its current height; only its place and width come from the map.
    m_notice->setGeometry(map.x() + noticeMargin, map.y() + statusLineHeight + noticeMargin,
                          map.width() - 2 * noticeMargin, m_notice->height());
}

void FindViewController::centerToUsersLocation() {
    const UserLocation* user = m_ui->map->userLocation();
    // Before the first fix there is no position to go to.
    if (!m_ui->map->isUserLocationVisible() || !isKnown(user->location()))
        return;
    m_ui->map->setCenterCoordinate(user->location(), true);
}

void FindViewController::dismissView() {
    dismissViewControllerAnimated(true);
}

AnnotationView*
FindViewController::mapViewViewForAnnotation(MapView* mapView,
                                             const std::shared_ptr<MapAnnotation>& annotation) {
    // Non-store annotations, such as the user's position, get `nullptr`.
    const auto store = std::dynamic_pointer_cast<StoreAnnotation>(annotation);
    if (!store)
        return nullptr;
    // A reused pin keeps the colour, callout and call button set when it was created. Only the
    // annotation and the left accessory are set on every call, because car-wash availability
    // differs per store.
    AnnotationView* view = mapView->dequeueReusableAnnotationViewWithIdentifier(storeReuseIdentifier);
    if (!view) {
        auto* pin = new PinAnnotationView(annotation, storeReuseIdentifier);
        pin->setPinColor(PinAnnotationView::PinColor::Red);
        pin->setAnimatesDrop(true);
        pin->setCanShowCallout(true);
        // Only this device model gets the call button, so only there does the callout offer a
        // call.
        if (Device::model() == QLatin1String("iPhone")) {
            pin->setRightCalloutAccessoryView(callButton());
        }
        view = pin;
    }
    view->setAnnotation(annotation);
    view->setLeftCalloutAccessoryView(store->isWashAvailable() ? carWashView() : nullptr);
    return view;
}

void FindViewController::mapViewAnnotationView(MapView* mapView, AnnotationView* view, QWidget* control) {
    Q_UNUSED(mapView);
    Q_UNUSED(control);
    // Any tap on a callout control of a store pin leads to the same hand-over of the store's
    // number.
    const auto store = std::dynamic_pointer_cast<StoreAnnotation>(view->annotation());
    if (!store)
        return;
    // Where nothing calls (or the number is none), the person sees the number and may copy it.
    handOver(telephoneAddress(store->phone()), this, telephoneNumberCopy(store->phone()));
}

void FindViewController::mapViewDidUpdateUserLocation(MapView* mapView, UserLocation* userLocation) {
    ApplicationDelegate* delegate = Application::shared().delegate();
    // The map zooms in only while no position is stored. Once the delegate has the position, later
    // updates leave the region alone; without a delegate, every update zooms again.
    if (!isKnown(currentLocation()))
        mapView->setRegion({userLocation->location(), {firstZoomSpan, firstZoomSpan}}, true);
    if (delegate)
        delegate->setCurrentLocation(userLocation->location());
}

void FindViewController::locationManagerDidFailWithError(LocationManager* manager, const Error& error) {
    Q_UNUSED(manager);
    // Errors other than a refusal are ignored; updates may still bring a position later.
    if (error.code != LocationErrorDenied)
        return;
    m_ui->nearestStoreLabel->setHidden(true);
    showPositionState();
}

void FindViewController::locationManagerDidChangeAuthorizationStatus(LocationManager* manager,
                                                                     AuthorizationStatus status) {
    Q_UNUSED(manager);
    showPositionState();
    // Updates start again only while the screen is on view; while it is hidden they stay stopped.
    if (status != AuthorizationStatus::Denied && view()->isVisible())
        m_locationManager->startUpdatingLocation();
}

void FindViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Forces the view to load, so `m_locationManager` exists before it is used below.
    view();
    switch (LocationManager::authorizationStatus()) {
    case AuthorizationStatus::Denied:
        showPositionState();
        break;
    case AuthorizationStatus::NotDetermined:
        m_locationManager->requestWhenInUseAuthorization();
        m_locationManager->startUpdatingLocation();
        break;
    // With access already given, nothing is requested or started here.
    default:
        break;
    }
}

void FindViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // The manager is null when the view never loaded.
    if (m_locationManager)
        m_locationManager->stopUpdatingLocation();
}

// The map and its controls follow the screen's height (480 or 568 points).
bool FindViewController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == m_ui->map->parentWidget())
        fitMapToView();
    return BaseViewController::eventFilter(watched, event);
}

void FindViewController::fitMapToView() {
    const QWidget* root = m_ui->map->parentWidget();
    MapView* map = m_ui->map;
    // The map keeps the top edge set in the form and fills the rest of the root. For a 320 × 568
    // root with the map at y 64, the map is 320 × 504; a 40 × 40 locate button goes to (268, 516).
    map->setGeometry(0, map->y(), root->width(), root->height() - map->y());
    m_ui->locateButton->move(root->width() - m_ui->locateButton->width() - 12,
                             root->height() - m_ui->locateButton->height() - 12);
}
