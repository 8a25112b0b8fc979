/*
 * Sets up and tears down a screen test's environment. The constructor stores "m1" as the user id
 * and rebuilds the shared service so that it sees that id. The destructor closes leftover sheets
 * and alerts, drops the window and resets the configuration.
 */
#include "tests/support/ScreenTestBench.h"

#include "platform/core/UserDefaults.h"
#include "platform/widgets/ActionSheet.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/ViewController.h"
#include "platform/widgets/Window.h"
#include "service/RedireServer.h"
#include "storage/SettingsKeys.h"

ScreenTestBench::ScreenTestBench() {
    UserDefaults::standardUserDefaults().setObject(QStringLiteral("m1"), kUserIdKey);
    // The service is made anew, so that it reads the member.
    RedireServer::resetSharedServer();
}

ScreenTestBench::~ScreenTestBench() {
    for (ActionSheet* sheet : ActionSheet::visibleSheets())
        sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex());
    for (AlertView* alert : AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0);
    m_window.reset();
    // Members are destroyed after this body, so ScriptedService's destructor then restores the
    // configuration it saved, replacing this default.
    Configuration::setCurrent(Configuration());
}

Window& ScreenTestBench::newWindow(int screenHeight) {
    m_window = std::make_unique<Window>(screenHeight);
    return *m_window;
}
