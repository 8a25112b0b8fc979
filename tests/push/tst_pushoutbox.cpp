/*
 * Checks saveEventually on a PushObject. While the backend cannot be reached, the change waits in
 * the shared PushOutbox, survives a reset of that outbox and is delivered once the server URL is
 * cleared. A change to an object the backend does not know is dropped, and its completion gets the
 * not-found error. Each test gets a new PushFixture, and cleanup clears the shared server URL
 * before the fixture goes.
 */
#include "platform/core/DebugLog.h"
#include "push/PushObject.h"
#include "tests/push/PushFixture.h"

#include <QTcpServer>
#include <QtTest>

// Save eventually against the push backend: a change outlives an app that quits while the backend cannot
// be reached, and a change the backend can never take is dropped.
class TestPushOutbox : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PushFixture> m_fixture;

    // Listening with no port lets the OS pick a free local one; the server closes when it goes out
    // of scope on return, so nothing answers on the port in the URL.
    static QUrl unreachableServer() {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        return QUrl(QStringLiteral("http://127.0.0.1:%1/parse").arg(server.serverPort()));
    }

private slots:
    void init() { m_fixture = std::make_unique<PushFixture>(); }
    void cleanup() {
        PushBackend::shared().setServerUrl({});
        m_fixture.reset();
    }

    void aChangeSurvivesARestartWhileTheBackendIsDown() {
        REQUIRE_PUSH_BACKEND(m_fixture->backend);
        const QString pushId = m_fixture->backend.createPush();
        DebugLog::Capture log;
        PushBackend::shared().setServerUrl(unreachableServer());
        bool completed = false;
        PushObject push(QStringLiteral("Push"), pushId);
        push.incrementKey(QStringLiteral("pushOpensCount"));
        push.saveEventually([&completed](bool, const Error&) { completed = true; });
        // saveEventually takes the pending increment off the object at once, before anything is
        // delivered.
        QVERIFY(push.changes().isEmpty());
        // The "not delivered" log line marks the first failed attempt, so the change is in the
        // outbox before the reset.
        QTRY_VERIFY(!log.lines().filter(QStringLiteral("not delivered")).isEmpty());

        PushOutbox::resetShared(); // the app quits with the change still waiting
        PushBackend::shared().setServerUrl({});
        // A count of 1 in the fresh outbox shows the change was kept outside the instance that was
        // reset.
        QCOMPARE(PushOutbox::shared().count(), 1);

        QTRY_COMPARE_WITH_TIMEOUT(PushOutbox::shared().count(), 0, 10000);
        // A counter of 1 shows the retry delivered the increment exactly once.
        QCOMPARE(m_fixture->backend.counter(pushId, QStringLiteral("pushOpensCount")), 1);
        QVERIFY(!completed); // the completion belonged to the run that ended
    }

    void aChangeToAnUnknownObjectIsDropped() {
        REQUIRE_PUSH_BACKEND(m_fixture->backend);
        DebugLog::Capture log;
        std::optional<Error> outcome;
        PushObject push(QStringLiteral("Push"), QStringLiteral("noSuchPush"));
        push.incrementKey(QStringLiteral("pushOpensCount"));
        push.saveEventually([&outcome](bool succeeded, const Error& error) {
            QVERIFY(!succeeded);
            outcome = error;
        });
        QTRY_VERIFY(outcome.has_value());
        QCOMPARE(outcome->code, PushBackend::ObjectNotFoundCode);
        // Nothing stays in the outbox, so a not-found answer is not retried.
        QCOMPARE(PushOutbox::shared().count(), 0);
        QVERIFY(!log.lines().filter(QStringLiteral("dropped the change to Push noSuchPush")).isEmpty());
    }
};

QTEST_MAIN(TestPushOutbox)
#include "tst_pushoutbox.moc"
