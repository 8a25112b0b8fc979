#pragma once

#include "platform/core/LocationCoordinate.h"

#include <QPointF>
#include <QRectF>

// The phone map's geometry: Web-Mercator "map points", of which the whole world is a square of 2^28 on a
// side with the origin at its north-west corner, and regions given as a centre and a span in degrees.

struct CoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
};

struct CoordinateRegion {
    LocationCoordinate center;
    CoordinateSpan span;
};

// A rectangle of map points (x to the east, y to the south).
using MapRect = QRectF;

namespace MapGeometry {

// Web-Mercator stops short of the poles: beyond this latitude the square would be infinitely tall.
inline constexpr double maximumLatitude = 85.0511287798066;
inline constexpr double worldSize = 268435456.0; // 2^28 map points

MapRect worldRect();
QPointF mapPointForCoordinate(const LocationCoordinate& coordinate);
LocationCoordinate coordinateForMapPoint(const QPointF& point);
MapRect mapRectForRegion(const CoordinateRegion& region);
CoordinateRegion regionForMapRect(const MapRect& rect);

} // namespace MapGeometry
