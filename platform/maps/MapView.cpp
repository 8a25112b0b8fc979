/*
 * Shows a pannable, zoomable Web-Mercator map widget whose camera is a centre in map points plus a
 * scale in pixels per map point. Every change of view goes through moveCamera, which either jumps
 * or animates, and then through showCamera, which clamps the camera, lays out the annotation views
 * and repaints. m_requestedRect records what the caller asked to see, so a resize can fit it
 * again. Annotation views are made on demand for annotations in sight and recycled into m_reusable
 * when they leave. Mouse, touch, wheel and key input all end in the same camera calls.
 */
#include "platform/maps/MapView.h"

#include "platform/core/Configuration.h"
#include "platform/core/StringTable.h"
#include "platform/maps/CalloutView.h"
#include "platform/maps/MapTileLayer.h"
#include "platform/maps/PinAnnotationView.h"
#include "platform/maps/ShorelineDatabase.h"
#include "platform/maps/UserLocationView.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Upper bound on the camera's scale. minimumScale gives the lower bound, which depends on the
// width.
constexpr double highestScale = 0.5; // zoom level 19: a street corner fills the screen
// Manhattan distance in pixels that a press or touch must move before it counts as a pan rather
// than a tap. For example, a move of (3,0) is still a tap, and (2,3) is a drag.
constexpr int dragThreshold = 4;
// The margin lets views that are partly off screen stay, so pins near an edge do not flicker in
// and out.
constexpr int viewMargin = 60; // annotation views this far outside the map are still kept
constexpr int animationMilliseconds = 350;

} // namespace

MapView::MapView(QWidget* parent)
    : QWidget(parent)
    , m_land(ShorelineDatabase::shared())
    , m_callout(new CalloutView(this)) {
    // Strong focus is needed so that the arrow and +/- keys in keyPressEvent reach the widget.
    setFocusPolicy(Qt::StrongFocus);
    // The widget tells Qt it paints every pixel itself, so Qt skips clearing the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setCursor(Qt::OpenHandCursor);
    setAccessibleName(localizedString(QStringLiteral("map.accessibleName")));
    // A tile layer is created only when the configured template is non-empty.
    setTileUrlTemplate(Configuration::current().mapTileUrl);
    connect(&m_tracker, &PositionTracker::positionUpdated, this, &MapView::userLocationUpdated);
    // m_delegate is weak, so the delegate is fetched and checked for null each time it is used.
    connect(&m_tracker, &PositionTracker::failed, this, [this](const Error& error) {
        if (MapViewDelegate* delegate = m_delegate.get())
            delegate->mapViewDidFailToLocateUserWithError(this, error);
    });
}

MapView::~MapView() {
    // The tracker is stopped before the members are destroyed, so no position updates arrive
    // during destruction.
    m_tracker.stop();
}

// Camera

double MapView::minimumScale() const {
    // This is the scale at which the whole world is exactly as wide as the view. The max with 1
    // keeps it positive before the widget has a size.
    return std::max(width(), 1) / MapGeometry::worldSize;
}

MapView::Camera MapView::fitting(const MapRect& rect) const {
    // The smaller ratio is taken so that the whole rectangle fits in both directions. The 1e-9
    // floor keeps a zero-sized rectangle from dividing by zero, and the result is then capped by
    // clamped at highestScale.
    const double scale = std::min(std::max(width(), 1) / std::max(rect.width(), 1e-9),
                                  std::max(height(), 1) / std::max(rect.height(), 1e-9));
    return clamped({rect.center(), scale});
}

MapView::Camera MapView::clamped(Camera camera) const {
    camera.scale = std::clamp(camera.scale, minimumScale(), highestScale);
    // Never past the world's edges, unless the world is smaller than the view: then centred.
    const double halfWidth = width() / 2.0 / camera.scale;
    const double halfHeight = height() / 2.0 / camera.scale;
    const double world = MapGeometry::worldSize;
    // halfWidth is in map points. If the view at this scale is at least as wide as the world,
    // there is no room to move, so the centre is pinned to the middle. Otherwise the centre is
    // kept at least halfWidth from each edge.
    camera.center.setX(halfWidth * 2 >= world ? world / 2
                                              : std::clamp(camera.center.x(), halfWidth, world - halfWidth));
    camera.center.setY(
        halfHeight * 2 >= world ? world / 2 : std::clamp(camera.center.y(), halfHeight, world - halfHeight));
    return camera;
}

MapRect MapView::visibleRectOf(const Camera& camera) const {
    // The view's pixel size is divided by the scale to give the visible size in map points,
    // centred on the camera.
    const QSizeF size(width() / camera.scale, height() / camera.scale);
    return {camera.center - QPointF(size.width() / 2, size.height() / 2), size};
}

MapRect MapView::visibleMapRect() const {
    return visibleRectOf(m_camera);
}

void MapView::setVisibleMapRect(const MapRect& rect, bool animated) {
    // The rectangle as asked for is stored, not the fitted one, so a later resize fits the same
    // request to the new proportions.
    m_requestedRect = rect;
    moveCamera(fitting(rect), animated);
}

CoordinateRegion MapView::region() const {
    return MapGeometry::regionForMapRect(visibleMapRect());
}

void MapView::setRegion(const CoordinateRegion& region, bool animated) {
    setVisibleMapRect(MapGeometry::mapRectForRegion(region), animated);
}

CoordinateRegion MapView::regionThatFits(const CoordinateRegion& region) const {
    const MapRect rect = MapGeometry::mapRectForRegion(region);
    // This uses the same fit as fitting but without clamping. The returned region is therefore not
    // limited by the zoom range or the world's edges.
    const double scale = std::min(std::max(width(), 1) / std::max(rect.width(), 1e-9),
                                  std::max(height(), 1) / std::max(rect.height(), 1e-9));
    return MapGeometry::regionForMapRect(visibleRectOf({rect.center(), scale}));
}

LocationCoordinate MapView::centerCoordinate() const {
    return MapGeometry::coordinateForMapPoint(m_camera.center);
}

void MapView::setCenterCoordinate(const LocationCoordinate& coordinate, bool animated) {
    // The current scale is kept and only the centre moves. The request is recorded as what this
    // camera actually shows.
    const Camera camera = clamped({MapGeometry::mapPointForCoordinate(coordinate), m_camera.scale});
    m_requestedRect = visibleRectOf(camera);
    moveCamera(camera, animated);
}

double MapView::zoomLevel() const {
    // At zoom 0 the world is 256 pixels wide (scale × worldSize = 256), and each doubling of the
    // scale adds one level.
    return std::log2(m_camera.scale * MapGeometry::worldSize / 256);
}

bool MapView::isAnimating() const {
    // m_animation is a QPointer, so it reads null once the animation has been deleted on stop.
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

QPointF MapView::pointForMapPoint(const QPointF& mapPoint) const {
    // Converts map points to widget pixels relative to the view centre. convertPoint does the
    // inverse.
    return (mapPoint - m_camera.center) * m_camera.scale + QPointF(width() / 2.0, height() / 2.0);
}

QPointF MapView::convertCoordinate(const LocationCoordinate& coordinate) const {
    return pointForMapPoint(MapGeometry::mapPointForCoordinate(coordinate));
}

LocationCoordinate MapView::convertPoint(const QPointF& point) const {
    return MapGeometry::coordinateForMapPoint(
        m_camera.center + (point - QPointF(width() / 2.0, height() / 2.0)) / m_camera.scale);
}

void MapView::moveCamera(const Camera& camera, bool animated) {
    // Any running animation is cancelled first. Deleting a running QAbstractAnimation stops it,
    // and its finished handler does not run.
    delete m_animation;
    // An animation is skipped when the widget is hidden or has never been given a scale. A scale
    // of 0 (the initial value) would make the geometric interpolation below divide by zero.
    if (!animated || !isVisible() || m_camera.scale <= 0)
        return showCamera(camera);
    // The land as it is now is stretched while the camera moves; the new land is drawn once it has arrived.
    m_snapshotRect = visibleMapRect();
    // The snapshot is rendered at the device pixel ratio so it stays sharp on high-density
    // screens.
    m_snapshot = QPixmap(size() * devicePixelRatioF());
    m_snapshot.setDevicePixelRatio(devicePixelRatioF());
    {
        QPainter painter(&m_snapshot);
        m_land.paint(painter, m_snapshotRect, m_camera.scale, devicePixelRatioF());
    }
    const Camera start = m_camera;
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(animationMilliseconds);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, start, camera](const QVariant& value) {
        const double t = value.toDouble();
        // The scale is interpolated geometrically so the zoom feels even. For example, going from
        // 0.001 to 0.004, halfway (t = 0.5) gives 0.002, not 0.0025. The centre is interpolated
        // linearly.
        const double scale = start.scale * std::pow(camera.scale / start.scale, t);
        showCamera({start.center + (camera.center - start.center) * t, scale});
    });
    connect(animation, &QVariantAnimation::finished, this, [this, camera] {
        // Clearing the snapshot makes paintEvent return to drawing live land and tiles at the
        // final camera.
        m_snapshot = {};
        showCamera(camera);
    });
    m_animation = animation;
    // With DeleteWhenStopped, Qt frees the animation when it ends, and m_animation then reads
    // null.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void MapView::showCamera(const Camera& camera) {
    // Every camera change is clamped here, so interpolated animation steps also stay inside the
    // world. The views are laid out before repainting.
    m_camera = clamped(camera);
    layoutAnnotationViews();
    update();
}

void MapView::zoomBy(double factor, const QPointF& around, bool animated) {
    // anchor is the map point currently under 'around'.
    const QPointF anchor =
        m_camera.center + (around - QPointF(width() / 2.0, height() / 2.0)) / m_camera.scale;
    // The scale is clamped before the centre is solved, so the anchor holds even when the
    // requested factor is cut short. clamped may still shift the centre at the world's edges.
    const double scale = std::clamp(m_camera.scale * factor, minimumScale(), highestScale);
    // The map point under the cursor stays under it.
    const Camera camera =
        clamped({anchor - (around - QPointF(width() / 2.0, height() / 2.0)) / scale, scale});
    m_requestedRect = visibleRectOf(camera);
    moveCamera(camera, animated);
}

void MapView::panBy(const QPointF& pixels, bool animated) {
    // Pixel offsets are divided by the scale to give map points. For example, 100 px at scale 0.01
    // is 10000 map points.
    const Camera camera = clamped({m_camera.center + pixels / m_camera.scale, m_camera.scale});
    m_requestedRect = visibleRectOf(camera);
    moveCamera(camera, animated);
}

// Drawing

void MapView::setTileUrlTemplate(const QString& urlTemplate) {
    // The previous layer is destroyed whenever the template changes, including its cache folder
    // handle and pending work.
    delete m_tileLayer;
    m_tileLayer = nullptr;
    if (urlTemplate.isEmpty())
        return;
    m_tileLayer = new MapTileLayer(urlTemplate, this);
    // qOverload picks the parameterless update(), since QWidget::update is overloaded.
    connect(m_tileLayer, &MapTileLayer::tileArrived, this, qOverload<>(&QWidget::update));
    update();
}

void MapView::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    // During an animation only the stretched snapshot is drawn over the sea colour. The tiles and
    // live land wait until the camera settles.
    if (!m_snapshot.isNull() && isAnimating()) {
        painter.fillRect(rect(), MapLandLayer::seaColor);
        // The snapshot is drawn into wherever its map rectangle now falls on screen, which
        // stretches or shrinks it as the scale changes.
        const QRectF target(pointForMapPoint(m_snapshotRect.topLeft()),
                            pointForMapPoint(m_snapshotRect.bottomRight()));
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, m_snapshot, QRectF(m_snapshot.rect()));
        return;
    }
    m_land.paint(painter, visibleMapRect(), m_camera.scale, devicePixelRatioF());
    // Tiles are painted after the land, so they cover it.
    if (m_tileLayer)
        m_tileLayer->paint(painter, visibleMapRect(), m_camera.scale);
}

void MapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize cancels the animation and refits the last request, so the view shows the same area
    // after the size changes.
    delete m_animation;
    showCamera(fitting(m_requestedRect));
}

// Annotations

void MapView::addAnnotation(const std::shared_ptr<MapAnnotation>& annotation) {
    addAnnotations({annotation});
}

void MapView::addAnnotations(const AnnotationList& annotations) {
    for (const std::shared_ptr<MapAnnotation>& annotation : annotations) {
        // As on the phone, adding an annotation that is already there changes nothing.
        if (!annotation || m_annotations.contains(annotation))
            continue;
        m_annotations.append(annotation);
        // The drop flag lasts only until the next layout. The layout call below clears it, so only
        // annotations in sight at this point fall into place.
        m_dropping.insert(annotation.get());
    }
    layoutAnnotationViews();
}

void MapView::removeAnnotation(const std::shared_ptr<MapAnnotation>& annotation) {
    removeAnnotations({annotation});
}

void MapView::removeAnnotations(const AnnotationList& annotations) {
    for (const std::shared_ptr<MapAnnotation>& annotation : annotations) {
        // removeOne returns false for annotations this map does not hold, so those are skipped.
        if (!annotation || !m_annotations.removeOne(annotation))
            continue;
        // The annotation is deselected before its view is recycled, so the callout and accessory
        // connections are released first.
        if (m_selected == annotation)
            deselectAnnotation(annotation);
        m_dropping.remove(annotation.get());
        if (AnnotationView* view = m_views.value(annotation.get()))
            recycle(view);
    }
}

// The user location is added only while it is both requested and updating. It is never stored in
// m_annotations.
AnnotationList MapView::annotations() const {
    AnnotationList all = m_annotations;
    if (isUserLocationVisible())
        all.append(m_userLocation);
    return all;
}

AnnotationView* MapView::viewForAnnotation(const MapAnnotation* annotation) const {
    return m_views.value(annotation);
}

AnnotationView* MapView::dequeueReusableAnnotationViewWithIdentifier(const QString& identifier) {
    // Dead QPointer entries, left by views deleted elsewhere, are discarded until a live view is
    // found or the identifier runs out.
    while (m_reusable.contains(identifier)) {
        const auto found = m_reusable.find(identifier);
        QPointer<AnnotationView> view = *found;
        m_reusable.erase(found);
        if (view) {
            view->prepareForReuse();
            return view;
        }
    }
    return nullptr;
}

AnnotationView* MapView::makeView(const std::shared_ptr<MapAnnotation>& annotation) {
    AnnotationView* view = nullptr;
    if (MapViewDelegate* delegate = m_delegate.get())
        view = delegate->mapViewViewForAnnotation(this, annotation);
    // If the delegate returns null, the user location gets its own marker and anything else gets a
    // pin that can show a callout.
    if (!view && annotation == m_userLocation)
        view = new UserLocationView(annotation);
    if (!view) {
        auto* pin = new PinAnnotationView(annotation, QStringLiteral("pin"));
        pin->setCanShowCallout(true);
        view = pin;
    }
    view->setAnnotation(annotation);
    view->setParent(this);
    // A reused view may still be connected to this map from its earlier use. Dropping those
    // connections keeps a tap from calling annotationViewTapped twice.
    view->disconnect(this);
    connect(view, &AnnotationView::tapped, this, [this, view] { annotationViewTapped(view); });
    m_views.insert(annotation.get(), view);
    return view;
}

void MapView::recycle(AnnotationView* view) {
    // If this view's callout is showing, the callout is dismissed so it does not stay anchored to
    // a hidden, reassigned view.
    if (view == m_callout->annotationView())
        m_callout->dismiss();
    view->hide();
    view->setSelected(false);
    // The entry must be removed before the annotation is cleared, because the hash key is the
    // annotation's pointer.
    m_views.remove(view->annotation().get());
    view->setAnnotation(nullptr);
    m_reusable.insert(view->reuseIdentifier(), view);
}

void MapView::layoutAnnotationViews() {
    const QRectF area = QRectF(rect()).adjusted(-viewMargin, -viewMargin, viewMargin, viewMargin);
    const AnnotationList all = annotations();
    for (const std::shared_ptr<MapAnnotation>& annotation : all) {
        const QPointF point = convertCoordinate(annotation->coordinate());
        AnnotationView* view = m_views.value(annotation.get());
        // Off-screen views are recycled, except for the selected annotation's view, which is kept
        // with its callout.
        if (!area.contains(point)) {
            if (view && annotation != m_selected)
                recycle(view);
            continue;
        }
        const bool added = !view;
        if (added)
            view = makeView(annotation);
        // The view is positioned before it is shown, so it never appears at a stale spot.
        view->placeAnchorAt(point);
        if (added) {
            view->show();
            // A pin drops only if it was just added and the map is visible. Views that appear
            // because of panning or zooming just show up.
            view->didAddToMap(m_dropping.contains(annotation.get()) && isVisible());
        }
    }
    m_dropping.clear();
    // The user's marker under the pins, the callout over everything.
    if (AnnotationView* marker = m_views.value(m_userLocation.get()))
        marker->lower();
    // The callout follows its view after every layout and stays above all annotation views.
    m_callout->reposition();
    m_callout->raise();
}

void MapView::annotationViewTapped(AnnotationView* view) {
    // Tapping the already selected annotation does nothing, which avoids tearing down and
    // rebuilding its callout.
    if (view->annotation() && view->annotation() != m_selected)
        selectAnnotation(view->annotation(), true);
}

void MapView::selectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool animated) {
    Q_UNUSED(animated);
    if (m_selected)
        deselectAnnotation(m_selected);
    AnnotationView* view = m_views.value(annotation.get());
    // Only annotations that have a view, that is, ones in sight, can be selected. Otherwise
    // nothing is selected, even though any earlier selection has been cleared.
    if (!view)
        return;
    m_selected = annotation;
    view->setSelected(true);
    // The view is marked selected either way, but the callout needs both permission and a
    // non-empty title.
    if (!view->canShowCallout() || annotation->title().isEmpty())
        return;
    m_callout->showFor(view);
    // Only accessories that are buttons report taps. Their connections are stored so that
    // deselection can cut them.
    for (QWidget* accessory : {view->leftCalloutAccessoryView(), view->rightCalloutAccessoryView()}) {
        auto* control = qobject_cast<QAbstractButton*>(accessory);
        if (!control)
            continue;
        m_accessoryConnections.append(
            connect(control, &QAbstractButton::clicked, this, [this, view, control] {
                if (MapViewDelegate* delegate = m_delegate.get())
                    delegate->mapViewAnnotationView(this, view, control);
            }));
    }
}

void MapView::deselectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool animated) {
    Q_UNUSED(animated);
    // Requests for anything other than the current selection are ignored, including null.
    if (!annotation || annotation != m_selected)
        return;
    for (const QMetaObject::Connection& connection : std::as_const(m_accessoryConnections))
        disconnect(connection);
    m_accessoryConnections.clear();
    if (AnnotationView* view = m_views.value(annotation.get()))
        view->setSelected(false);
    m_callout->dismiss();
    m_selected = nullptr;
}

AnnotationList MapView::selectedAnnotations() const {
    return m_selected ? AnnotationList{m_selected} : AnnotationList{};
}

// The device's position

void MapView::setShowsUserLocation(bool shows) {
    // Setting the same value again neither restarts nor stops the tracker, and the delegate is not
    // told anything.
    if (shows == m_showsUserLocation)
        return;
    m_showsUserLocation = shows;
    MapViewDelegate* delegate = m_delegate.get();
    if (shows) {
        if (delegate)
            delegate->mapViewWillStartLocatingUser(this);
        m_tracker.start();
        return;
    }
    m_tracker.stop();
    // Clearing the updating flag drops the user location from annotations(), so layouts stop
    // placing its marker.
    m_userLocation->setUpdating(false);
    if (m_selected == m_userLocation)
        deselectAnnotation(m_userLocation);
    if (AnnotationView* marker = m_views.value(m_userLocation.get()))
        recycle(marker);
    if (delegate)
        delegate->mapViewDidStopLocatingUser(this);
}

bool MapView::isUserLocationVisible() const {
    return m_showsUserLocation && m_userLocation->isUpdating();
}

void MapView::userLocationUpdated(const LocationCoordinate& location) {
    m_userLocation->setLocation(location);
    // The first update makes the user location visible, and the layout then creates its marker if
    // it is in sight.
    m_userLocation->setUpdating(true);
    layoutAnnotationViews();
    if (MapViewDelegate* delegate = m_delegate.get())
        delegate->mapViewDidUpdateUserLocation(this, m_userLocation.get());
}

// Interaction

void MapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    m_dragging = false;
    // The press position and centre are kept so each move pans from the press itself, rather than
    // adding up small steps.
    m_pressPosition = event->position().toPoint();
    m_pressCenter = m_camera.center;
    // Grabbing the map stops any running camera animation.
    delete m_animation;
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed)
        return;
    const QPoint moved = event->position().toPoint() - m_pressPosition;
    if (!m_dragging && moved.manhattanLength() < dragThreshold)
        return;
    if (!m_dragging)
        setCursor(Qt::ClosedHandCursor);
    m_dragging = true;
    // Dragging right moves the centre left, so the map follows the pointer.
    const Camera camera = clamped({m_pressCenter - QPointF(moved) / m_camera.scale, m_camera.scale});
    m_requestedRect = visibleRectOf(camera);
    showCamera(camera);
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_pressed)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    setCursor(Qt::OpenHandCursor);
    // A tap on the map itself closes the callout.
    if (!m_dragging && m_selected)
        deselectAnnotation(m_selected, true);
    m_dragging = false;
}

bool MapView::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // Touch events are handled here before QWidget::event, which would otherwise route them
        // elsewhere.
        return touchEvent(static_cast<QTouchEvent*>(event));
    default:
        return QWidget::event(event);
    }
}

bool MapView::touchEvent(QTouchEvent* event) {
    QList<QPointF> fingers;
    for (const QEventPoint& point : event->points()) {
        // Lifted fingers are left out, so the count reflects only the fingers still down.
        if (point.state() != QEventPoint::Released)
            fingers.append(point.position());
    }
    if (event->type() == QEvent::TouchBegin) {
        // A single finger starting on a child (a pin or the callout) is declined, so the touch can
        // reach that child as a click instead of panning the map.
        if (fingers.size() == 1 && childAt(fingers.first().toPoint())) {
            event->ignore();
            return false;
        }
        delete m_animation;
        m_touchMoved = false;
        // Clearing the baseline makes followFingers take this first set of fingers as its starting
        // point.
        m_touchStart.clear();
    }
    if (event->type() == QEvent::TouchCancel) {
        m_touchStart.clear();
        return true;
    }
    if (event->type() == QEvent::TouchEnd) {
        if (!m_touchMoved && m_selected)
            deselectAnnotation(m_selected, true);
        m_touchStart.clear();
        return true;
    }
    followFingers(fingers);
    return true;
}

void MapView::followFingers(const QList<QPointF>& fingers) {
    // A change in finger count resets the baseline to the current fingers and camera. This also
    // happens on the first call after TouchBegin, because m_touchStart was just cleared.
    if (fingers.size() != m_touchStart.size()) {
        // A finger more or fewer: the gesture goes on from here, without a jump.
        m_touchStart = fingers;
        m_touchStartCamera = m_camera;
        return;
    }
    if (fingers.isEmpty())
        return;
    const QPointF viewCenter(width() / 2.0, height() / 2.0);
    QPointF from = m_touchStart.first();
    QPointF to = fingers.first();
    double scale = m_touchStartCamera.scale;
    // Only the first two fingers are used. The span ratio scales the start camera; for example, a
    // span going from 100 to 200 px doubles the scale.
    if (fingers.size() >= 2) {
        from = (m_touchStart[0] + m_touchStart[1]) / 2;
        to = (fingers[0] + fingers[1]) / 2;
        const double startSpan = QLineF(m_touchStart[0], m_touchStart[1]).length();
        const double span = QLineF(fingers[0], fingers[1]).length();
        if (startSpan > 0)
            scale = std::clamp(scale * span / startSpan, minimumScale(), highestScale);
    }
    // Before the gesture has moved, a shift under the threshold with no change in scale is treated
    // as a possible tap. After that, every change is followed.
    if (!m_touchMoved && (to - from).manhattanLength() < dragThreshold && scale == m_touchStartCamera.scale)
        return;
    m_touchMoved = true;
    // The map point that was between the fingers stays between them.
    const QPointF held = m_touchStartCamera.center + (from - viewCenter) / m_touchStartCamera.scale;
    const Camera camera = clamped({held - (to - viewCenter) / scale, scale});
    m_requestedRect = visibleRectOf(camera);
    showCamera(camera);
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event) {
    zoomBy(2, event->position(), true);
}

void MapView::wheelEvent(QWheelEvent* event) {
    // One standard notch is 120 units. The factor 2^(notches/2) zooms by about 1.414 per notch, so
    // two notches double the scale.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0)
        zoomBy(std::pow(2.0, notches / 2), event->position(), false);
    // The event is accepted even without vertical movement, so a horizontal-only wheel event does
    // not propagate to the parent.
    event->accept();
}

void MapView::keyPressEvent(QKeyEvent* event) {
    const QPointF center(width() / 2.0, height() / 2.0);
    switch (event->key()) {
    case Qt::Key_Plus:
    // The Equal key is accepted too, so + works without Shift on layouts where it shares a key
    // with =.
    case Qt::Key_Equal:
        return zoomBy(2, center, true);
    case Qt::Key_Minus:
        return zoomBy(0.5, center, true);
    case Qt::Key_Left:
        // Each arrow key pans by a quarter of the view in that direction.
        return panBy({-width() / 4.0, 0}, true);
    case Qt::Key_Right:
        return panBy({width() / 4.0, 0}, true);
    case Qt::Key_Up:
        return panBy({0, -height() / 4.0}, true);
    case Qt::Key_Down:
        return panBy({0, height() / 4.0}, true);
    default:
        return QWidget::keyPressEvent(event);
    }
}
