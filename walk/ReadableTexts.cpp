#include "walk/ReadableTexts.h"

#include "platform/widgets/AttributedLabel.h"
#include "platform/widgets/KeyboardLayer.h"
#include "walk/ShownTexts.h"
#include "walk/TextContrast.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr double readable = 4.5;

// The colours the text is drawn in: the widget's own, and those of an attributed text's styled ranges.
QList<QColor> textColours(QWidget* widget) {
    widget->ensurePolished();
    QList<QColor> colours{widget->palette().color(widget->foregroundRole())};
    if (const auto* attributed = qobject_cast<const AttributedLabel*>(widget)) {
        for (const AttributedString::Style& style : attributed->attributedText().styles) {
            if (style.color.isValid())
                colours.append(style.color);
        }
    }
    return colours;
}

int distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The lowest ratio of the text's colours against what lies behind the pixels drawn in them; 21 when none of
// the text shows.
double worstContrastOfText(QWidget* widget, QWidget* window, const QRect& area) {
    const QString shown = textOf(widget);
    const QImage with = window->grab(area).toImage();
    setTextOf(widget, QString());
    const QImage without = window->grab(area).toImage();
    setTextOf(widget, shown);
    const QList<QColor> colours = textColours(widget);
    double worst = 21;
    for (int y = 0; y < with.height() && y < without.height(); ++y) {
        for (int x = 0; x < with.width() && x < without.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y))
                continue;
            // A pixel nearer the background than to every text colour is the soft edge of a glyph; the
            // others are drawn in the colour they are nearest to.
            const QColor drawn = with.pixelColor(x, y);
            const QColor behind = without.pixelColor(x, y);
            const auto nearest =
                std::min_element(colours.begin(), colours.end(), [&](const QColor& a, const QColor& b) {
                    return distance(drawn, a) < distance(drawn, b);
                });
            if (distance(drawn, *nearest) >= distance(drawn, behind))
                continue;
            const double best = contrastRatio(*nearest, behind);
            worst = std::min(worst, best);
        }
    }
    return worst;
}

} // namespace

QStringList unreadableTexts(QWidget* window) {
    QStringList problems;
    QWidget* layer = KeyboardLayer::uppermost(window);
    if (!layer)
        return problems;
    for (QWidget* widget : layer->findChildren<QWidget*>()) {
        if (!widget->isVisible() || textOf(widget).isEmpty())
            continue;
        const QRect area = shownArea(widget, window);
        if (area.isEmpty())
            continue;
        const double ratio = worstContrastOfText(widget, window, area);
        if (ratio < readable) {
            problems.append(QStringLiteral("%1 \"%2\" (%3) reads at %4:1")
                                .arg(widget->objectName(), textOf(widget).left(40),
                                     QString::fromLatin1(widget->metaObject()->className()))
                                .arg(ratio, 0, 'f', 2));
        }
    }
    return problems;
}
