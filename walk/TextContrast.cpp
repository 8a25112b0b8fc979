/*
 * Measures how readable a text colour is over what a label covers: the text is blanked, the window
 * grabbed, the text put back, and each pixel of the label's area is compared with the colour by
 * relative luminance.
 */
#include "walk/TextContrast.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

double channel(double value) {
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

QColor over(const QColor& top, const QColor& bottom) {
    const double alpha = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * alpha + bottom.redF() * (1 - alpha)),
                            float(top.greenF() * alpha + bottom.greenF() * (1 - alpha)),
                            float(top.blueF() * alpha + bottom.blueF() * (1 - alpha)));
}

} // namespace

double contrastRatio(const QColor& text, const QColor& background) {
    const double a = luminance(over(text, background));
    const double b = luminance(background);
    // Adding 0.05 keeps the ratio finite for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double worstContrastBehind(QLabel* label, const QColor& text) {
    QWidget* window = label->window();
    const QString shown = label->text();
    label->setText(QString());
    const QImage behind = window->grab().toImage();
    label->setText(shown);
    // The grab is in device pixels while mapTo gives logical ones, so at ratio 2 a label 10 wide
    // spans 20 columns.
    const qreal scale = behind.devicePixelRatio();
    const QRect area(label->mapTo(window, QPoint(0, 0)), label->size());
    // 21 is the highest possible ratio, so an area with no pixel inside the image returns it.
    double worst = 21;
    for (int y = int(area.top() * scale); y < int((area.bottom() + 1) * scale); ++y) {
        for (int x = int(area.left() * scale); x < int((area.right() + 1) * scale); ++x) {
            if (behind.rect().contains(x, y))
                worst = std::min(worst, contrastRatio(text, behind.pixelColor(x, y)));
        }
    }
    return worst;
}

double worstContrastBehind(QLabel* label) {
    label->ensurePolished();
    return worstContrastBehind(label, label->palette().color(label->foregroundRole()));
}
