#pragma once

#include <QStringList>

class QWidget;

// The texts of the top layer of a window (labels and the titles of buttons) drawn at less than 4.5:1
// against what lies behind them, measured on the drawn window where the text's own pixels are. A text drawn
// in more than one colour (an attributed text) is measured in each. Each entry names the text and its ratio.
QStringList unreadableTexts(QWidget* window);
