/*
 * Tests VideoViewController presented without animation over a bare root controller in a 480-high
 * window. The cases play a clip served by SimulatedService, a transfer from a local server that
 * stalls, three unplayable sources, and closing by the Ferdig button or Escape. Each case watches
 * MoviePlayerPlaybackDidFinishNotification through a NotificationSpy and expects exactly one, with
 * its reason under MoviePlayerPlaybackDidFinishReasonUserInfoKey. It then waits until the root has
 * nothing presented, which is how the screen shows it has closed.
 */
#include "platform/core/NotificationCenter.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/widgets/KeyboardCommands.h"
#include "platform/widgets/Window.h"
#include "screens/VideoViewController.h"
#include "tests/support/ButtonFinder.h"
#include "tests/support/NotificationSpy.h"
#include "tests/support/SimulatedService.h"

#include <QMediaPlayer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QtTest>

#include <memory>

// The clip lasts two seconds; the stall limit and a busy machine's slowness fit well within this.
constexpr int kEndBoundMs = 20000;

class TestVideoViewController : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_window = std::make_unique<Window>(480);
        m_root = std::make_unique<ViewController>();
        m_window->setRootViewController(m_root.get());
        m_window->makeKeyAndVisible();
    }
    // The root controller goes before the window it is set on.
    void cleanup() {
        m_root.reset();
        m_window.reset();
    }

    void theServedClipPlaysToItsEndAndTheScreenCloses() {
        SimulatedService service;
        NotificationSpy finished(MoviePlayerPlaybackDidFinishNotification);
        VideoViewController& video = present(service->baseUrl().resolved(QUrl("/videos/sommer.mp4")));
        QVERIFY(video.player()->view()->isVisible());
        // The player sits below a 44-high bar and fills the rest of the screen: 480 - 44 = 416.
        QCOMPARE(video.player()->view()->geometry(), QRect(0, 44, 320, 416));
        // A position above zero shows that playback really started, not just that the view is up.
        QTRY_VERIFY_WITH_TIMEOUT(video.player()->mediaPlayer()->position() > 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_root->presentedViewController(), 15000);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.last().userInfo.value(MoviePlayerPlaybackDidFinishReasonUserInfoKey).toInt(),
                 int(MovieFinishReason::PlaybackEnded));
    }

    // The media framework once hung between paused and playing on some plays (no sound server, a real
    // window): the screen stayed on a black picture. Every play ends, one way or the other, in time.
    void everyPlayOfTheClipEndsInTime() {
        SimulatedService service;
        const QUrl clip = service->baseUrl().resolved(QUrl("/videos/sommer.mp4"));
        // Each of the six plays gets its own spy, so the count of one is per play.
        for (int play = 1; play <= 6; ++play) {
            NotificationSpy finished(MoviePlayerPlaybackDidFinishNotification);
            present(clip);
            QTRY_VERIFY_WITH_TIMEOUT(!m_root->presentedViewController(), kEndBoundMs);
            QCOMPARE(finished.count(), 1);
            // Ending normally or with an error both count as ending in time. Only a user exit,
            // which nothing here triggers, would fail the check.
            QVERIFY(finished.last().userInfo.value(MoviePlayerPlaybackDidFinishReasonUserInfoKey).toInt() !=
                    int(MovieFinishReason::UserExited));
        }
    }

    // The clip's first part arrives, then the transfer stalls for good: the player reports no error of its
    // own, so the screen ends it as failed once nothing moved for the stall limit.
    void aPlaybackThatStopsMovingEndsAsFailed() {
        QFile clip(QStringLiteral(":/redire-sim/data/sommer.mp4"));
        QVERIFY(clip.open(QIODevice::ReadOnly));
        const QByteArray bytes = clip.readAll();
        QTcpServer stalling;
        QVERIFY(stalling.listen(QHostAddress::LocalHost));
        // For each request the server drains it and sends headers giving the full length but only
        // a third of the body, then nothing more. For example, a 300000-byte clip announces 300000
        // bytes and sends 100000. The connection stays open, so the player keeps waiting instead
        // of seeing an error.
        connect(&stalling, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* socket = stalling.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket, &bytes] {
                socket->readAll();
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nContent-Length: " +
                              QByteArray::number(bytes.size()) + "\r\n\r\n" + bytes.left(bytes.size() / 3));
            });
        });
        NotificationSpy finished(MoviePlayerPlaybackDidFinishNotification);
        QElapsedTimer clock;
        clock.start();
        present(QUrl(QStringLiteral("http://127.0.0.1:%1/sommer.mp4").arg(stalling.serverPort())));
        QTRY_VERIFY_WITH_TIMEOUT(!m_root->presentedViewController(), kEndBoundMs);
        // The failure must not come before the stall limit has run out.
        QVERIFY(clock.elapsed() >= MoviePlayerController::kStallLimitMs);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.last().userInfo.value(MoviePlayerPlaybackDidFinishReasonUserInfoKey).toInt(),
                 int(MovieFinishReason::PlaybackError));
    }

    void anUnplayableSourceClosesTheScreen_data() {
        QTest::addColumn<QString>("source");
        QTest::newRow("not found") << "not found";
        QTest::newRow("broken file") << "broken file";
        QTest::newRow("refused") << "refused";
    }
    void anUnplayableSourceClosesTheScreen() {
        QFETCH(QString, source);
        SimulatedService service;
        // The temporary file is made in every row, though only the "broken file" row plays it.
        QTemporaryFile broken(QDir::tempPath() + QStringLiteral("/broken-XXXXXX.mp4"));
        QVERIFY(broken.open());
        broken.write(QByteArray(4096, 'x'));
        // Flushing puts all 4096 bytes on disk before the player opens the file.
        broken.flush();
        // The rows map to: a path the service does not have, a local file of 4096 'x' bytes, and
        // port 1 on the local host for "refused".
        const QUrl address = source == "not found" ? service->baseUrl().resolved(QUrl("/videos/missing.mp4"))
                             : source == "broken file" ? QUrl::fromLocalFile(broken.fileName())
                                                       : QUrl("http://127.0.0.1:1/film.mp4");
        NotificationSpy finished(MoviePlayerPlaybackDidFinishNotification);
        present(address);
        QTRY_VERIFY_WITH_TIMEOUT(!m_root->presentedViewController(), 15000);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.last().userInfo.value(MoviePlayerPlaybackDidFinishReasonUserInfoKey).toInt(),
                 int(MovieFinishReason::PlaybackError));
    }

    void ferdigEndsThePlaybackAndClosesTheScreen() {
        SimulatedService service;
        VideoViewController& video = present(service->baseUrl().resolved(QUrl("/videos/sommer.mp4")));
        QPushButton* done = buttonTitled(video.view(), QStringLiteral("Ferdig"));
        QVERIFY(done);
        done->click();
        QVERIFY(m_root->presentedViewController()); // never from inside the click
        // The screen closes on a later turn of the event loop.
        QTRY_VERIFY(!m_root->presentedViewController());
    }

    void escapeEndsThePlaybackLikeFerdig() {
        SimulatedService service;
        // Escape reaches the screen only through the keyboard commands installed on the window.
        KeyboardCommands::install(m_window.get());
        present(service->baseUrl().resolved(QUrl("/videos/sommer.mp4")));
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QTRY_VERIFY(!m_root->presentedViewController());
    }

private:
    VideoViewController& present(const QUrl& address) {
        auto* video = new VideoViewController;
        video->setVideoLink(address);
        m_root->presentViewController(video, false);
        return *video;
    }

    std::unique_ptr<Window> m_window;
    std::unique_ptr<ViewController> m_root;
};

QTEST_MAIN(TestVideoViewController)
#include "tst_videoviewcontroller.moc"
