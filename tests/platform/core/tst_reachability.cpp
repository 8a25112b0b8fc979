/*
 * Checks that with KORVO_OFFLINE set, reachability reports NotReachable after its notifier starts
 * and posts no change notification within 100 ms. The variable is unset at the end so it does not
 * reach other tests.
 */
#include "platform/core/NotificationCenter.h"
#include "platform/core/Reachability.h"

#include <QTest>

class TestReachability : public QObject {
    Q_OBJECT

private slots:
    void offlineSwitchForcesNoConnection() {
        qputenv("KORVO_OFFLINE", "1");
        QObject observer;
        int posted = 0;
        NotificationCenter::defaultCenter().addObserver(&observer, kReachabilityChangedNotification,
                                                        [&](const Notification&) { ++posted; });
        Reachability* reachability = Reachability::reachabilityForInternetConnection(&observer);
        QVERIFY(reachability->startNotifier());
        QCOMPARE(reachability->currentReachabilityStatus(), Reachability::NotReachable);
        QTest::qWait(100);
        // Starting the notifier in this state must not post any change.
        QCOMPARE(posted, 0);
        reachability->stopNotifier();
        qunsetenv("KORVO_OFFLINE");
    }
};

QTEST_GUILESS_MAIN(TestReachability)
#include "tst_reachability.moc"
