/*
 * Tests the map widget end to end: Mercator conversions, region fitting, pin placement and
 * drawing, land and sea colours, view reuse, callouts, finger gestures, keys, wheel and drag, user
 * location, and tile loading with a disk cache. Most tests build a ShownMap. That is a shown 320 ×
 * 568 window whose map is centred on Oslo with a 0.1° span, and whose Delegate records the views
 * it hands out, the taps and the location events. init resets the configuration and grants
 * location access before each test, so the test that denies access leaves nothing behind. Several
 * checks grab the rendered widget and read pixels, and coordinates are compared with absolute
 * tolerances through near.
 */
#include "platform/core/Configuration.h"
#include "platform/maps/CalloutView.h"
#include "platform/maps/LocationServices.h"
#include "platform/maps/MapTileLayer.h"
#include "platform/maps/MapView.h"
#include "platform/maps/PinAnnotationView.h"
#include "platform/maps/ShorelineDatabase.h"
#include "tests/support/Fingers.h"
#include "tests/support/TemporaryHome.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QHttpServer>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

namespace {

// An annotation that only carries a fixed coordinate, title and subtitle, which is enough for the
// map to place a pin and fill a callout.
class Place : public MapAnnotation {
public:
    Place(LocationCoordinate coordinate, QString title, QString subtitle = {})
        : m_coordinate(coordinate)
        , m_title(std::move(title))
        , m_subtitle(std::move(subtitle)) {}
    LocationCoordinate coordinate() const override { return m_coordinate; }
    QString title() const override { return m_title; }
    QString subtitle() const override { return m_subtitle; }

private:
    LocationCoordinate m_coordinate;
    QString m_title;
    QString m_subtitle;
};

// The centre of every ShownMap; several tests also use it as a pin's coordinate.
const LocationCoordinate oslo{59.9111, 10.7503};

// Makes pins under one reuse identifier, each with a call button, and records what the map tells it.
class Delegate : public MapViewDelegate {
public:
    int viewsCreated = 0;
    QList<AnnotationView*> handedOut;
    QList<QWidget*> tappedControls;
    QList<LocationCoordinate> updates;
    QList<Error> failures;
    QStringList events;

    // Returns null for the map's own user-location annotation, yet the user-location test still
    // finds a view for it, so the map supplies that one itself. A dequeued view is used as it is,
    // so viewsCreated counts only new pins. handedOut records every view given out, new or reused,
    // which is what the reuse test compares against.
    AnnotationView* mapViewViewForAnnotation(MapView* map,
                                             const std::shared_ptr<MapAnnotation>& annotation) override {
        if (annotation.get() == map->userLocation())
            return nullptr;
        // Null when no view under "Place" waits to be reused; only then is a new pin built.
        AnnotationView* view = map->dequeueReusableAnnotationViewWithIdentifier(QStringLiteral("Place"));
        if (!view) {
            ++viewsCreated;
            auto* pin = new PinAnnotationView(annotation, QStringLiteral("Place"));
            pin->setCanShowCallout(true);
            // The button becomes the callout's right accessory; the callout test clicks it and
            // expects mapViewAnnotationView to receive it as the control.
            auto* call = new QPushButton(QStringLiteral("Ring"));
            call->resize(40, 30);
            pin->setRightCalloutAccessoryView(call);
            view = pin;
        }
        handedOut.append(view);
        return view;
    }
    // Records each control tapped in a callout; the callout test expects one entry while the
    // callout is open and none after it closes.
    void mapViewAnnotationView(MapView* map, AnnotationView* view, QWidget* control) override {
        Q_UNUSED(map);
        Q_UNUSED(view);
        tappedControls.append(control);
    }
    // Only the coordinate is kept, and the shared event list interleaves with fail and willStart
    // so tests can check the order of reports.
    void mapViewDidUpdateUserLocation(MapView* map, UserLocation* location) override {
        Q_UNUSED(map);
        updates.append(location->location());
        events.append(QStringLiteral("update"));
    }
    void mapViewDidFailToLocateUserWithError(MapView* map, const Error& error) override {
        Q_UNUSED(map);
        failures.append(error);
        events.append(QStringLiteral("fail"));
    }
    void mapViewWillStartLocatingUser(MapView* map) override {
        Q_UNUSED(map);
        events.append(QStringLiteral("willStart"));
    }
};

// A map of the phone's screen size, shown, around Oslo.
struct ShownMap {
    // Owns the map through the widget parent, so the map is deleted with the window.
    QWidget window;
    MapView* map = new MapView(&window);
    Delegate delegate;

    // The region is set last, after the geometry and show; the fitting test expects the region the
    // map then holds to be the one regionThatFits gives for this size.
    ShownMap() {
        window.resize(320, 568);
        map->setGeometry(0, 0, 320, 568);
        map->setDelegate(&delegate);
        window.show();
        map->setRegion({oslo, {0.1, 0.1}});
    }
};

// Encodes a single 256 × 256 tile of one colour as PNG bytes, which the tile server test returns
// for every request.
QByteArray pngOf(const QColor& color) {
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Absolute difference, inclusive at the boundary; used for degrees, map points and zoom levels
// alike.
bool near(double a, double b, double tolerance) {
    return std::abs(a - b) <= tolerance;
}

} // namespace

class TestMapView : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test with a default Configuration and when-in-use access, so the denial in
    // deniedAccessFailsToLocateWithCodeOne does not carry over.
    void init() {
        Configuration::setCurrent(Configuration());
        LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
    }

    void mercatorRoundTrip_data() {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::newRow("Oslo") << 59.9111 << 10.7503;
        QTest::newRow("Sydney") << -33.87 << 151.21;
        QTest::newRow("origin") << 0.0 << 0.0;
        // Close to both the projection's top and the antimeridian.
        QTest::newRow("far north-west") << 85.0 << -179.9;
    }
    void mercatorRoundTrip() {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        // Converts the coordinate to a map point and back; both parts must return within 1e-9
        // degrees.
        const LocationCoordinate back =
            MapGeometry::coordinateForMapPoint(MapGeometry::mapPointForCoordinate({latitude, longitude}));
        QVERIFY(near(back.latitude, latitude, 1e-9));
        QVERIFY(near(back.longitude, longitude, 1e-9));
    }

    void mercatorPlacesTheOriginAtTheWorldsCentre() {
        QCOMPARE(MapGeometry::mapPointForCoordinate({0, 0}), MapGeometry::worldRect().center());
        // Latitudes beyond the square's edge are drawn on it.
        QVERIFY(near(MapGeometry::mapPointForCoordinate({89.9, -180}).y(), 0, 1e-6));
    }

    void regionThatFitsWidensToTheViewsProportions() {
        ShownMap shown;
        const CoordinateRegion fitted = shown.map->regionThatFits({oslo, {0.1, 0.1}});
        // At 60° north a degree of latitude is drawn twice as tall as one of longitude is wide: the square
        // region is taller than 320 × 568 points, so its height is kept and its width grows.
        QVERIFY(near(fitted.span.latitudeDelta, 0.1, 1e-9));
        // Worked numbers: the region's map height over width is about 2, while the view's is 568 /
        // 320 = 1.775. For the shapes to match, the width must grow to about 0.1 × 2 / 1.775 ≈
        // 0.113°.
        QVERIFY(fitted.span.longitudeDelta > 0.11);
        const MapRect rect = MapGeometry::mapRectForRegion(fitted);
        QVERIFY(near(rect.height() / rect.width(), 568.0 / 320.0, 1e-3));
        QVERIFY(near(fitted.center.latitude, oslo.latitude, 1e-4));
        // The region the map shows is the one that fits.
        QVERIFY(near(shown.map->region().span.latitudeDelta, fitted.span.latitudeDelta, 1e-9));
    }

    void theWorldRectangleShowsTheWholeWorldsWidth() {
        ShownMap shown;
        shown.map->setVisibleMapRect(MapGeometry::worldRect());
        QVERIFY(near(shown.map->visibleMapRect().width(), MapGeometry::worldSize, 1));
        // The expected zoom is log2(320 / 256) ≈ 0.32, the world's width spread over the view's
        // 320 points, where zoom 0 would put it across 256.
        QVERIFY(near(shown.map->zoomLevel(), std::log2(320.0 / 256), 1e-9));
    }

    void pinIsDrawnAtItsCoordinatesPixel() {
        ShownMap shown;
        auto place = std::make_shared<Place>(LocationCoordinate{59.915, 10.74}, QStringLiteral("Butikk"));
        shown.map->addAnnotation(place);
        AnnotationView* view = shown.map->viewForAnnotation(place.get());
        QVERIFY(view);
        // Waits for the pin's drop animation to end so its geometry is final before it is
        // measured.
        QTRY_VERIFY(!static_cast<PinAnnotationView*>(view)->isDropping());
        const QPointF pixel = shown.map->convertCoordinate(place->coordinate());
        // The view's top-left plus its anchor point must land on the coordinate's pixel, rounded
        // to whole pixels.
        QCOMPARE(view->geometry().topLeft() + view->anchorPoint().toPoint(), pixel.toPoint());
        // The red head of the pin sits right above the tip.
        const QImage image = shown.window.grab().toImage();
        // Samples a point (view height − 9) pixels straight above the coordinate's pixel. The
        // check wants a red-dominant colour there and prints the colour found on failure.
        const QColor head = image.pixelColor(pixel.toPoint() - QPoint(0, view->height() - 9));
        QVERIFY2(head.red() > 150 && head.green() < 120, qPrintable(head.name()));
        // The coordinate under the pixel is the pin's.
        const LocationCoordinate back = shown.map->convertPoint(pixel);
        QVERIFY(near(back.latitude, 59.915, 1e-9) && near(back.longitude, 10.74, 1e-9));
    }

    void landAndSeaAreDrawnFromTheShorelines_data() {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<bool>("land");
        QTest::newRow("Oslo S") << 59.9111 << 10.7503 << true;
        QTest::newRow("Bunnefjorden") << 59.83 << 10.73 << false;
        QTest::newRow("the North Sea") << 58.0 << 3.0 << false;
        QTest::newRow("Mjøsa, a lake") << 60.8 << 10.73 << false;
        QTest::newRow("Helgøya, an island in it") << 60.74 << 10.98 << true;
    }
    void landAndSeaAreDrawnFromTheShorelines() {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(bool, land);
        // Checks the database first, so a wrong answer there is told apart from a wrong drawing.
        QCOMPARE(ShorelineDatabase::shared().isLand({latitude, longitude}), land);
        ShownMap shown;
        // Centres on the case's coordinate; (160, 284) is the middle of the 320 × 568 map, so the
        // pixel read is that coordinate's.
        shown.map->setRegion({{latitude, longitude}, {0.05, 0.05}});
        const QColor center = shown.map->grab().toImage().pixelColor(160, 284);
        QCOMPARE(center, land ? MapLandLayer::landColor : MapLandLayer::seaColor);
    }

    void viewsAreReusedByTheirIdentifier() {
        ShownMap shown;
        AnnotationList first;
        // Five places 0.002° apart in latitude, all inside the starting region (about 59.86° to
        // 59.96°), so each gets a view at once.
        for (int i = 0; i < 5; ++i)
            first.append(
                std::make_shared<Place>(LocationCoordinate{59.9 + i * 0.002, 10.75}, QStringLiteral("A")));
        shown.map->addAnnotations(first);
        QCOMPARE(shown.delegate.viewsCreated, 5);
        const QList<AnnotationView*> firstViews = shown.delegate.handedOut;
        // Removing them should put the five views up for reuse under "Place".
        shown.map->removeAnnotations(first);

        AnnotationList second;
        for (int i = 0; i < 3; ++i)
            second.append(
                std::make_shared<Place>(LocationCoordinate{59.91, 10.74 + i * 0.002}, QStringLiteral("B")));
        shown.map->addAnnotations(second);
        // Still five: the three new annotations must take views from the first batch, each bound
        // to its new annotation and visible again.
        QCOMPARE(shown.delegate.viewsCreated, 5);
        for (const std::shared_ptr<MapAnnotation>& annotation : second) {
            AnnotationView* view = shown.map->viewForAnnotation(annotation.get());
            QVERIFY(firstViews.contains(view));
            QCOMPARE(view->annotation(), annotation);
            QVERIFY(view->isVisible());
        }
        QCOMPARE(shown.map->annotations().size(), 3);
    }

    void annotationsOutOfSightHaveNoView() {
        ShownMap shown;
        auto bergen = std::make_shared<Place>(LocationCoordinate{60.39, 5.32}, QStringLiteral("Bergen"));
        shown.map->addAnnotation(bergen);
        // Bergen lies outside the region around Oslo, so no view exists until the map is centred
        // on it.
        QVERIFY(!shown.map->viewForAnnotation(bergen.get()));
        shown.map->setCenterCoordinate(bergen->coordinate());
        QVERIFY(shown.map->viewForAnnotation(bergen.get()));
    }

    void tapOnPinOpensItsCalloutAndItsAccessoryReachesTheDelegate() {
        ShownMap shown;
        auto place =
            std::make_shared<Place>(oslo, QStringLiteral("Korvo Oslo S"), QStringLiteral("Jernbanetorget 1"));
        shown.map->addAnnotation(place);
        AnnotationView* view = shown.map->viewForAnnotation(place.get());
        QTRY_VERIFY(!static_cast<PinAnnotationView*>(view)->isDropping());
        CalloutView* callout = shown.map->calloutView();
        QVERIFY(!callout->isVisible());

        // Clicks near the top centre of the pin's view.
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->width() / 2, 8));
        QVERIFY(callout->isVisible());
        QCOMPARE(callout->titleText(), QStringLiteral("Korvo Oslo S"));
        QCOMPARE(callout->subtitleText(), QStringLiteral("Jernbanetorget 1"));
        QCOMPARE(shown.map->selectedAnnotations(), AnnotationList{place});
        // The callout must sit wholly above the pin.
        QVERIFY(callout->geometry().bottom() <= view->geometry().top());

        QWidget* call = view->rightCalloutAccessoryView();
        QVERIFY(call->isVisible());
        QTest::mouseClick(call, Qt::LeftButton);
        QCOMPARE(shown.delegate.tappedControls, QList<QWidget*>{call});

        // A tap on the map itself closes the callout; the accessory goes back to its pin.
        QTest::mouseClick(shown.map, Qt::LeftButton, {}, QPoint(20, 500));
        // The click above at (20, 500) lands on the map away from the pin at the centre, and the
        // callout must close at once.
        QVERIFY(!callout->isVisible());
        // After closing, the accessory is a child of the pin again, and a click on it no longer
        // reaches the delegate.
        QCOMPARE(call->parentWidget(), view);
        QTest::mouseClick(call, Qt::LeftButton);
        QCOMPARE(shown.delegate.tappedControls.size(), 1);
    }

    void fingersPanAndZoomTheMap_data() {
        QTest::addColumn<int>("fingers");
        QTest::addColumn<QPoint>("moveOrSpans"); // one finger: its move; two: their span at start and end
        QTest::addColumn<int>("zoomChange");     // its sign
        QTest::addColumn<int>("eastwardChange"); // the sign of the centre's change of longitude
        // A finger moving left drags the map with it and brings places further east under the
        // centre, so the centre's longitude rises.
        QTest::newRow("one finger to the left pans east") << 1 << QPoint(-120, 0) << 0 << 1;
        QTest::newRow("one finger to the right pans west") << 1 << QPoint(120, 0) << 0 << -1;
        // The spans grow from 60 to 240 pixels, a fourfold widening; the next row reverses it.
        QTest::newRow("a pinch apart zooms in") << 2 << QPoint(60, 240) << 1 << 0;
        QTest::newRow("a pinch together zooms out") << 2 << QPoint(240, 60) << -1 << 0;
    }
    void fingersPanAndZoomTheMap() {
        QFETCH(int, fingers);
        QFETCH(QPoint, moveOrSpans);
        QFETCH(int, zoomChange);
        QFETCH(int, eastwardChange);
        ShownMap shown;
        const double zoom = shown.map->zoomLevel();
        const double longitude = shown.map->centerCoordinate().longitude;
        const QPoint centre(160, 300);
        if (fingers == 1)
            Fingers::swipe(shown.map, centre, centre + moveOrSpans);
        else
            Fingers::pinch(shown.map, centre, moveOrSpans.x(), moveOrSpans.y());
        // Changes under 1e-6 count as none, so a pan must not change the zoom and a pinch must not
        // move the centre east or west.
        const auto sign = [](double change) { return std::abs(change) < 1e-6 ? 0 : change > 0 ? 1 : -1; };
        QCOMPARE(sign(shown.map->zoomLevel() - zoom), zoomChange);
        QCOMPARE(sign(shown.map->centerCoordinate().longitude - longitude), eastwardChange);
        // x = 160 is the map's horizontal middle, so before the pinch the longitude under the
        // fingers' midpoint was the centre's, and it must still be that afterwards.
        if (fingers == 2) // the place between the fingers stays between them
            QVERIFY(near(shown.map->convertPoint(centre).longitude, longitude, 1e-6));
    }

    void aTapOnAPinOpensItsCalloutAndATapOnTheMapClosesIt() {
        ShownMap shown;
        auto place = std::make_shared<Place>(oslo, QStringLiteral("Korvo Oslo S"));
        shown.map->addAnnotation(place);
        AnnotationView* view = shown.map->viewForAnnotation(place.get());
        QTRY_VERIFY(!static_cast<PinAnnotationView*>(view)->isDropping());
        // The same tap as the mouse test, but through touch; QTRY waits for the callout instead of
        // requiring it right after the tap.
        Fingers::tap(view, QPoint(view->width() / 2, 8));
        QTRY_VERIFY(shown.map->calloutView()->isVisible());
        QCOMPARE(shown.map->selectedAnnotations(), AnnotationList{place});
        Fingers::tap(shown.map, QPoint(20, 500));
        QVERIFY(!shown.map->calloutView()->isVisible());
    }

    void keysWheelAndDragMoveTheMap() {
        ShownMap shown;
        const double zoom = shown.map->zoomLevel();
        shown.map->setFocus();
        QTest::keyClick(shown.map, Qt::Key_Plus);
        // Key zooms animate, so the test waits for the animation to end before reading the level.
        QTRY_VERIFY(!shown.map->isAnimating());
        QVERIFY(near(shown.map->zoomLevel(), zoom + 1, 1e-9));
        QTest::keyClick(shown.map, Qt::Key_Minus);
        QTRY_VERIFY(!shown.map->isAnimating());
        QVERIFY(near(shown.map->zoomLevel(), zoom, 1e-9));

        // The wheel zooms around the cursor: the place under it stays.
        const QPoint cursor(80, 400);
        const LocationCoordinate underCursor = shown.map->convertPoint(cursor);
        // 240 units of vertical angle delta, two standard 120-unit notches. The test expects
        // exactly one more zoom level, at once, with no animation to wait for.
        QWheelEvent wheel(cursor, shown.map->mapToGlobal(cursor), {}, {0, 240}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(shown.map, &wheel);
        QVERIFY(near(shown.map->zoomLevel(), zoom + 1, 1e-9));
        const LocationCoordinate stillThere = shown.map->convertPoint(cursor);
        QVERIFY(near(stillThere.latitude, underCursor.latitude, 1e-7));
        QVERIFY(near(stillThere.longitude, underCursor.longitude, 1e-7));

        // A drag moves the map with the mouse.
        const QPointF before = shown.map->convertCoordinate(oslo);
        QTest::mousePress(shown.map, Qt::LeftButton, {}, QPoint(100, 100));
        QMouseEvent move(QEvent::MouseMove, QPointF(160, 140), shown.map->mapToGlobal(QPointF(160, 140)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(shown.map, &move);
        QTest::mouseRelease(shown.map, Qt::LeftButton, {}, QPoint(160, 140));
        const QPointF moved = shown.map->convertCoordinate(oslo) - before;
        // A press at (100, 100) and a move to (160, 140) make a (60, 40) drag, which must shift
        // Oslo's pixel by the same amount.
        QVERIFY(near(moved.x(), 60, 1e-6) && near(moved.y(), 40, 1e-6));
    }

    void userLocationComesFromTheConfiguredPosition() {
        ShownMap shown;
        shown.map->setShowsUserLocation(true);
        // willStart is reported at once, inside setShowsUserLocation, before any update.
        QCOMPARE(shown.delegate.events, QStringList{QStringLiteral("willStart")});
        // The update arrives later and must match the current Configuration's latitude and
        // longitude within 1e-6 degrees.
        QTRY_COMPARE(shown.delegate.updates.size(), 1);
        const LocationCoordinate configured{Configuration::current().latitude,
                                            Configuration::current().longitude};
        QVERIFY(near(shown.delegate.updates.first().latitude, configured.latitude, 1e-6));
        QVERIFY(near(shown.delegate.updates.first().longitude, configured.longitude, 1e-6));
        QVERIFY(shown.map->isUserLocationVisible());
        QVERIFY(shown.map->annotations().contains(shown.map->annotations().last()));
        QVERIFY(shown.map->viewForAnnotation(shown.map->userLocation()));
    }

    void deniedAccessFailsToLocateWithCodeOne() {
        // Set before the map is built; init restores when-in-use access for the next test.
        LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::Denied);
        ShownMap shown;
        shown.map->setShowsUserLocation(true);
        QTRY_COMPARE(shown.delegate.failures.size(), 1);
        // The failure carries code 1, with no update and no visible user location.
        QCOMPARE(shown.delegate.failures.first().code, 1);
        QVERIFY(shown.delegate.updates.isEmpty());
        QVERIFY(!shown.map->isUserLocationVisible());
    }

    void tilesComeFromTheServerAndThenFromTheDiskCache() {
        // Lives across both maps below, so whatever the first map writes under it is still there
        // for the second.
        TemporaryHome home;
        const QColor tileColor(200, 0, 200);
        int requests = 0;
        auto* server = new QHttpServer;
        // Every tile path gets the same one-colour PNG and is counted. The lambda holds requests
        // and tileColor by reference, so the server is deleted while both still exist.
        server->route(QStringLiteral("/<arg>/<arg>/<arg>.png"), [&](int z, int x, int y) {
            Q_UNUSED(z);
            Q_UNUSED(x);
            Q_UNUSED(y);
            ++requests;
            return QHttpServerResponse("image/png", pngOf(tileColor));
        });
        // listen returns 0 when it fails, which the next check catches; otherwise the URL template
        // takes the chosen port.
        const quint16 port = server->listen(QHostAddress::LocalHost);
        QVERIFY(port);
        const QString urlTemplate = QStringLiteral("http://127.0.0.1:%1/{z}/{x}/{y}.png").arg(port);
        {
            ShownMap shown;
            shown.map->setTileUrlTemplate(urlTemplate);
            // The centre pixel takes the tile colour once a downloaded tile is drawn; QTRY waits
            // for the download.
            QTRY_COMPARE(shown.map->grab().toImage().pixelColor(160, 284), tileColor);
            QVERIFY(requests > 0);
            QVERIFY(QDir(shown.map->tileLayer()->cacheDirectory()).exists());
        }
        delete server; // the server is gone: what was seen comes from the disk
        const int requestsWhileOnline = requests;
        // A new map on the same URL with the server gone. The request count must not change, so
        // every tile it draws comes from disk.
        ShownMap again;
        again.map->setTileUrlTemplate(urlTemplate);
        QTRY_COMPARE(again.map->grab().toImage().pixelColor(160, 284), tileColor);
        QCOMPARE(requests, requestsWhileOnline);
    }
};

QTEST_MAIN(TestMapView)
#include "tst_mapview.moc"
