/*
 * Registers itself as the shared application's delegate, and unregisters on destruction only while
 * still registered, so a later delegate keeps its place.
 */
#include "tests/support/TestAppDelegate.h"

#include "platform/widgets/Application.h"

TestAppDelegate::TestAppDelegate(int connectionStatus)
    : m_connectionStatus(connectionStatus) {
    Application::shared().setDelegate(this);
}

TestAppDelegate::~TestAppDelegate() {
    if (Application::shared().delegate() == this)
        Application::shared().setDelegate(nullptr);
}
