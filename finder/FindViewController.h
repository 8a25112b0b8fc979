#pragma once

#include "platform/maps/LocationManager.h"
#include "platform/maps/MapView.h"
#include "screens/BaseViewController.h"
#include "service/StoreAnnotation.h"

#include <QList>

#include <memory>

class ActivityIndicator;
class QAbstractButton;
class ContentNotice;
class QLabel;
class SegmentedControl;
struct Notification;
namespace Ui {
class FindViewController;
}

using StoreList = QList<std::shared_ptr<StoreAnnotation>>;

// The store finder: the chain's own stores, or its stores at the partner's fuel stations, as pins on a map
// around the user. A pin's callout names the store and its address, shows a car-wash symbol where there is
// one and, on an iPhone, a button that calls the store.
class FindViewController : public BaseViewController, public MapViewDelegate, public LocationManagerDelegate {
    Q_OBJECT
public:
    explicit FindViewController(QObject* parent = nullptr);
    ~FindViewController() override;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void intentionToLoadStores();
    void loadStores();
    void storesLoaded(const Notification& notification);
    void addPins();
    void updateMap(SegmentedControl* selector);
    void centerToUsersLocation();
    void dismissView();

    AnnotationView* mapViewViewForAnnotation(MapView* mapView,
                                             const std::shared_ptr<MapAnnotation>& annotation) override;
    void mapViewAnnotationView(MapView* mapView, AnnotationView* view, QWidget* control) override;
    void mapViewDidUpdateUserLocation(MapView* mapView, UserLocation* userLocation) override;
    void locationManagerDidFailWithError(LocationManager* manager, const Error& error) override;
    void locationManagerDidChangeAuthorizationStatus(LocationManager* manager,
                                                     AuthorizationStatus status) override;

    // Outlets
    MapView* map() const;
    SegmentedControl* selector() const;
    ActivityIndicator* loading() const;
    QLabel* nearestStoreTitleLabel() const;
    QLabel* nearestStoreLabel() const;
    QAbstractButton* locateButton() const;
    LocationManager* locationManager() const { return m_locationManager; }
    // Over the map: why the stores or the position are missing, with what to do about it.
    ContentNotice* notice() const { return m_notice; }
    // The last list received of each store type (none before the first answer).
    const StoreList& chainStores() const { return m_chainStores; }
    const StoreList& partnerStores() const { return m_partnerStores; }

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;

private:
    void observeNotifications();
    void requestFailed(const Notification& notification);
    // Makes the store pins on the map exactly these stores.
    void showPins(const StoreList& stores);
    void fitMapToView();
    void showPositionState();
    void placeNotice();
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::unique_ptr<Ui::FindViewController> m_ui;
    ContentNotice* m_notice = nullptr;
    LocationManager* m_locationManager = nullptr;
    StoreList m_chainStores;
    StoreList m_partnerStores;
    bool m_storesFailed = false;
};
