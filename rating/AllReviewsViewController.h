#pragma once

#include "platform/core/LocationCoordinate.h"
#include "platform/maps/LocationManager.h"
#include "platform/maps/MapView.h"
#include "platform/widgets/SearchBar.h"
#include "platform/widgets/TabBarController.h"
#include "platform/widgets/TableView.h"
#include "screens/BaseViewController.h"
#include "service/StoreAnnotation.h"
#include "storage/Store.h"

#include <QAbstractButton>
#include <QList>

#include <memory>
#include <optional>

class QLabel;
class SegmentedControl;
struct Notification;
namespace Ui {
class AllReviewsViewController;
}

// The coffee ratings of all stores: the stores nearest to the member under a
// map of them, all stores by their two-month average, and a search by name or
// address. A touched store opens its weekly progression.
class AllReviewsViewController : public BaseViewController,
                                 public TableViewDataSource,
                                 public TableViewDelegate,
                                 public SearchBarDelegate,
                                 public MapViewDelegate,
                                 public LocationManagerDelegate {
    Q_OBJECT
public:
    enum ListType { NearYou = 0, TopRated = 1, SearchResults = 2 };
    static constexpr int maximumNearestStores = 10;

    explicit AllReviewsViewController(QObject* parent = nullptr);
    ~AllReviewsViewController() override;

    int currentViewType() const { return m_currentViewType; }
    std::optional<LocationCoordinate> currentLocation() const { return m_currentLocation; }

    void loadStoreFromDB();
    void updateNearestStores();
    void sortStoresByRating();
    void searchStoreByString(const QString& text);
    void storesReloaded();
    void reloadCurrentView();
    void checkLocationNotAvailable();
    void ratingsHandler(const Notification& notification);
    void locationsHandler(const Notification& notification);
    void topSegmentedControlValueChanged();
    void dismissView();

    // The order of the nearest list: a store without a position after the other;
    // else the nearer first, and two stores whose distances differ by less than
    // the double's epsilon equal. Answers -1 when a comes first, 1 when b does, 0
    // when they are equal.
    static int compareByDistance(const Store& a, const Store& b, const LocationCoordinate& from);

    // The lists as they stand (none before they were made).
    const QList<Store>& allStores() const { return m_allStores; }
    const std::optional<QList<Store>>& nearestStores() const { return m_nearestStores; }
    const std::optional<QList<Store>>& topRatedStores() const { return m_topRatedStores; }
    const std::optional<QList<Store>>& searchResults() const { return m_searchResults; }
    const QList<std::shared_ptr<StoreAnnotation>>& storePins() const { return m_storePins; }

    // Outlets: null while the view is not loaded.
    QLabel* topBarTitleLabel() const;
    QWidget* contentView() const;
    SegmentedControl* topSegmentedControl() const;
    MapView* reviewsMapView() const;
    QWidget* reviewsSplitterView() const;
    QLabel* reviewsNearYouLabel() const;
    SearchBar* reviewsSearchBar() const;
    QWidget* searchBarBackgroundView() const;
    TableView* reviewsTableView() const;
    QLabel* noLocationServiceLabel() const;
    QAbstractButton* topBarCloseButton() const;

    // Table
    int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    // Search bar
    void searchBarTextDidBeginEditing(SearchBar* searchBar) override;
    void searchBarTextDidEndEditing(SearchBar* searchBar) override;
    void searchBarTextDidChange(SearchBar* searchBar, const QString& text) override;
    void searchBarSearchButtonClicked(SearchBar* searchBar) override;
    void searchBarCancelButtonClicked(SearchBar* searchBar) override;
    // Map
    AnnotationView* mapViewViewForAnnotation(MapView* mapView,
                                             const std::shared_ptr<MapAnnotation>& annotation) override;
    void mapViewDidUpdateUserLocation(MapView* mapView, UserLocation* userLocation) override;
    void mapViewDidFailToLocateUserWithError(MapView* mapView, const Error& error) override;
    // Location manager
    void locationManagerDidFailWithError(LocationManager* manager, const Error& error) override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QList<Store>* currentList() const;
    void placeTable();
    void requestFailed(const Notification& notification);

    std::unique_ptr<Ui::AllReviewsViewController> m_ui;
    std::unique_ptr<LocationManager> m_locationManager;
    int m_currentViewType = NearYou;
    QList<Store> m_allStores;
    std::optional<QList<Store>> m_nearestStores;
    std::optional<QList<Store>> m_topRatedStores;
    std::optional<QList<Store>> m_searchResults;
    std::optional<QString> m_searchText;
    QList<std::shared_ptr<StoreAnnotation>> m_storePins;
    int m_locationAnswers = 0;
    bool m_positionUpdated = false;
    bool m_locationError = false;
    std::optional<LocationCoordinate> m_currentLocation;
};
