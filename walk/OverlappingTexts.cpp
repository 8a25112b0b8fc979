#include "walk/OverlappingTexts.h"

#include "platform/widgets/ImageView.h"
#include "platform/widgets/KeyboardLayer.h"
#include "platform/widgets/PictureButton.h"
#include "walk/ShownTexts.h"

#include <QAbstractButton>
#include <QHash>
#include <QImage>
#include <QLabel>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// Fewer common pixels are the soft edges of neighbours that merely touch.
constexpr int leastOverlap = 4;
// How far apart (summed over red, green, blue and alpha) two neighbouring pixels of a picture are at an
// edge of what it shows; a gradient changes far less from one pixel to the next.
constexpr int edgeStep = 96;
// A face drawn at this opacity or more hides or tints what lies under it.
constexpr int coveringAlpha = 8;

// Which pixels of a rectangle of the window something occupies.
class PixelMask {
public:
    explicit PixelMask(const QRect& area = {})
        : m_area(area)
        , m_on(size_t(std::max(0, area.width() * area.height())), false) {}

    void set(const QPoint& point) {
        if (m_area.contains(point))
            m_on[index(point)] = true;
    }
    bool at(const QPoint& point) const { return m_area.contains(point) && m_on[index(point)]; }
    const QRect& area() const { return m_area; }

    // How many pixels both occupy within the area.
    int commonWith(const PixelMask& other, const QRect& within) const {
        const QRect common = m_area & other.m_area & within;
        int count = 0;
        for (int y = common.top(); y <= common.bottom(); ++y) {
            for (int x = common.left(); x <= common.right(); ++x)
                count += at({x, y}) && other.at({x, y});
        }
        return count;
    }

private:
    size_t index(const QPoint& point) const {
        return size_t((point.y() - m_area.y()) * m_area.width() + point.x() - m_area.x());
    }

    QRect m_area;
    std::vector<bool> m_on;
};

enum class Kind { Text, Picture };

struct Item {
    QWidget* widget;
    Kind kind;
    QWidget* layer;
    QRect shown;
    QList<int> paintOrder; // later siblings and children are drawn over earlier ones
};

bool isPicture(const QWidget* widget) {
    if (const auto* image = qobject_cast<const ImageView*>(widget))
        return !image->image().isNull();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->pixmap().isNull();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text().isEmpty() &&
               (qobject_cast<const PictureButton*>(widget) || !button->icon().isNull());
    return false;
}

std::optional<Kind> kindOf(const QWidget* widget) {
    if (!textOf(widget).isEmpty())
        return Kind::Text;
    if (isPicture(widget))
        return Kind::Picture;
    return std::nullopt;
}

QList<int> paintOrderOf(QWidget* widget, const QWidget* window) {
    QList<int> path;
    for (QWidget* at = widget; at && at != window; at = at->parentWidget())
        path.prepend(int(at->parentWidget()->children().indexOf(at)));
    return path;
}

QString nameOf(const QWidget* widget) {
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(widget->objectName(), textOf(widget).left(40),
             QString::fromLatin1(widget->metaObject()->className()));
}

// The widget's own drawing, without its children and without anything behind it.
QImage drawnAlone(QWidget* widget) {
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

int difference(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) +
           std::abs(qAlpha(a) - qAlpha(b));
}

// Where the differing pixels of two drawings of the same area lie, in the window.
PixelMask differing(const QImage& with, const QImage& without, const QRect& area, const QPoint& origin) {
    PixelMask mask(area);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint local = QPoint(x, y) - origin;
            if (with.valid(local) && without.valid(local) && with.pixel(local) != without.pixel(local))
                mask.set({x, y});
        }
    }
    return mask;
}

class Scene {
public:
    explicit Scene(QWidget* window)
        : m_window(window) {}

    // Everything the widget paints of itself: its glyphs, and its face if it has one.
    const PixelMask& face(const Item& item) {
        auto found = m_faces.find(item.widget);
        if (found != m_faces.end())
            return *found;
        const QImage drawn = drawnAlone(item.widget);
        const QPoint origin = item.widget->mapTo(m_window, QPoint(0, 0));
        PixelMask mask(item.shown);
        for (int y = item.shown.top(); y <= item.shown.bottom(); ++y) {
            for (int x = item.shown.left(); x <= item.shown.right(); ++x) {
                const QPoint local = QPoint(x, y) - origin;
                if (drawn.valid(local) && qAlpha(drawn.pixel(local)) >= coveringAlpha)
                    mask.set({x, y});
            }
        }
        return *m_faces.insert(item.widget, mask);
    }

    // Where a widget that is no text or picture (a panel) hides what lies behind it.
    const PixelMask& opaque(QWidget* panel) {
        auto found = m_opaque.find(panel);
        if (found != m_opaque.end())
            return *found;
        const QImage drawn = drawnAlone(panel);
        const QRect shown = shownArea(panel, m_window);
        const QPoint origin = panel->mapTo(m_window, QPoint(0, 0));
        PixelMask mask(shown);
        for (int y = shown.top(); y <= shown.bottom(); ++y) {
            for (int x = shown.left(); x <= shown.right(); ++x) {
                const QPoint local = QPoint(x, y) - origin;
                if (drawn.valid(local) && qAlpha(drawn.pixel(local)) == 255)
                    mask.set({x, y});
            }
        }
        return *m_opaque.insert(panel, mask);
    }

    // How much of what must stay in sight of the lower item the upper one hides or crosses. A panel the
    // upper one lies on (a picker or a notice over a form) hides the lower one by design: what the panel
    // covers does not count.
    int covered(const Item& over, const Item& under) {
        const QRect common = over.shown & under.shown;
        QList<const PixelMask*> panels;
        for (QWidget* panel = over.widget->parentWidget(); panel && panel != over.layer->parentWidget();
             panel = panel->parentWidget()) {
            if (panel == under.widget || panel->isAncestorOf(under.widget))
                break;
            panels.append(&opaque(panel));
        }
        const PixelMask& upper = face(over);
        const PixelMask& lower = detail(under);
        int count = 0;
        for (int y = common.top(); y <= common.bottom(); ++y) {
            for (int x = common.left(); x <= common.right(); ++x) {
                const QPoint point(x, y);
                count += upper.at(point) && lower.at(point) &&
                         std::none_of(panels.cbegin(), panels.cend(),
                                      [&](const PixelMask* panel) { return panel->at(point); });
            }
        }
        return count;
    }

    // What must stay in sight: a text's glyphs, a picture's edges.
    const PixelMask& detail(const Item& item) {
        auto found = m_details.find(item.widget);
        if (found != m_details.end())
            return *found;
        const QPoint origin = item.widget->mapTo(m_window, QPoint(0, 0));
        const QImage drawn = drawnAlone(item.widget);
        PixelMask mask(item.shown);
        if (item.kind == Kind::Text) {
            const QString text = textOf(item.widget);
            setTextOf(item.widget, QString());
            const QImage bare = drawnAlone(item.widget);
            setTextOf(item.widget, text);
            mask = differing(drawn, bare, item.shown, origin);
        } else {
            for (int y = item.shown.top(); y <= item.shown.bottom(); ++y) {
                for (int x = item.shown.left(); x <= item.shown.right(); ++x) {
                    const QPoint local = QPoint(x, y) - origin;
                    if (!drawn.valid(local))
                        continue;
                    const QRgb pixel = drawn.pixel(local);
                    if (qAlpha(pixel) == 0)
                        continue;
                    for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                        const QPoint next = local + step;
                        if (drawn.valid(next) && difference(pixel, drawn.pixel(next)) > edgeStep) {
                            mask.set({x, y});
                            break;
                        }
                    }
                }
            }
        }
        return *m_details.insert(item.widget, mask);
    }

    // The text's glyphs as they show in the window, through whatever lies over them.
    const PixelMask& glyphsInSight(const Item& text) {
        auto found = m_inSight.find(text.widget);
        if (found != m_inSight.end())
            return *found;
        const QImage with = m_window->grab(text.shown).toImage();
        const QString shown = textOf(text.widget);
        setTextOf(text.widget, QString());
        const QImage without = m_window->grab(text.shown).toImage();
        setTextOf(text.widget, shown);
        return *m_inSight.insert(text.widget, differing(with, without, text.shown, text.shown.topLeft()));
    }

private:
    QWidget* m_window;
    QHash<QWidget*, PixelMask> m_faces;
    QHash<QWidget*, PixelMask> m_details;
    QHash<QWidget*, PixelMask> m_inSight;
    QHash<QWidget*, PixelMask> m_opaque;
};

// The layers of the window: the screens, and the alerts and sheets over them. A layer that lets every click
// through (the focus ring) marks controls without covering them.
QList<QWidget*> layersOf(QWidget* window) {
    QList<QWidget*> layers;
    for (QObject* child : window->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->isVisible() && !widget->isWindow() &&
            !widget->testAttribute(Qt::WA_TransparentForMouseEvents))
            layers.append(widget);
    }
    return layers;
}

QList<Item> itemsOf(QWidget* window) {
    QList<Item> items;
    for (QWidget* layer : layersOf(window)) {
        for (QWidget* widget : layer->findChildren<QWidget*>()) {
            if (!widget->isVisible())
                continue;
            const std::optional<Kind> kind = kindOf(widget);
            const QRect shown = shownArea(widget, window);
            if (kind && !shown.isEmpty())
                items.append({widget, *kind, layer, shown, paintOrderOf(widget, window)});
        }
    }
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.paintOrder < b.paintOrder; });
    return items;
}

} // namespace

QStringList overlappingTexts(QWidget* window) {
    QStringList problems;
    const QList<Item> items = itemsOf(window);
    QWidget* top = KeyboardLayer::uppermost(window);
    Scene scene(window);
    // Drawn in this order: each item against those drawn before it.
    for (qsizetype upper = 0; upper < items.size(); ++upper) {
        const Item& over = items[upper];
        for (qsizetype lower = 0; lower < upper; ++lower) {
            const Item& under = items[lower];
            const QRect common = over.shown & under.shown;
            if (common.isEmpty() || (over.kind == Kind::Picture && under.kind == Kind::Picture))
                continue;
            if (over.layer == under.layer) {
                if (scene.covered(over, under) >= leastOverlap)
                    problems.append(nameOf(over.widget) + QStringLiteral(" is drawn over ") +
                                    nameOf(under.widget));
            } else if (over.layer == top && under.kind == Kind::Text) {
                if (scene.face(over).commonWith(scene.glyphsInSight(under), common) >= leastOverlap)
                    problems.append(nameOf(under.widget) + QStringLiteral(" shows through ") +
                                    nameOf(over.widget));
            }
        }
    }
    return problems;
}
