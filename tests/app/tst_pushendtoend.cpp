/*
 * Drives one push through a local backend from start to end. The delegate launches and registers,
 * the test waits for the connection and for the backend's installation record, then moves the app
 * out of front. It then runs the external send script and opens the notification that arrives. The
 * backend's counters must end with one direct open and no plain open, and the outbox must be
 * empty. Every wait polls with a timeout, because delivery and counting happen asynchronously
 * across processes.
 */
#include "app/KorvoAppDelegate.h"
#include "platform/notifications/RemoteNotifications.h"
#include "platform/widgets/Application.h"
#include "push/BRHelper.h"
#include "push/PushInstallation.h"
#include "push/PushOutbox.h"
#include "tests/support/PushTestBackend.h"
#include "tests/support/TestHome.h"

#include <QJsonArray>
#include <QProcess>
#include <QtTest>
#include <QUuid>

// The whole push path: the app registers on the backend, scripts/send-push sends a push to its channel, the
// app (not in front) shows it as a notification, the person opens it, and the backend counts one direct open.
class TestPushEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void anOpenedPushIsCountedOnTheBackend() {
        TestHome home;
        PushTestBackend backend;
        // The test runs only when REQUIRE_PUSH_BACKEND lets it pass with this backend.
        REQUIRE_PUSH_BACKEND(backend);
        backend.configureApp();
        KorvoAppDelegate delegate;
        QVERIFY(delegate.applicationDidFinishLaunching());
        Application::shared().finishLaunching();
        // Read after launch; it is the key for looking up this app's record on the backend.
        const QString installationId = PushInstallation::currentInstallation().installationId();
        QTRY_VERIFY_WITH_TIMEOUT(RemoteNotifications::shared().isConnected(), 10000);
        // A channel of this run only: other apps of the suite, registered on "ALL", must not get the push.
        const QString channel = QStringLiteral("e2e") + QUuid::createUuid().toString(QUuid::Id128);
        BRHelper::sharedHelper().setPersonalChannels({channel});
        // Polls for up to 10 seconds, until the backend's record for this installation lists "ALL"
        // among its channels.
        QTRY_VERIFY_WITH_TIMEOUT(backend.installation(installationId)
                                     .value(QStringLiteral("channels"))
                                     .toArray()
                                     .contains(QStringLiteral("ALL")),
                                 10000);
        // Inactive before the push is sent, so it arrives while the app is not in front.
        Application::shared().setApplicationState(Application::State::Inactive);

        QProcess sendPush;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The send script finds the backend through PUSH_BACKEND_DIR.
        environment.insert(QStringLiteral("PUSH_BACKEND_DIR"), backend.directory());
        sendPush.setProcessEnvironment(environment);
        sendPush.start(QStringLiteral(KORVO_SOURCE_DIR "/scripts/send-push"),
                       {QStringLiteral("--channel"), channel, QStringLiteral("Ny kupong!")});
        QVERIFY(sendPush.waitForFinished(30000));
        // On failure the script's standard error becomes the message.
        QVERIFY2(sendPush.exitCode() == 0, sendPush.readAllStandardError().constData());

        QTRY_COMPARE_WITH_TIMEOUT(RemoteNotifications::shared().deliveredNotifications().size(), 1, 10000);
        const DeliveredNotification shown = RemoteNotifications::shared().deliveredNotifications().first();
        QCOMPARE(shown.text, QStringLiteral("Ny kupong!"));
        // pushObjectId from the payload is the key of the backend's counters.
        const QString pushId = shown.payload.value(QStringLiteral("pushObjectId")).toString();
        QVERIFY(!pushId.isEmpty());

        RemoteNotifications::shared().openNotification(shown.id);

        QCOMPARE(Application::shared().applicationState(), Application::State::Active);
        // Opening the notification counts once as a direct open. The check at the next lines shows
        // it is not also counted as a plain open.
        QTRY_COMPARE_WITH_TIMEOUT(backend.counter(pushId, QStringLiteral("pushOpensDirectCount")), 1, 10000);
        // An empty outbox means the open report has left the app, with nothing left to resend.
        QTRY_COMPARE(PushOutbox::shared().count(), 0);
        QCOMPARE(backend.counter(pushId, QStringLiteral("pushOpensCount")), 0);
        // Unregisters and resets the shared outbox, so no state leaks out of the test.
        RemoteNotifications::shared().unregisterForRemoteNotifications();
        PushOutbox::resetShared();
    }
};

QTEST_MAIN(TestPushEndToEnd)
#include "tst_pushendtoend.moc"
