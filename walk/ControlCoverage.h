#pragma once

#include <QStringList>

class QWidget;

// The controls of the top layer of a window (the screen, alert or sheet a person sees on top) that a person
// cannot fully see or reach: cut off by the window's edge, with another widget lying over them, or left out
// of the Tab key's round (enabled but without Tab focus). A control parked entirely out of sight (a picker
// waiting below the edge, a row scrolled away) does not count. Each entry names the control and what is
// wrong.
QStringList unusableControls(QWidget* window);

// What the Tab key does on the top layer of a window whose keyboard commands are installed: each press must
// move the focus to a control of the layer a person sees on top, with the focus ring around it, and a round
// of presses must visit every control of the layer and come back to the first, forwards and backwards. Each
// entry names the control the focus went to, or the one never reached. The focus is put back afterwards.
QStringList tabLeaks(QWidget* window);
