/*
 * Reads the binned shoreline netCDF files and turns each geographic bin into fillable polygons in
 * map points. ShorelineDatabase::file opens one File per resolution on first use; it reads the bin
 * index at construction and, on request, one bin's packed segments. Segments crossing the bin's
 * edge are joined along that edge into land outlines by joinCrossingSegments, while closed
 * outlines are kept and ordered by level. Each file caches its bins, weighed by point count, and
 * hands them out as shared pointers. binsInRect turns a map rectangle into file bins, and isLand
 * tests a point against the bins it touches, in paint order.
 */
#include "platform/maps/ShorelineDatabase.h"

#include "platform/core/DebugLog.h"
#include "platform/maps/NetCdf.h"

#include <QCache>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Points are stored as offsets from the bin's south-west corner in 1/65535 of the bin's size.
constexpr int maximumOffset = 65535;
// The length of the walk round the edge; positions run from 0 up to this value, which is the
// south-west corner again.
constexpr int perimeter = 4 * maximumOffset;
constexpr int insideBin = 4; // the entry "side" of an outline that never touches the bin's edges

// One run of points as packed in the file; sides are 0 south, 1 east, 2 north, 3 west, or
// insideBin for an outline that never touches the edge.
struct Segment {
    int level = 0;
    int entrySide = insideBin;
    int exitSide = insideBin;
    QList<QPoint> offsets; // from the south-west corner, unsigned
};

// A point on the bin's edge as a distance walked counter-clockwise from the south-west corner: along the
// south side, up the east side, back along the north side and down the west side.
int perimeterPosition(int side, const QPoint& offset) {
    // Example: offset (0, 1000) on the west side lies at 3 × 65535 + 64535 = 261140, just before
    // the walk closes at 262140.
    switch (side) {
    case 0:
        return offset.x();
    case 1:
        return maximumOffset + offset.y();
    case 2:
        return 2 * maximumOffset + (maximumOffset - offset.x());
    default:
        return 3 * maximumOffset + (maximumOffset - offset.y());
    }
}

int forwardDistance(int from, int to) {
    // The counter-clockwise distance, kept in 0 to perimeter − 1 even when to lies behind from:
    // from 260000 to 100 it is 2240.
    return ((to - from) % perimeter + perimeter) % perimeter;
}

// The four corners as offsets, at perimeter positions 0, 1, 2 and 3 times the side's length.
const QPoint corners[4] = {{0, 0}, {maximumOffset, 0}, {maximumOffset, maximumOffset}, {0, maximumOffset}};

// Joins the segments that cross the bin into closed outlines of the dry areas: from a segment's exit, the
// outline follows the edge counter-clockwise (taking the corners it passes) to the next segment's entry,
// until it is back at the entry it started from. The data is oriented so that this encloses land.
QList<QList<QPoint>> joinCrossingSegments(const QList<Segment>& segments) {
    // Only segments that touch the edge take part, held as indices into segments and sorted by
    // where they enter.
    QList<int> open;
    for (int i = 0; i < segments.size(); ++i) {
        if (segments[i].entrySide != insideBin)
            open.append(i);
    }
    auto entryPosition = [&](int i) {
        return perimeterPosition(segments[i].entrySide, segments[i].offsets.first());
    };
    std::sort(open.begin(), open.end(), [&](int a, int b) { return entryPosition(a) < entryPosition(b); });

    QList<QList<QPoint>> outlines;
    while (!open.isEmpty()) {
        const int first = open.takeFirst();
        // The outline starts with the first segment's own points; corners and later segments are
        // appended in walk order.
        QList<QPoint> outline = segments[first].offsets;
        int current = first;
        // Each step consumes a segment; the bound only guards against inconsistent data.
        for (qsizetype step = 0; step <= segments.size(); ++step) {
            const int exit = perimeterPosition(segments[current].exitSide, segments[current].offsets.last());
            int next = first;
            // The walk back to the starting entry is the default, so the outline closes unless
            // another open entry comes first.
            int nearest = forwardDistance(exit, entryPosition(first));
            for (int candidate : std::as_const(open)) {
                const int distance = forwardDistance(exit, entryPosition(candidate));
                if (distance < nearest) {
                    nearest = distance;
                    next = candidate;
                }
            }
            // The first corner strictly ahead of the exit: an exit at 1000 on the south side gives
            // corner 1, at 65535.
            const int firstCorner = exit / maximumOffset + 1;
            for (int corner = firstCorner; corner < firstCorner + 4; ++corner) {
                const int distance = forwardDistance(exit, (corner % 4) * maximumOffset);
                // Stops at the first corner not before the next entry. Example: exit 1000 and next
                // entry 66035 on the east side give nearest 65035; corner 1, 64535 ahead, is
                // taken, and corner 2 is not.
                if (distance == 0 || distance >= nearest)
                    break;
                outline.append(corners[corner % 4]);
            }
            if (next == first)
                break;
            // Taken out of open so that no later outline uses the same segment again.
            open.removeOne(next);
            outline.append(segments[next].offsets);
            current = next;
        }
        outlines.append(outline);
    }
    return outlines;
}

} // namespace

// One resolution's file: the bin index read at opening, each bin's outlines read and joined on first use.
class ShorelineDatabase::File {
public:
    // Any failure leaves m_id at -1, which the destructor and isOpen check before touching the
    // file.
    explicit File(const QString& path)
        : m_nc(NetCdf::library()) {
        if (!m_nc || !QFile::exists(path) ||
            m_nc->open(QFile::encodeName(path).constData(), NC_NOWRITE, &m_id) != NC_NOERR) {
            DebugLog::write(
                QStringLiteral("Shoreline data %1 cannot be read: the map shows no land").arg(path));
            m_id = -1;
            return;
        }
        // The bin count must equal columns × rows, since a bin's index is row × columns + column.
        const bool ok = scalar("Bin_size_in_minutes", m_binMinutes) &&
                        scalar("N_bins_in_360_longitude_range", m_columns) &&
                        scalar("N_bins_in_180_degree_latitude_range", m_rows) &&
                        wholeArray("Embedded_node_levels_in_a_bin", m_nodeLevels) &&
                        wholeArray("N_segments_in_a_bin", m_segmentCounts) &&
                        wholeArray("Id_of_first_segment_in_a_bin", m_firstSegments) &&
                        variable("Embedded_npts_levels_exit_entry_for_a_segment", m_segmentInfoId) &&
                        variable("Id_of_first_point_in_a_segment", m_segmentStartId) &&
                        variable("Relative_longitude_from_SW_corner_of_bin", m_longitudeId) &&
                        variable("Relative_latitude_from_SW_corner_of_bin", m_latitudeId) &&
                        m_binMinutes > 0 && m_columns * m_rows == m_segmentCounts.size();
        if (!ok) {
            DebugLog::write(QStringLiteral("Shoreline data %1 is not in the expected form").arg(path));
            m_nc->close(m_id);
            m_id = -1;
        }
    }
    ~File() {
        if (m_id >= 0)
            m_nc->close(m_id);
    }

    bool isOpen() const { return m_id >= 0; }
    double binDegrees() const { return m_binMinutes / 60.0; }
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }

    std::shared_ptr<const ShorelineBin> bin(int index) {
        // QCache owns a heap copy of the shared pointer; the bin itself lives on while any caller
        // holds it, even after eviction.
        if (std::shared_ptr<const ShorelineBin>* cached = m_cache.object(index))
            return *cached;
        auto bin = std::make_shared<const ShorelineBin>(readBin(index));
        // The cost is the bin's point count plus one, so even an empty bin counts against the
        // 4,000,000 limit.
        qsizetype cost = 1;
        for (const ShorelinePolygon& polygon : bin->polygons)
            cost += polygon.points.size();
        m_cache.insert(index, new std::shared_ptr<const ShorelineBin>(bin), cost);
        return bin;
    }

private:
    bool variable(const char* name, int& id) const { return m_nc->inqVarid(m_id, name, &id) == NC_NOERR; }

    bool scalar(const char* name, int& value) const {
        int id = 0;
        return variable(name, id) && m_nc->getVarInt(m_id, id, &value) == NC_NOERR;
    }

    template <typename T> bool wholeArray(const char* name, QList<T>& values) const {
        int id = 0;
        int dimension = 0;
        size_t length = 0;
        if (!variable(name, id) || m_nc->inqVardimid(m_id, id, &dimension) != NC_NOERR ||
            m_nc->inqDimlen(m_id, dimension, &length) != NC_NOERR)
            return false;
        values.resize(qsizetype(length));
        // A zero-length array needs no read; range reports success for it.
        return range(id, 0, values.size(), values.data());
    }

    bool range(int id, size_t start, qsizetype count, int* values) const {
        const size_t size = size_t(count);
        return count == 0 || m_nc->getVaraInt(m_id, id, &start, &size, values) == NC_NOERR;
    }
    bool range(int id, size_t start, qsizetype count, short* values) const {
        const size_t size = size_t(count);
        return count == 0 || m_nc->getVaraShort(m_id, id, &start, &size, values) == NC_NOERR;
    }

    std::optional<QList<Segment>> readSegments(int index) const {
        // A bin's segment info and start ids are a consecutive slice that begins at its first
        // segment id.
        const int count = m_segmentCounts[index];
        QList<int> info(count);
        QList<int> starts(count);
        if (!range(m_segmentInfoId, size_t(m_firstSegments[index]), count, info.data()) ||
            !range(m_segmentStartId, size_t(m_firstSegments[index]), count, starts.data()))
            return std::nullopt;

        // A bin's points lie together in the file: one read of the span serves all its segments.
        int first = INT_MAX;
        int end = 0;
        for (int i = 0; i < count; ++i) {
            first = std::min(first, starts[i]);
            // Example: starts 100 and 130 with 30 and 12 points give first 100 and end 142, so one
            // read covers 42 points.
            end = std::max(end, starts[i] + (info[i] >> 9));
        }
        // With no segments, first stays at INT_MAX, so the size is forced to zero instead of end −
        // first.
        QList<short> longitudes(count ? end - first : 0);
        QList<short> latitudes(longitudes.size());
        if (!range(m_longitudeId, size_t(first), longitudes.size(), longitudes.data()) ||
            !range(m_latitudeId, size_t(first), latitudes.size(), latitudes.data()))
            return std::nullopt;

        QList<Segment> segments;
        for (int i = 0; i < count; ++i) {
            Segment segment;
            // Each info word packs the point count above bit 9, the level in bits 6 to 8, the
            // entry side in bits 3 to 5 and the exit side in bits 0 to 2: 5185 is 10 points, level
            // 1, entering south and leaving east.
            const int points = info[i] >> 9;
            segment.level = (info[i] >> 6) & 7;
            segment.entrySide = (info[i] >> 3) & 7;
            segment.exitSide = info[i] & 7;
            // Levels 5 and 6 are Antarctica's ice front and grounding line; the ice front is its coast.
            if (segment.level == 6 || points < 2)
                continue;
            if (segment.level == 5)
                segment.level = 1;
            segment.offsets.reserve(points);
            for (int p = starts[i] - first; p < starts[i] - first + points; ++p)
                segment.offsets.append({quint16(longitudes[p]), quint16(latitudes[p])});
            segments.append(segment);
        }
        return segments;
    }

    ShorelineBin readBin(int index) const {
        const double size = binDegrees();
        // File columns start at 0° longitude, and those from 180° on wrap to the west; row 0 is
        // the northernmost. With 10° bins (36 columns), index 40 is column 4, row 1, giving west
        // 40 and south 70; column 20 gives west −160.
        double west = (index % m_columns) * size;
        if (west >= 180)
            west -= 360;
        const double south = 90 - (index / m_columns + 1) * size;
        auto toMap = [&](const QPoint& offset) {
            return MapGeometry::mapPointForCoordinate(
                {south + offset.y() * size / maximumOffset, west + offset.x() * size / maximumOffset});
        };
        auto polygonOf = [&](const QList<QPoint>& offsets, int level) {
            ShorelinePolygon polygon;
            polygon.level = level;
            polygon.points.reserve(offsets.size());
            for (const QPoint& offset : offsets)
                polygon.points.append(toMap(offset));
            polygon.bounds = polygon.points.boundingRect();
            return polygon;
        };

        ShorelineBin bin;
        // Corner 3 is the north-west and corner 1 the south-east, so the bounds run from the map's
        // top-left to its bottom-right.
        bin.bounds = QRectF(toMap(corners[3]), toMap(corners[1]));
        const std::optional<QList<Segment>> segments = readSegments(index);
        // An unreadable bin keeps its bounds but has no outlines, so it draws as sea.
        if (!segments)
            return bin;

        const bool crossed = std::any_of(segments->begin(), segments->end(),
                                         [](const Segment& s) { return s.entrySide != insideBin; });
        if (!crossed) {
            // The whole bin lies in one area; its corners say which (all four agree).
            const int level = (quint16(m_nodeLevels[index]) >> 9) & 7;
            if (level % 2 == 1)
                bin.polygons.append(polygonOf({corners[0], corners[1], corners[2], corners[3]}, level));
        }
        // Joined outlines are always land, level 1, and are painted before the inner outlines.
        for (const QList<QPoint>& outline : joinCrossingSegments(*segments))
            bin.polygons.append(polygonOf(outline, 1));

        QList<Segment> inside;
        std::copy_if(segments->begin(), segments->end(), std::back_inserter(inside),
                     [](const Segment& s) { return s.entrySide == insideBin; });
        // Stable, so outlines of equal level keep file order; lower levels come first, so lakes
        // paint over land and islands over lakes.
        std::stable_sort(inside.begin(), inside.end(),
                         [](const Segment& a, const Segment& b) { return a.level < b.level; });
        for (const Segment& segment : inside)
            bin.polygons.append(polygonOf(segment.offsets, segment.level));
        return bin;
    }

    const NetCdf* m_nc;
    int m_id = -1;
    int m_binMinutes = 0;
    int m_columns = 0;
    int m_rows = 0;
    QList<short> m_nodeLevels;
    QList<short> m_segmentCounts;
    QList<int> m_firstSegments;
    int m_segmentInfoId = 0;
    int m_segmentStartId = 0;
    int m_longitudeId = 0;
    int m_latitudeId = 0;
    // Bounded by points held: a day of panning over the world at full resolution must not fill memory.
    QCache<int, std::shared_ptr<const ShorelineBin>> m_cache{4'000'000};
};

ShorelineDatabase::ShorelineDatabase(const QString& directory)
    : m_directory(directory) {}

ShorelineDatabase::~ShorelineDatabase() = default;

ShorelineDatabase& ShorelineDatabase::shared() {
    static ShorelineDatabase database;
    return database;
}

// Example: zoom 4.5 gives Low, and zoom 10 and above gives Full.
ShorelineResolution ShorelineDatabase::resolutionForZoomLevel(double zoomLevel) {
    if (zoomLevel < 2)
        return ShorelineResolution::Crude;
    if (zoomLevel < 5)
        return ShorelineResolution::Low;
    if (zoomLevel < 7)
        return ShorelineResolution::Intermediate;
    if (zoomLevel < 10)
        return ShorelineResolution::High;
    return ShorelineResolution::Full;
}

ShorelineDatabase::File& ShorelineDatabase::file(ShorelineResolution resolution) {
    // Created on first use and kept even when it fails to open, so a missing file is logged once
    // and never retried.
    std::unique_ptr<File>& file = m_files[size_t(resolution)];
    if (!file) {
        // One letter per resolution, in enum order, completes the file name.
        static const char letters[] = "clihf";
        file = std::make_unique<File>(QStringLiteral("%1/binned_GSHHS_%2.nc")
                                          .arg(m_directory, QChar::fromLatin1(letters[int(resolution)])));
    }
    return *file;
}

QList<std::shared_ptr<const ShorelineBin>> ShorelineDatabase::binsInRect(ShorelineResolution resolution,
                                                                         const MapRect& rect) {
    File& data = file(resolution);
    QList<std::shared_ptr<const ShorelineBin>> bins;
    // Clipped to the world so that only coordinates inside it are converted.
    const MapRect visible = rect.intersected(MapGeometry::worldRect());
    if (!data.isOpen() || visible.isEmpty())
        return bins;
    const LocationCoordinate northWest = MapGeometry::coordinateForMapPoint(visible.topLeft());
    const LocationCoordinate southEast = MapGeometry::coordinateForMapPoint(visible.bottomRight());
    const double size = data.binDegrees();
    // Columns counted from 180° west, rows from the north pole, as the file counts them.
    const int firstColumn = int(std::floor((northWest.longitude + 180) / size));
    const int lastColumn = std::min(int(std::ceil((southEast.longitude + 180) / size)), data.columns()) - 1;
    const int firstRow = std::max(int(std::floor((90 - northWest.latitude) / size)), 0);
    const int lastRow = std::min(int(std::ceil((90 - southEast.latitude) / size)), data.rows()) - 1;
    // Shifts from columns counted at 180° west to the file's columns counted from 0°: with 10°
    // bins, column 1 (−170°) becomes file column 19.
    const int columnOfGreenwich = int(std::lround(180 / size));
    for (int row = firstRow; row <= lastRow; ++row) {
        // Negative columns, from a rectangle that starts west of the world, are skipped.
        for (int column = std::max(firstColumn, 0); column <= lastColumn; ++column) {
            const int fileColumn = (column + columnOfGreenwich) % data.columns();
            bins.append(data.bin(row * data.columns() + fileColumn));
        }
    }
    return bins;
}

bool ShorelineDatabase::isLand(const LocationCoordinate& coordinate, ShorelineResolution resolution) {
    const QPointF point = MapGeometry::mapPointForCoordinate(coordinate);
    bool land = false;
    for (const std::shared_ptr<const ShorelineBin>& bin :
         binsInRect(resolution, QRectF(point, QSizeF(1, 1)))) {
        if (!bin->bounds.contains(point))
            continue;
        // The last outline painted over the point decides, as on the map.
        for (const ShorelinePolygon& polygon : bin->polygons) {
            // The cheap bounds test runs first; odd-even filling matches the polygon's inside as
            // painted.
            if (polygon.bounds.contains(point) && polygon.points.containsPoint(point, Qt::OddEvenFill))
                land = polygon.isLand();
        }
    }
    return land;
}
