#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>

class QAudioOutput;
class QMediaPlayer;
class QPushButton;
class QSlider;
class QVideoWidget;

// Posted once a movie player's playback has ended, however it ended. Object: the player (QObject*);
// extra data: the reason (int, a MovieFinishReason) under
// MoviePlayerPlaybackDidFinishReasonUserInfoKey.
inline const QString MoviePlayerPlaybackDidFinishNotification =
    QStringLiteral("MPMoviePlayerPlaybackDidFinishNotification");
inline const QString MoviePlayerPlaybackDidFinishReasonUserInfoKey =
    QStringLiteral("MPMoviePlayerPlaybackDidFinishReasonUserInfoKey");

enum class MovieFinishReason { PlaybackEnded = 0, PlaybackError = 1, UserExited = 2 };

// Plays a movie from an address in a view of its own, with the platform's controls: play/pause, a position
// bar and "Ferdig", which ends the playback. The end of the media, a source that cannot be played, any
// player error and "Ferdig" all finish the playback; the finish is announced once, from the event loop and
// never from inside the media framework's own callbacks, so that an observer may destroy the player.
// A playback that makes no progress for kStallLimitMs while it should be playing is finished too: the
// media framework can hang in a state change (seen with no sound server) and would never say so.
class MoviePlayerController : public QObject {
    Q_OBJECT
public:
    static constexpr int kStallLimitMs = 6000;

    explicit MoviePlayerController(const QUrl& contentUrl, QObject* parent = nullptr);
    ~MoviePlayerController() override;

    QUrl contentUrl() const { return m_contentUrl; }
    // The player's view, owned by the player wherever it is placed.
    QWidget* view() const { return m_view; }
    QMediaPlayer* mediaPlayer() const { return m_player; }
    QVideoWidget* videoWidget() const { return m_videoWidget; }
    QPushButton* doneButton() const { return m_doneButton; }

    // Seconds into the movie where play() starts; negative (the default, -1) starts at the beginning.
    double initialPlaybackTime() const { return m_initialPlaybackTime; }
    void setInitialPlaybackTime(double seconds) { m_initialPlaybackTime = seconds; }

    void play();
    void pause();
    void stop();
    bool isFinished() const { return m_finished; }

private:
    QWidget* makeView();
    void finish(MovieFinishReason reason);
    void togglePlaying();
    void showPlaybackState();
    void noteProgress();
    void checkProgress();

    QUrl m_contentUrl;
    double m_initialPlaybackTime = -1;
    bool m_finished = false;
    qint64 m_lastPosition = 0;
    QElapsedTimer m_sinceProgress;
    QTimer m_progressCheck;
    QMediaPlayer* m_player;
    QAudioOutput* m_audioOutput;
    QPointer<QWidget> m_view;
    QVideoWidget* m_videoWidget = nullptr;
    QPushButton* m_doneButton = nullptr;
    QPushButton* m_playButton = nullptr;
    QSlider* m_positionBar = nullptr;
};
