#pragma once

#include <QStringList>

class QWidget;

// Texts (labels and the titles of buttons) and pictures of a window that are drawn over one another, each
// entry naming both. On one screen, a text or picture overlaps another when what it paints (its glyphs, or
// its whole face when it has one) lands on the glyphs of a text below it, or on the details of a picture
// below it: an edge within the picture, such as a logo, a printed number or a rounded corner. A picture's
// plain parts are background: a text lying on them, as a label on its own button face, overlaps nothing.
// Over the screen, the top layer (an alert or a sheet) overlaps a text of the screen when that text can be
// seen through the layer's texts and pictures.
QStringList overlappingTexts(QWidget* window);
