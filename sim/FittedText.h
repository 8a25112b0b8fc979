#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

class QPainter;

// A text placed on a picture: drawn in its area with its flags, at a size that lets all of it show.
struct FittedText {
    QRect area;
    int flags = 0;
    QFont font;
    QString text;
    QColor colour;

    // Where the drawn text lies: inside the area when it fits.
    QRect inkBounds() const;
    void draw(QPainter& painter) const;

    // The text at the font's size, or smaller down to the smallest size when it would not fit the area
    // (a word wider than the area is never broken); whatever still does not fit is elided.
    static FittedText fit(const QRect& area, int flags, const QFont& font, const QString& text,
                          const QColor& colour, int smallestPixelSize);
};
