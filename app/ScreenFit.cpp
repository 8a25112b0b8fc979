/*
 * Checks whether a phone-sized window, with room for its frame, fits the primary screen's free
 * area. If it does not, it sets QT_SCALE_FACTOR to a smaller, rounded-down multiple of the current
 * factor and replaces the process with a new run of itself. fittingScale does only the arithmetic.
 * restartScaledIfTooSmall reads the platform, the screen and the environment, so a QGuiApplication
 * must already exist when it is called.
 */
#include "app/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace ScreenFit {

namespace {
const char* const fittedVariable = "KORVO_SCREEN_FITTED";
constexpr double step = 0.05;
} // namespace

std::optional<double> fittingScale(const QSize& available, const QSize& window, double current) {
    // An empty window, or one that fits in both width and height, needs no new scale.
    if (window.isEmpty() || (available.width() >= window.width() && available.height() >= window.height()))
        return std::nullopt;
    // The smaller of the two ratios decides. For example, 1280x680 free against a 328x1000 window
    // gives 3.9 and 0.68, so 0.68 is used; at current 1.0 that floors to 13 steps, giving 0.65.
    // The result never drops below one step, so it is never zero.
    const double shrink =
        std::min(double(available.width()) / window.width(), double(available.height()) / window.height());
    // Rounded down, so that the window fits and the text stays crisp at a round factor.
    return std::max(step, std::floor(current * shrink / step) * step);
}

void restartScaledIfTooSmall(char* argv[], const QSize& phoneScreen) {
    const QString platform = QGuiApplication::platformName();
    // The marker variable stops the new process from restarting again, and the screenless
    // platforms have no real monitor to fit.
    if (qEnvironmentVariableIsSet(fittedVariable) || platform == u"offscreen" || platform == u"minimal")
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    bool isNumber = false;
    double current = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&isNumber);
    // An unset, unparsable, zero or negative factor counts as 1.
    if (!isNumber || current <= 0)
        current = 1;
    const std::optional<double> scale =
        fittingScale(screen->availableGeometry().size(), phoneScreen + frameAllowance, current);
    if (!scale)
        return;
    std::fprintf(stderr, "korvo: the screen is smaller than the phone's; starting again at scale %.2f\n",
                 *scale);
    // Both variables are set before execv so that the new process image inherits them.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(*scale, 'f', 2));
    qputenv(fittedVariable, "1");
    // execv discards stdio buffers, so the message and any pending output are flushed first.
    std::fflush(nullptr);
    execv("/proc/self/exe", argv);
    // Could not start again: the window opens at the scale it has.
}

} // namespace ScreenFit
