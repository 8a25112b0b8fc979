#pragma once

#include <QSize>

#include <optional>

// The whole phone screen stays within reach on a monitor smaller than it, at any QT_SCALE_FACTOR: the app
// starts again at the scale at which its window, title bar included, fits the monitor's free area.
namespace ScreenFit {

// What the window adds around the phone's screen on a desktop (title bar and borders), in points.
constexpr QSize frameAllowance(8, 40);

// The scale factor (a multiple of the current one, in steps of 0.05) at which a window of the size fits
// the available area; nothing when it fits already.
std::optional<double> fittingScale(const QSize& available, const QSize& window, double current);

// On a monitor too small for the window, runs the program anew at the fitting scale; returns when the
// window fits, when there is no monitor (offscreen), or when the program was fitted already.
void restartScaledIfTooSmall(char* argv[], const QSize& phoneScreen);

} // namespace ScreenFit
