#include "platform/core/UserDefaults.h"
#include "push/BRPendingPushInfo.h"
#include "push/BRPushData.h"
#include "push/BRStatistics.h"
#include "tests/push/FaultyProxy.h"
#include "tests/push/PushFixture.h"

#include <QtTest>

Q_DECLARE_METATYPE(QList<FaultyProxy::Fault>)

// Every counted open raises its counter on the real backend exactly once, whatever the network does to its
// requests on the way (a proxy between the push client and the backend spoils them) and wherever the app
// stops between its writes.
class TestPushOpenCounting : public QObject {
    Q_OBJECT

private:
    static constexpr int kTimeoutMs = 800;
    std::unique_ptr<PushFixture> m_fixture;
    std::unique_ptr<FaultyProxy> m_proxy;

    bool delivered() {
        return QTest::qWaitFor([] { return PushOutbox::shared().count() == 0; }, 30000);
    }
    // The app stops where it stands and starts again: nothing but what is on disk survives.
    static void restart() {
        PushOutbox::resetShared();
        UserDefaults::resetStandardUserDefaults();
    }
    void receiveInBackground(const QString& pushId) {
        Application::shared().setApplicationState(Application::State::Background);
        BRHelper::sharedHelper().handleRemoteNotificationData(PushFixture::payload(pushId));
    }

private slots:
    void init() {
        m_fixture = std::make_unique<PushFixture>();
        m_proxy = std::make_unique<FaultyProxy>(m_fixture->backend.serverUrl(), 2 * kTimeoutMs);
        PushBackend::shared().setServerUrl(m_proxy->url());
        PushBackend::shared().setTransferTimeout(kTimeoutMs);
    }
    void cleanup() {
        PushBackend::shared().setServerUrl({});
        PushBackend::shared().setTransferTimeout(15000);
        m_fixture.reset();
        m_proxy.reset();
    }

    void anOpenCountsOnceWhateverTheNetworkDoes_data() {
        using Fault = FaultyProxy::Fault;
        QTest::addColumn<QList<Fault>>("faults");
        QTest::addColumn<bool>("direct");
        QTest::newRow("connection dropped") << QList<Fault>{Fault::Down} << false;
        QTest::newRow("answer after the time-out") << QList<Fault>{Fault::Slow} << false;
        QTest::newRow("answer lost after applying") << QList<Fault>{Fault::Lost} << true;
        QTest::newRow("200 with a broken body") << QList<Fault>{Fault::BrokenBody} << true;
        QTest::newRow("each in turn")
            << QList<Fault>{Fault::BrokenBody, Fault::Down, Fault::Slow, Fault::Lost} << false;
    }
    void anOpenCountsOnceWhateverTheNetworkDoes() {
        QFETCH(QList<FaultyProxy::Fault>, faults);
        QFETCH(bool, direct);
        REQUIRE_PUSH_BACKEND(m_fixture->backend);
        const QString pushId = m_fixture->backend.createPush();
        m_proxy->script(faults);
        receiveInBackground(pushId);
        if (direct)
            BRStatistics::handleDirectPushOpensWithDirectPushData(
                BRPushData::pushDataWithDictionary(PushFixture::payload(pushId)));
        Application::shared().setApplicationState(Application::State::Active);

        QVERIFY(delivered());
        const QString field = direct ? BRStatistics::PushOpensDirectCount : BRStatistics::PushOpensCount;
        const QString other = direct ? BRStatistics::PushOpensCount : BRStatistics::PushOpensDirectCount;
        QCOMPARE(m_fixture->backend.counter(pushId, field), 1);
        QCOMPARE(m_fixture->backend.counter(pushId, other), 0);
    }

    // A stop between handing the open to the outbox and removing its pending record leaves both on disk;
    // the next activation finds the record again, still within its 15 minutes.
    void anOpenHandedOverTwiceAcrossAStopCountsOnce_data() {
        QTest::addColumn<bool>("deliveredBeforeTheStop");
        QTest::newRow("still waiting in the outbox") << false;
        QTest::newRow("already applied by the backend") << true;
    }
    void anOpenHandedOverTwiceAcrossAStopCountsOnce() {
        QFETCH(bool, deliveredBeforeTheStop);
        REQUIRE_PUSH_BACKEND(m_fixture->backend);
        const QString pushId = m_fixture->backend.createPush();
        if (!deliveredBeforeTheStop)
            m_proxy->script({FaultyProxy::Fault::Down});
        receiveInBackground(pushId);
        const BRPendingPushInfo record = BRPendingPushInfo::allPendingPushInfos().value().first();
        Application::shared().setApplicationState(Application::State::Active);
        if (deliveredBeforeTheStop)
            QVERIFY(delivered());
        else
            QCOMPARE(PushOutbox::shared().count(), 1);
        record.save(); // as it stood on disk before its removal, which the stop cut off
        restart();

        Application::shared().setApplicationState(Application::State::Background);
        Application::shared().setApplicationState(Application::State::Active);
        QVERIFY(delivered());
        QCOMPARE(BRPendingPushInfo::allPendingPushInfos().value_or(QList<BRPendingPushInfo>()).size(), 0);
        QCOMPARE(m_fixture->backend.counter(pushId, BRStatistics::PushOpensCount), 1);
    }

    // Two opens of one push are two opens, also when both records carry the same moment.
    void twoOpensOfOnePushCountTwice() {
        REQUIRE_PUSH_BACKEND(m_fixture->backend);
        const QString pushId = m_fixture->backend.createPush();
        m_proxy->script({FaultyProxy::Fault::Lost, FaultyProxy::Fault::Lost});
        receiveInBackground(pushId);
        receiveInBackground(pushId);
        Application::shared().setApplicationState(Application::State::Active);
        QVERIFY(delivered());
        QCOMPARE(m_fixture->backend.counter(pushId, BRStatistics::PushOpensCount), 2);
    }

    // Waiting opens go out when the app starts, without waiting for a new one.
    void theOutboxIsDrainedAtStart() {
        REQUIRE_PUSH_BACKEND(m_fixture->backend);
        const QString pushId = m_fixture->backend.createPush();
        PushBackend::shared().setServerUrl(QUrl(QStringLiteral("http://127.0.0.1:1/parse")));
        receiveInBackground(pushId);
        Application::shared().setApplicationState(Application::State::Active);
        QCOMPARE(PushOutbox::shared().count(), 1);
        restart();
        PushBackend::shared().setServerUrl(m_proxy->url());

        BRHelper::sharedHelper().setupParse();
        // Only the backend is watched: asking the outbox for its count would itself open it.
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->backend.counter(pushId, BRStatistics::PushOpensCount), 1, 10000);
    }
};

QTEST_MAIN(TestPushOpenCounting)
#include "tst_pushopencounting.moc"
