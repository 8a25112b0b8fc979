#pragma once

#include "platform/media/WebEngineSetup.h"

#include <QApplication>
#include <QtTest>

// QTEST_MAIN for a test that shows web pages: the web engine's conditions are met before the application
// object exists, as the app's own main does.
#define KORVO_WEB_ENGINE_TEST_MAIN(TestObject)                                                               \
    int main(int argc, char* argv[]) {                                                                       \
        prepareWebEngine();                                                                                  \
        QApplication application(argc, argv);                                                                \
        QTEST_DISABLE_KEYPAD_NAVIGATION                                                                      \
        TestObject test;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
