#pragma once

#include <QColor>

class QLabel;

// The contrast ratio of two colours as the accessibility guidelines define it (1 to 21); a translucent
// text colour is first laid over the background.
double contrastRatio(const QColor& text, const QColor& background);

// The lowest contrast of the colour against what lies behind the label's text: the window is drawn with
// the label's text taken away, and every point of the label's area counts.
double worstContrastBehind(QLabel* label, const QColor& text);
// The same for the label's own text colour (its palette, as its style sheet set it).
double worstContrastBehind(QLabel* label);
