/*
 * Renders ProgressionGraphView into a RecordingDevice, whose RecordingEngine logs each ellipse
 * with its brush, each line with its pen and the order of every primitive, so tests check geometry
 * and drawing order without reading pixels. The paint helper sizes a graph, sets its ratings,
 * renders it into a new device and hands the device back. Tests cover the six dashed grid lines,
 * where points land for each rating and age, the segments joining the points, the limit of eight
 * points, and the text description of each point.
 */
#include "rating/ProgressionGraphView.h"

#include <QPaintEngine>
#include <QPainter>
#include <QtTest>

namespace {

// What a painter drew, primitive by primitive, with the pen of the moment.
class RecordingEngine : public QPaintEngine {
public:
    struct Line {
        QLineF line;
        QPen pen;
    };
    struct Circle {
        QRectF rect;
        QBrush brush;
    };
    QList<Line> lines;
    QList<Circle> circles;
    // Lines drawn with a solid pen are tagged "segment" and any other pen style "grid"; polygons
    // and paths are tagged too, so an unexpected one breaks the order comparisons.
    QStringList order; // "circle", "segment" or "grid"

    RecordingEngine()
        : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // QPainter reports pen and brush changes here before drawing, so keeping the latest lets each
    // primitive record what it was drawn with.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
    }
    void drawEllipse(const QRectF& rect) override {
        circles.append({rect, m_brush});
        order.append(QStringLiteral("circle"));
    }
    void drawLines(const QLineF* lineArray, int count) override {
        for (int i = 0; i < count; ++i) {
            lines.append({lineArray[i], m_pen});
            order.append(m_pen.style() == Qt::SolidLine ? QStringLiteral("segment") : QStringLiteral("grid"));
        }
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {
        order.append(QStringLiteral("polygon"));
    }
    void drawPath(const QPainterPath&) override { order.append(QStringLiteral("path")); }
    Type type() const override { return User; }

private:
    QPen m_pen;
    QBrush m_brush;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size)
        : m_size(size) {}
    // The engine is mutable because this const method must return a non-const pointer to it.
    QPaintEngine* paintEngine() const override { return &m_engine; }
    RecordingEngine& engine() { return m_engine; }

protected:
    // Reports the requested size with a device pixel ratio of 1, so painting is not scaled and
    // recorded coordinates equal widget coordinates.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    QSize m_size;
    mutable RecordingEngine m_engine;
};

// Circle centres in draw order, which tests match to points from oldest to newest.
QList<QPointF> centres(const RecordingEngine& engine) {
    QList<QPointF> points;
    for (const auto& circle : engine.circles)
        points.append(circle.rect.center());
    return points;
}

// Allows a 0.001 tolerance because the x spacing comes from a division such as (300 - 18) / 7.
bool near(const QPointF& a, const QPointF& b) {
    return std::abs(a.x() - b.x()) < 1e-3 && std::abs(a.y() - b.y()) < 1e-3;
}

} // namespace

class TestProgressionGraphView : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingDevice> paint(const QList<double>& ratings, QSize size = {300, 150}) {
        // The graph is never shown; render paints it straight onto the device.
        ProgressionGraphView graph;
        graph.resize(size);
        graph.setRatingsList(ratings);
        auto device = std::make_unique<RecordingDevice>(size);
        graph.render(device.get(), QPoint(), QRegion(), QWidget::RenderFlags());
        return device;
    }

private slots:
    void gridOfSixDashedLines() {
        const auto device = paint({});
        const RecordingEngine& engine = device->engine();
        QVERIFY(engine.circles.isEmpty());
        QCOMPARE(engine.lines.size(), 6);
        // Grid rows run from 6 to 144 in steps of 27.6, i.e. (150 - 12) / 5, and each line ends at
        // x 289.8.
        const QList<qreal> expectedY{6, 33.6, 61.2, 88.8, 116.4, 144};
        for (int j = 0; j < 6; ++j) {
            const auto& line = engine.lines[j];
            QCOMPARE(line.line.p1(), QPointF(0, expectedY[j]));
            QCOMPARE(line.line.p2(), QPointF(289.8, expectedY[j]));
            QCOMPARE(line.pen.widthF(), 0.5);
            QCOMPARE(line.pen.color(), QColor(0, 255, 0));
            // Qt's dashes are in pen widths: 3 points drawn and 2 left out.
            QCOMPARE(line.pen.dashPattern(), (QList<qreal>{6, 4}));
            QCOMPARE(line.pen.dashOffset(), 0.0);
        }
    }

    void ratingFourOldestOnTheSecondLine() {
        // The list is newest first, but points are drawn oldest first from x 6, spaced (300 - 18)
        // / 7 apart. The y position is 6 + (5 - rating) * 27.6, so rating 4 gives 33.6 and rating
        // 2 gives 88.8.
        const auto device = paint({2.0, 4.0});
        const QList<QPointF> points = centres(device->engine());
        QCOMPARE(points.size(), 2);
        QVERIFY(near(points[0], QPointF(6, 33.6)));
        QVERIFY(near(points[1], QPointF((300 - 18) / 7.0 + 6, 88.8)));
        QCOMPARE(device->engine().circles[0].rect.size(), QSizeF(12, 12));
        QCOMPARE(device->engine().circles[0].brush.color(), QColor(0, 255, 0));
    }

    void oldestWeekLeftJoinedBySegmentsUnderTheGrid() {
        // Newest first: weeks 12, 11 and 10.
        const auto device = paint({5.0, 3.0, 1.0});
        const RecordingEngine& engine = device->engine();
        const qreal sx = (300 - 18) / 7.0;
        const QList<QPointF> points = centres(engine);
        QCOMPARE(points.size(), 3);
        QVERIFY(near(points[0], QPointF(6, 116.4)));
        QVERIFY(near(points[1], QPointF(sx + 6, 61.2)));
        QVERIFY(near(points[2], QPointF(2 * sx + 6, 6)));
        // Each segment follows the circle that ends it, and all six grid lines come last.
        QCOMPARE(engine.order, (QStringList{"circle", "circle", "segment", "circle", "segment", "grid",
                                            "grid", "grid", "grid", "grid", "grid"}));
        QCOMPARE(engine.lines[0].line, QLineF(points[0], points[1]));
        QCOMPARE(engine.lines[1].line, QLineF(points[1], points[2]));
        QCOMPARE(engine.lines[0].pen.widthF(), 1.5);
    }

    void onlyEightNewestAndNoClamping() {
        QList<double> twelveWeeks;
        for (int i = 0; i < 12; ++i)
            twelveWeeks.append(i == 0 ? 6.0 : 2.0); // the newest first, above the scale
        const auto device = paint(twelveWeeks);
        const QList<QPointF> points = centres(device->engine());
        QCOMPARE(points.size(), 8);
        // Twelve ratings keep only the newest eight, drawn last at x 288. Its rating of 6 gives y
        // 6 - 27.6, above the top grid line.
        QVERIFY(near(points.last(), QPointF(300 - 12, 6 - 27.6)));
    }

    // Indices count from the oldest point, and averages show one decimal with a comma, so 4.26
    // reads 4,3. An index past the end gives an empty string, and the full description joins the
    // points with "; ".
    void pointsReadAsWeeksAndAverages() {
        ProgressionGraphView graph;
        graph.setRatingsList({4.26, 3.0});
        graph.setWeekNumbers({10, 8});
        QCOMPARE(graph.pointDescription(0), QStringLiteral("Uke 8: 3,0"));
        QCOMPARE(graph.pointDescription(1), QStringLiteral("Uke 10: 4,3"));
        QCOMPARE(graph.pointDescription(2), QString());
        QCOMPARE(graph.accessibleDescription(), QStringLiteral("Uke 8: 3,0; Uke 10: 4,3"));
    }
};

QTEST_MAIN(TestProgressionGraphView)
#include "tst_progressiongraphview.moc"
