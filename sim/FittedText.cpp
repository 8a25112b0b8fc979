/*
 * Measures and draws a piece of text in a rectangle. fit shrinks the font one pixel at a time
 * until the text's bounding box lies inside the area. When even the smallest size is too big, it
 * elides the text to one line.
 */
#include "sim/FittedText.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

bool fits(const QFont& font, const QRect& area, int flags, const QString& text) {
    const QRect needed = QFontMetrics(font).boundingRect(area, flags, text);
    return area.contains(needed);
}

} // namespace

QRect FittedText::inkBounds() const {
    return QFontMetrics(font).boundingRect(area, flags, text);
}

void FittedText::draw(QPainter& painter) const {
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(area, flags, text);
}

FittedText FittedText::fit(const QRect& area, int flags, const QFont& font, const QString& text,
                           const QColor& colour, int smallestPixelSize) {
    FittedText result{area, flags, font, text, colour};
    // Example: starting at 44 with a smallest size of 18, the sizes 43, 42 and so on are tried,
    // stopping at the first that fits or at 18.
    for (int size = font.pixelSize(); size > smallestPixelSize && !fits(result.font, area, flags, text);
         --size)
        result.font.setPixelSize(size - 1);
    if (fits(result.font, area, flags, text))
        return result;
    // Still too long at the smallest size: one line, cut with an ellipsis.
    result.flags = flags & ~Qt::TextWordWrap;
    result.text = QFontMetrics(result.font)
                      .elidedText(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')), Qt::ElideRight,
                                  area.width());
    return result;
}
