// How long the map takes to draw a frame of the phone's screen (320 × 568), against a plain QPainter fill of
// the same window in the same run: at city zoom around Oslo with 50 pins and at country zoom over Norway,
// standing still and while panning (a few pixels per frame, as a drag does), and the first frame of each,
// which also reads the shoreline bins.
#include "platform/maps/MapView.h"
#include "platform/maps/PinAnnotationView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPixmap>

#include <cstdio>
#include <functional>

namespace {

class FillWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(165, 205, 240));
    }
};

class Place : public MapAnnotation {
public:
    explicit Place(LocationCoordinate coordinate)
        : m_coordinate(coordinate) {}
    LocationCoordinate coordinate() const override { return m_coordinate; }
    QString title() const override { return QStringLiteral("Butikk"); }

private:
    LocationCoordinate m_coordinate;
};

// Milliseconds per frame, over enough frames to be steady.
double perFrame(QWidget& widget, QPixmap& target, const std::function<void(int)>& beforeFrame = {}) {
    const int frames = 200;
    QElapsedTimer timer;
    timer.start();
    for (int frame = 0; frame < frames; ++frame) {
        if (beforeFrame)
            beforeFrame(frame);
        widget.render(&target);
    }
    return double(timer.nsecsElapsed()) / 1e6 / frames;
}

double firstFrame(QWidget& widget, QPixmap& target) {
    QElapsedTimer timer;
    timer.start();
    widget.render(&target);
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QSize screen(320, 568);
    QPixmap target(screen);

    FillWidget fill;
    fill.resize(screen);
    fill.show();
    const double fillMs = perFrame(fill, target);

    MapView map;
    map.resize(screen);
    map.show();
    AnnotationList pins;
    for (int i = 0; i < 50; ++i)
        pins.append(
            std::make_shared<Place>(LocationCoordinate{59.89 + (i % 10) * 0.006, 10.71 + (i / 10) * 0.018}));

    struct Scene {
        const char* name;
        CoordinateRegion region;
        bool withPins;
    };
    const Scene scenes[] = {{"city, 50 pins", {{59.9139, 10.7522}, {0.1, 0.1}}, true},
                            {"country", {{64.5, 12.0}, {17.0, 17.0}}, false}};
    std::printf("%-16s %14s %14s %14s %16s %16s\n", "scene", "first ms", "frame ms", "panning ms",
                "frame / fill", "panning / fill");
    for (const Scene& scene : scenes) {
        map.removeAnnotations(map.annotations());
        map.setRegion(scene.region);
        if (scene.withPins)
            map.addAnnotations(pins);
        const double first = firstFrame(map, target);
        const double still = perFrame(map, target);
        const double panning =
            perFrame(map, target, [&](int frame) { map.panBy(QPointF(frame % 40 < 20 ? 6 : -6, 3), false); });
        std::printf("%-16s %14.2f %14.2f %14.2f %16.2f %16.2f\n", scene.name, first, still, panning,
                    still / fillMs, panning / fillMs);
    }
    std::printf("plain fill of the same window: %.3f ms per frame\n", fillMs);
    return 0;
}
