#include "app/KorvoAppDelegate.h"
#include "platform/core/Configuration.h"
#include "platform/core/DebugLog.h"
#include "platform/core/NotificationCenter.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Window.h"
#include "push/BRPendingPushInfo.h"
#include "push/PushClock.h"
#include "push/PushOutbox.h"
#include "tests/support/ScriptedService.h"
#include "tests/support/TestHome.h"

#include <QtTest>

// A start of the app in a process of its own, as the person starts it: nothing has set the application's
// state before the launch.
class TestColdStart : public QObject {
    Q_OBJECT

private slots:
    void aColdStartFinishesLaunchingThenBecomesActiveOnce() {
        TestHome home;
        ScriptedService service;
        Configuration configuration = Configuration::current();
        configuration.pushDebug = true;
        Configuration::setCurrent(configuration);
        // A push received in the last run while the app was not in front, five minutes before this start.
        const QDateTime start(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC);
        PushClock::setNow([&start] { return start.addSecs(-300); });
        BRPendingPushInfo(QStringLiteral("last-run")).save();
        PushClock::setNow([&start] { return start; });

        QStringList events;
        NotificationCenter& center = NotificationCenter::defaultCenter();
        for (const QString& name :
             {ApplicationDidFinishLaunchingNotification, ApplicationDidBecomeActiveNotification})
            center.addObserver(this, name, [&events, name](const Notification&) { events << name; });
        DebugLog::Capture log;
        KorvoAppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        Application::shared().finishLaunching();
        const QStringList launch{ApplicationDidFinishLaunchingNotification,
                                 ApplicationDidBecomeActiveNotification};
        // Active with the launch itself, not only if and when the desktop gives the window the focus.
        QCOMPARE(events, launch);
        QVERIFY(QTest::qWaitForWindowExposed(delegate.window()));
        QTest::qWait(100); // whatever the desktop reports of the window's activation
        QCOMPARE(events, launch);
        QCOMPARE(Application::shared().applicationState(), Application::State::Active);
        QCOMPARE(log.lines().filter(QStringLiteral("Facebook: app activation reported for")).size(), 1);
        QVERIFY(log.contains(QStringLiteral("Will increment pushOpensCount with pushId:last-run")));
        QVERIFY(BRPendingPushInfo::allPendingPushInfos().value_or(QList<BRPendingPushInfo>()).isEmpty());

        center.removeObserver(this);
        PushClock::setNow({});
        PushOutbox::resetShared();
    }
};

QTEST_MAIN(TestColdStart)
#include "tst_coldstart.moc"
