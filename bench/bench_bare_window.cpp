// The start-up benchmark's baseline as a program of its own: what any Qt Widgets program costs from its
// launch to its first frame, libraries included.
#include "bench/FirstFrame.h"

int main(int argc, char* argv[]) {
    const Bench::Clocks atMain;
    return Bench::showBareWindow(argc, argv, [&] { Bench::reportFrame(atMain, false); });
}
