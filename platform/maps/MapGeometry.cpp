/*
 * Converts between latitude/longitude and Web-Mercator map points, and between regions and
 * rectangles of map points. x grows linearly with longitude. y comes from the Mercator formula on
 * the sine of the latitude, and coordinateForMapPoint inverts both.
 */
#include "platform/maps/MapGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace MapGeometry {

MapRect worldRect() {
    return {0, 0, worldSize, worldSize};
}

QPointF mapPointForCoordinate(const LocationCoordinate& coordinate) {
    // Clamping keeps the sine away from ±1, where the logarithm would be infinite; the limits map
    // to y 0 and worldSize.
    const double latitude = std::clamp(coordinate.latitude, -maximumLatitude, maximumLatitude);
    const double sine = std::sin(latitude * std::numbers::pi / 180);
    const double x = (coordinate.longitude + 180) / 360;
    // E.g. latitude 0 and longitude 0: x = 180/360 = 0.5, sine 0, log 1 = 0, so y = 0.5, the
    // middle of the square.
    const double y = 0.5 - std::log((1 + sine) / (1 - sine)) / (4 * std::numbers::pi);
    return {x * worldSize, y * worldSize};
}

LocationCoordinate coordinateForMapPoint(const QPointF& point) {
    const double x = point.x() / worldSize;
    const double y = point.y() / worldSize;
    // This inverts the forward y: y 0.5 gives atan(1) = π/4, and 90 − 360·(π/4)/π = 0°.
    const double latitude =
        90 - 360 * std::atan(std::exp((y - 0.5) * 2 * std::numbers::pi)) / std::numbers::pi;
    return {latitude, x * 360 - 180};
}

MapRect mapRectForRegion(const CoordinateRegion& region) {
    const LocationCoordinate& center = region.center;
    const QPointF northWest = mapPointForCoordinate(
        {center.latitude + region.span.latitudeDelta / 2, center.longitude - region.span.longitudeDelta / 2});
    const QPointF southEast = mapPointForCoordinate(
        {center.latitude - region.span.latitudeDelta / 2, center.longitude + region.span.longitudeDelta / 2});
    // normalized keeps the width and height positive whatever the signs of the deltas.
    return QRectF(northWest, southEast).normalized();
}

CoordinateRegion regionForMapRect(const MapRect& rect) {
    const LocationCoordinate northWest = coordinateForMapPoint(rect.topLeft());
    const LocationCoordinate southEast = coordinateForMapPoint(rect.bottomRight());
    const LocationCoordinate center = coordinateForMapPoint(rect.center());
    // The latitude delta is north minus south because y grows southwards. The centre is converted
    // on its own since Mercator y is not linear in latitude.
    return {center, {northWest.latitude - southEast.latitude, southEast.longitude - northWest.longitude}};
}

} // namespace MapGeometry
