/*
 * Tests how push opens are counted against the fixture's backend: a push received in the
 * background leaves a pending record that the next activation turns into a pushOpensCount
 * increment if it is under 900 s old, an open through the delivered notification or a launch
 * option counts once as pushOpensDirectCount, and pushes never shown or without a push id count
 * nothing. Increments travel through PushOutbox; delivered waits for it to empty, and counters are
 * then read with QTRY because the backend may still lag. Time is the fixture's now, moved forward
 * by hand.
 */
#include "platform/core/DebugLog.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "push/BRPendingPushInfo.h"
#include "push/BRPushData.h"
#include "push/BRStatistics.h"
#include "storage/BRArrayStorage.h"
#include "tests/push/PushFixture.h"

#include <QtTest>

// Push-open counting against the push backend: what each path leaves in the saved lists and, read back
// with the master key, in the counters of the backend's "Push" object.
class TestBRStatistics : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PushFixture> m_fixture;

    // Waits until every increment has reached the backend.
    bool delivered() {
        // True once the outbox is empty; false if entries remain after 10 s.
        return QTest::qWaitFor([] { return PushOutbox::shared().count() == 0; }, 10000);
    }
    int pendingCount() {
        // A missing list (nullopt) counts as 0 records.
        return int(BRPendingPushInfo::allPendingPushInfos().value_or(QList<BRPendingPushInfo>()).size());
    }
    void receiveInBackground(const QString& pushId) {
        // In Background the helper records the push as pending instead of counting it at once.
        Application::shared().setApplicationState(Application::State::Background);
        BRHelper::sharedHelper().handleRemoteNotificationData(PushFixture::payload(pushId));
    }

private slots:
    void init() { m_fixture = std::make_unique<PushFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void aPendingPushCountsOnlyWithinFifteenMinutes_data() {
        QTest::addColumn<int>("secondsLater");
        QTest::addColumn<int>("opens");
        // 899 counts and 900 does not, so a record must be strictly younger than 900 s; in every
        // row the record itself is removed.
        QTest::newRow("899 s") << 899 << 1;
        QTest::newRow("900 s") << 900 << 0;
        QTest::newRow("an hour") << 3600 << 0;
    }
    void aPendingPushCountsOnlyWithinFifteenMinutes() {
        QFETCH(int, secondsLater);
        QFETCH(int, opens);
        REQUIRE_PUSH_BACKEND(m_fixture->backend);
        const QString pushId = m_fixture->backend.createPush();
        receiveInBackground(pushId);
        QCOMPARE(pendingCount(), 1);

        // The records were dated with the fixture's now, so moving it forward ages the record by
        // exactly secondsLater.
        m_fixture->now = m_fixture->now.addSecs(secondsLater);
        Application::shared().setApplicationState(Application::State::Active);

        QCOMPARE(pendingCount(), 0);
        QVERIFY(delivered());
        QTRY_COMPARE(m_fixture->backend.counter(pushId, BRStatistics::PushOpensCount), opens);
        QCOMPARE(m_fixture->backend.counter(pushId, BRStatistics::PushOpensDirectCount), 0);
    }

    void aBackgroundPushOpenedThroughItsNotificationCountsOneDirectOpen() {
        REQUIRE_PUSH_BACKEND(m_fixture->backend);
        const QString pushId = m_fixture->backend.createPush();
        DebugLog::Capture log;
        // Delivery from Inactive moves the app to Background, and the notification then sits among
        // the delivered ones until opened.
        Application::shared().setApplicationState(Application::State::Inactive);
        RemoteNotifications::shared().receive(PushFixture::payload(pushId));
        QCOMPARE(Application::shared().applicationState(), Application::State::Background);
        QCOMPARE(RemoteNotifications::shared().deliveredNotifications().size(), 1);

        RemoteNotifications::shared().openNotification(
            RemoteNotifications::shared().deliveredNotifications()[0].id);

        // The helper sees the push twice, on delivery in Background and on opening in Inactive,
        // yet the backend counts a single direct open and no pending one.
        QCOMPARE(m_fixture->statesAtDelivery,
                 (QList<Application::State>{Application::State::Background, Application::State::Inactive}));
        QCOMPARE(Application::shared().applicationState(), Application::State::Active);
        QVERIFY(log.contains(QStringLiteral("Will handle open direct push with pushId: %1").arg(pushId)));
        QCOMPARE(pendingCount(), 0);
        QVERIFY(delivered());
        QTRY_COMPARE(m_fixture->backend.counter(pushId, BRStatistics::PushOpensDirectCount), 1);
        QCOMPARE(m_fixture->backend.counter(pushId, BRStatistics::PushOpensCount), 0);
        QTRY_VERIFY(log.contains(
            QStringLiteral("Success: Increment pushOpensDirectCount with pushId:%1").arg(pushId)));
    }

    // The push is handled while Inactive after a pass through Background, which queues nothing and
    // counts nothing.
    void aPushNeverSeenCountsNothing() {
        REQUIRE_PUSH_BACKEND(m_fixture->backend);
        const QString pushId = m_fixture->backend.createPush();
        Application::shared().setApplicationState(Application::State::Background);
        Application::shared().setApplicationState(Application::State::Inactive);
        BRHelper::sharedHelper().handleRemoteNotificationData(PushFixture::payload(pushId));
        Application::shared().setApplicationState(Application::State::Active);

        QCOMPARE(PushOutbox::shared().count(), 0);
        QCOMPARE(m_fixture->backend.counter(pushId, BRStatistics::PushOpensDirectCount), 0);
        QCOMPARE(m_fixture->backend.counter(pushId, BRStatistics::PushOpensCount), 0);
    }

    void twoRecordsOfOnePushCountOnceDirectlyAndTwiceAsPending() {
        REQUIRE_PUSH_BACKEND(m_fixture->backend);
        const QString directId = m_fixture->backend.createPush();
        // Two records for one id: the direct path removes both but counts once, while
        // handlePushOpens below counts each record, giving 2.
        BRPendingPushInfo(directId).save();
        BRPendingPushInfo(directId).save();
        BRStatistics::handleDirectPushOpensWithDirectPushData(
            BRPushData::pushDataWithDictionary(PushFixture::payload(directId)));
        QCOMPARE(pendingCount(), 0);

        const QString pendingId = m_fixture->backend.createPush();
        BRPendingPushInfo(pendingId).save();
        BRPendingPushInfo(pendingId).save();
        BRStatistics::handlePushOpens();
        QCOMPARE(pendingCount(), 0);

        QVERIFY(delivered());
        QTRY_COMPARE(m_fixture->backend.counter(directId, BRStatistics::PushOpensDirectCount), 1);
        QTRY_COMPARE(m_fixture->backend.counter(pendingId, BRStatistics::PushOpensCount), 2);
        // Once delivered, the locally saved arrays for both counters are empty again.
        QVERIFY(BRArrayStorage::arrayForKey(BRStatistics::PushOpensCount).value_or(QVariantList()).isEmpty());
        QVERIFY(BRArrayStorage::arrayForKey(BRStatistics::PushOpensDirectCount)
                    .value_or(QVariantList())
                    .isEmpty());
    }

    void aLaunchByANotificationCountsOnce() {
        REQUIRE_PUSH_BACKEND(m_fixture->backend);
        const QString pushId = m_fixture->backend.createPush();
        Application::shared().setApplicationState(Application::State::Inactive);
        // A launch whose options carry the notification counts directly and leaves no pending
        // record.
        NotificationCenter::defaultCenter().postNotification(
            ApplicationDidFinishLaunchingNotification, {},
            {{ApplicationLaunchOptionsRemoteNotificationKey, PushFixture::payload(pushId)}});
        QCOMPARE(pendingCount(), 0);
        Application::shared().setApplicationState(Application::State::Active);

        QVERIFY(delivered());
        QTRY_COMPARE(m_fixture->backend.counter(pushId, BRStatistics::PushOpensDirectCount), 1);
        QCOMPARE(m_fixture->backend.counter(pushId, BRStatistics::PushOpensCount), 0);
    }

    void aPushWithoutPushIdIsNeitherRecordedNorCounted() {
        DebugLog::Capture log;
        // An empty push id leaves no record, queues nothing and logs the reason.
        receiveInBackground({});
        Application::shared().setApplicationState(Application::State::Active);
        QCOMPARE(pendingCount(), 0);
        QCOMPARE(PushOutbox::shared().count(), 0);
        QVERIFY(log.contains(QStringLiteral("Push without pushObjectId is neither recorded nor counted")));
    }

    void pendingRecordsSurviveARestartWithTheirDates() {
        // The two records are dated 60 s apart, and resetting the user defaults makes them be read
        // back from storage.
        BRPendingPushInfo(QStringLiteral("first")).save();
        m_fixture->now = m_fixture->now.addSecs(60);
        BRPendingPushInfo(QStringLiteral("second")).save();
        UserDefaults::resetStandardUserDefaults();

        const QList<BRPendingPushInfo> stored = BRPendingPushInfo::allPendingPushInfos().value();
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored[0].pushId(), QStringLiteral("first"));
        // The list keeps saving order, and the second record's date equals the advanced clock.
        QCOMPARE(stored[1].date(), m_fixture->now);
        QCOMPARE(BRPendingPushInfo::findPendingInfoWithPushId(QStringLiteral("second"))->date(),
                 m_fixture->now);
        // An unknown id gives an empty result.
        QVERIFY(!BRPendingPushInfo::findPendingInfoWithPushId(QStringLiteral("third")));
    }
};

// Runs every private slot as a test, with init and cleanup around each.
QTEST_MAIN(TestBRStatistics)
#include "tst_brstatistics.moc"
