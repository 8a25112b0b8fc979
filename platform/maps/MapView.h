#pragma once

#include "platform/core/WeakDelegate.h"
#include "platform/maps/AnnotationView.h"
#include "platform/maps/MapGeometry.h"
#include "platform/maps/MapLandLayer.h"
#include "platform/maps/PositionTracker.h"
#include "platform/maps/UserLocation.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QPointer>
#include <QWidget>

#include <memory>

class CalloutView;
class MapTileLayer;
class MapView;
class QTouchEvent;
class QVariantAnimation;

using AnnotationList = QList<std::shared_ptr<MapAnnotation>>;

class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;
    // Null keeps the map's standard view: the position marker for the user location, a red pin otherwise.
    virtual AnnotationView* mapViewViewForAnnotation(MapView* mapView,
                                                     const std::shared_ptr<MapAnnotation>& annotation) {
        Q_UNUSED(mapView);
        Q_UNUSED(annotation);
        return nullptr;
    }
    // A control among a callout's accessories was tapped
    // (mapView:annotationView:calloutAccessoryControlTapped:).
    virtual void mapViewAnnotationView(MapView* mapView, AnnotationView* view, QWidget* control) {
        Q_UNUSED(mapView);
        Q_UNUSED(view);
        Q_UNUSED(control);
    }
    virtual void mapViewDidUpdateUserLocation(MapView* mapView, UserLocation* userLocation) {
        Q_UNUSED(mapView);
        Q_UNUSED(userLocation);
    }
    virtual void mapViewDidFailToLocateUserWithError(MapView* mapView, const Error& error) {
        Q_UNUSED(mapView);
        Q_UNUSED(error);
    }
    virtual void mapViewWillStartLocatingUser(MapView* mapView) { Q_UNUSED(mapView); }
    virtual void mapViewDidStopLocatingUser(MapView* mapView) { Q_UNUSED(mapView); }
};

// The phone's map: real coastlines in Web-Mercator (with a tile server's streets over them when one is
// configured), a region to show, annotations as views that its delegate makes and reuses, the callout of
// a tapped annotation, and the device's own position. A person pans by dragging or with the arrow keys,
// zooms with the wheel, a double click or the + and - keys.
class MapView : public QWidget {
    Q_OBJECT
public:
    explicit MapView(QWidget* parent = nullptr);
    ~MapView() override;

    MapViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(MapViewDelegate* delegate) { m_delegate = delegate; }

    // What is shown
    MapRect visibleMapRect() const;
    // Shows at least the rectangle, centred (the world rectangle shows the whole world).
    void setVisibleMapRect(const MapRect& rect, bool animated = false);
    CoordinateRegion region() const;
    void setRegion(const CoordinateRegion& region, bool animated = false);
    // The region as the view would show it: widened to the view's proportions.
    CoordinateRegion regionThatFits(const CoordinateRegion& region) const;
    LocationCoordinate centerCoordinate() const;
    void setCenterCoordinate(const LocationCoordinate& coordinate, bool animated = false);
    double zoomLevel() const; // 0: the world 256 pixels wide
    bool isAnimating() const;
    QPointF convertCoordinate(const LocationCoordinate& coordinate) const;
    LocationCoordinate convertPoint(const QPointF& point) const;

    // Annotations
    void addAnnotation(const std::shared_ptr<MapAnnotation>& annotation);
    void addAnnotations(const AnnotationList& annotations);
    void removeAnnotation(const std::shared_ptr<MapAnnotation>& annotation);
    void removeAnnotations(const AnnotationList& annotations);
    // With the user location while it is shown and known.
    AnnotationList annotations() const;
    // The view of an annotation in sight, null otherwise.
    AnnotationView* viewForAnnotation(const MapAnnotation* annotation) const;
    AnnotationView* dequeueReusableAnnotationViewWithIdentifier(const QString& identifier);
    void selectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool animated = false);
    void deselectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool animated = false);
    AnnotationList selectedAnnotations() const;
    CalloutView* calloutView() const { return m_callout; }

    // The device's position
    bool showsUserLocation() const { return m_showsUserLocation; }
    void setShowsUserLocation(bool shows);
    UserLocation* userLocation() const { return m_userLocation.get(); }
    bool isUserLocationVisible() const;

    // An XYZ tile server over the shoreline map; empty for none. Set from the configuration at first.
    void setTileUrlTemplate(const QString& urlTemplate);
    MapTileLayer* tileLayer() const { return m_tileLayer; }

    void zoomBy(double factor, const QPointF& around, bool animated);
    void panBy(const QPointF& pixels, bool animated);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // One finger pans, two pinch-zoom around the point between them, a tap closes the callout; a finger on
    // a pin or the callout is left to reach it as a click.
    bool event(QEvent* event) override;

private:
    struct Camera {
        QPointF center; // map points
        double scale;   // pixels per map point
    };
    Camera fitting(const MapRect& rect) const;
    Camera clamped(Camera camera) const;
    void moveCamera(const Camera& camera, bool animated);
    void showCamera(const Camera& camera);
    MapRect visibleRectOf(const Camera& camera) const;
    QPointF pointForMapPoint(const QPointF& mapPoint) const;
    double minimumScale() const;

    void layoutAnnotationViews();
    AnnotationView* makeView(const std::shared_ptr<MapAnnotation>& annotation);
    void recycle(AnnotationView* view);
    void annotationViewTapped(AnnotationView* view);
    bool touchEvent(QTouchEvent* event);
    void followFingers(const QList<QPointF>& fingers);
    void userLocationUpdated(const LocationCoordinate& location);

    WeakDelegate<MapViewDelegate> m_delegate;
    Camera m_camera{MapGeometry::worldRect().center(), 0};
    MapRect m_requestedRect = MapGeometry::worldRect(); // fitted again when the view's size changes
    QPointer<QVariantAnimation> m_animation;
    QPixmap m_snapshot; // the land as the animation started, stretched while it runs
    MapRect m_snapshotRect;
    MapLandLayer m_land;
    MapTileLayer* m_tileLayer = nullptr;

    AnnotationList m_annotations;
    QHash<const MapAnnotation*, QPointer<AnnotationView>> m_views;
    QMultiHash<QString, QPointer<AnnotationView>> m_reusable;
    QSet<const MapAnnotation*> m_dropping; // added since the last layout: their pins fall into place
    std::shared_ptr<MapAnnotation> m_selected;
    CalloutView* m_callout;
    QList<QMetaObject::Connection> m_accessoryConnections;

    bool m_showsUserLocation = false;
    std::shared_ptr<UserLocation> m_userLocation = std::make_shared<UserLocation>();
    PositionTracker m_tracker;

    QPoint m_pressPosition;
    QPointF m_pressCenter;
    bool m_pressed = false;
    bool m_dragging = false;

    // Where the fingers on the map were when their number last changed, and the camera then.
    QList<QPointF> m_touchStart;
    Camera m_touchStartCamera{};
    bool m_touchMoved = false;
};
