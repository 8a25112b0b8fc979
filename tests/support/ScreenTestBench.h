#pragma once

#include "platform/core/Configuration.h"
#include "tests/support/ScriptedService.h"
#include "tests/support/TestAppDelegate.h"
#include "tests/support/TestHome.h"

#include <memory>

class Window;

// What a screen's test stands on: a fresh home where "m1" is the registered member, the scripted service
// that answers the screen's requests, the application's delegate (online), and a window to show the screen
// in. Made in a suite's init() and dropped in its cleanup(), after the suite's own screens: dropping it
// closes the alerts and sheets left open and restores the configuration.
class ScreenTestBench {
public:
    ScreenTestBench();
    ~ScreenTestBench();
    ScreenTestBench(const ScreenTestBench&) = delete;
    ScreenTestBench& operator=(const ScreenTestBench&) = delete;

    ScriptedService& service() { return m_service; }
    TestAppDelegate& delegate() { return m_delegate; }
    const TestHome& home() const { return m_home; }

    // A new window of the phone's screen height, in place of the bench's earlier one.
    Window& newWindow(int screenHeight = Configuration::current().screenHeight);
    Window* window() const { return m_window.get(); }

private:
    TestHome m_home;
    ScriptedService m_service;
    TestAppDelegate m_delegate;
    std::unique_ptr<Window> m_window;
};
