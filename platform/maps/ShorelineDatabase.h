#pragma once

#include "platform/maps/MapGeometry.h"

#include <QList>
#include <QPolygonF>
#include <QString>

#include <array>
#include <memory>

// The five resolutions of the shoreline data, coarsest first.
enum class ShorelineResolution { Crude, Low, Intermediate, High, Full };

// One fillable outline, in map points.
struct ShorelinePolygon {
    int level = 1; // 1 land, 2 lake, 3 island in a lake, 4 pond on such an island
    QPolygonF points;
    QRectF bounds;

    bool isLand() const { return level % 2 == 1; }
};

// The outlines of one geographic bin in the order they are painted over the sea: the dry areas joined
// along the bin's edges first, then the outlines lying wholly inside the bin, lowest level first.
struct ShorelineBin {
    QRectF bounds;
    QList<ShorelinePolygon> polygons;
};

// The world's shorelines from the binned GSHHG files that GMT uses (netCDF). Bins are read only when a
// region asks for them, and kept, so panning back costs nothing. A missing file gives no land: the map
// then shows the sea alone rather than failing.
class ShorelineDatabase {
public:
    explicit ShorelineDatabase(const QString& directory = QStringLiteral("/usr/share/gmt-gshhg"));
    ~ShorelineDatabase();

    static ShorelineDatabase& shared();
    // Fine enough to look right at the zoom level (0: the world in 256 pixels), coarse enough to draw fast.
    static ShorelineResolution resolutionForZoomLevel(double zoomLevel);

    QList<std::shared_ptr<const ShorelineBin>> binsInRect(ShorelineResolution resolution,
                                                          const MapRect& rect);
    // Whether the coordinate lies on land (islands in lakes count, lakes and ponds do not).
    bool isLand(const LocationCoordinate& coordinate,
                ShorelineResolution resolution = ShorelineResolution::Full);

private:
    class File;
    File& file(ShorelineResolution resolution);

    QString m_directory;
    std::array<std::unique_ptr<File>, 5> m_files;
};
