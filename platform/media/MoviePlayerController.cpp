/*
 * Builds a black view with a video surface above a strip of controls, wires a QMediaPlayer to it,
 * and turns every way playback can stop into one queued finish notification. play() starts a 500
 * ms check that compares the time since the last sign of progress with kStallLimitMs. pause(),
 * stop() and finish() stop that check. Position, status and buffer signals restart the watch. The
 * controls are updated through connections whose context objects are the widgets themselves.
 */
#include "platform/media/MoviePlayerController.h"

#include "platform/core/DebugLog.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/StringTable.h"

#include <QAudioOutput>
#include <QHBoxLayout>
#include <QMediaPlayer>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>
#include <QVideoWidget>

#include <utility>

namespace {

// Fixed height, in pixels, of the control strip under the video.
constexpr int controlsHeight = 44;

} // namespace

MoviePlayerController::MoviePlayerController(const QUrl& contentUrl, QObject* parent)
    : QObject(parent)
    , m_contentUrl(contentUrl)
    , m_player(new QMediaPlayer(this))
    , m_audioOutput(new QAudioOutput(this)) {
    m_player->setAudioOutput(m_audioOutput);
    // The view must exist before the video output is set and before the connections below, because
    // m_videoWidget and the three controls stay null until makeView() has run.
    m_view = makeView();
    m_player->setVideoOutput(m_videoWidget);

    // Only these two statuses end playback; every status change also counts as progress through
    // the connection further down.
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            finish(MovieFinishReason::PlaybackEnded);
        else if (status == QMediaPlayer::InvalidMedia)
            finish(MovieFinishReason::PlaybackError);
    });
    // Anything that shows the media moving on; a pause stops the watch, play() starts it again.
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        // std::exchange stores the new position and returns the old one. Repeated reports of the
        // same position, for example 1200 then 1200, do not restart the stall watch.
        if (position != std::exchange(m_lastPosition, position))
            noteProgress();
    });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this] { noteProgress(); });
    connect(m_player, &QMediaPlayer::bufferProgressChanged, this, [this] { noteProgress(); });
    // With a 6000 ms limit checked every 500 ms, a stall is noticed between 6000 and 6500 ms after
    // the last progress.
    m_progressCheck.setInterval(500);
    connect(&m_progressCheck, &QTimer::timeout, this, [this] { checkProgress(); });
    // An error may be followed by an InvalidMedia status, but finish() posts only for the first of
    // them.
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
        DebugLog::write(QStringLiteral("Movie player error: %1 (%2)").arg(text, m_contentUrl.toString()));
        finish(MovieFinishReason::PlaybackError);
    });
    // The controls are told through connections that end with them, should the view go first.
    connect(m_player, &QMediaPlayer::playbackStateChanged, m_playButton, [this] { showPlaybackState(); });
    // The bar works in milliseconds, like the player's duration and position.
    connect(m_player, &QMediaPlayer::durationChanged, m_positionBar,
            [this](qint64 duration) { m_positionBar->setRange(0, int(duration)); });
    connect(m_player, &QMediaPlayer::positionChanged, m_positionBar, [this](qint64 position) {
        // While the user holds the handle, playback does not pull it back.
        if (!m_positionBar->isSliderDown())
            m_positionBar->setValue(int(position));
    });
    connect(m_positionBar, &QSlider::sliderMoved, m_player, &QMediaPlayer::setPosition);
    connect(m_playButton, &QAbstractButton::clicked, this, &MoviePlayerController::togglePlaying);
    connect(m_doneButton, &QAbstractButton::clicked, this, [this] { finish(MovieFinishReason::UserExited); });
}

// Disconnecting first keeps stop() from reaching the lambdas while the object is being torn down.
// The video output is detached before the view that holds the video widget is deleted. m_view is a
// QPointer, so the delete does nothing if the view is already gone.
MoviePlayerController::~MoviePlayerController() {
    m_player->disconnect();
    m_player->stop();
    m_player->setVideoOutput(nullptr);
    delete m_view;
}

QWidget* MoviePlayerController::makeView() {
    // The view has no parent and belongs to the controller, which deletes it in the destructor.
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("moviePlayerView"));
    view->setAttribute(Qt::WA_StyledBackground);
    view->setStyleSheet(QStringLiteral("#moviePlayerView { background: black; }"));
    m_videoWidget = new QVideoWidget(view);
    m_videoWidget->setObjectName(QStringLiteral("videoSurface"));

    auto* controls = new QWidget(view);
    controls->setObjectName(QStringLiteral("moviePlayerControls"));
    controls->setAttribute(Qt::WA_StyledBackground);
    controls->setFixedHeight(controlsHeight);
    controls->setStyleSheet(
        QStringLiteral("#moviePlayerControls { background: rgba(30, 30, 30, 230); }"
                       "QPushButton { color: white; font-family: \"Helvetica\"; font-size: 13px;"
                       " font-weight: bold; border: 1px solid rgba(255, 255, 255, 90); border-radius: 5px;"
                       " padding: 4px 8px; background: rgba(255, 255, 255, 30); }"
                       "QPushButton:pressed { background: rgba(255, 255, 255, 80); }"));
    m_doneButton = new QPushButton(localizedString(QStringLiteral("moviePlayer.done")), controls);
    m_doneButton->setObjectName(QStringLiteral("doneButton")); // Esc presses it
    m_playButton = new QPushButton(controls);
    m_positionBar = new QSlider(Qt::Horizontal, controls);
    auto* controlsLayout = new QHBoxLayout(controls);
    controlsLayout->setContentsMargins(8, 6, 8, 6);
    controlsLayout->addWidget(m_doneButton);
    controlsLayout->addWidget(m_playButton);
    controlsLayout->addWidget(m_positionBar, 1);

    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_videoWidget, 1);
    layout->addWidget(controls);
    // Sets the play icon and name for the player's state when the view is built.
    showPlaybackState();
    return view;
}

void MoviePlayerController::play() {
    // Clearing the flag lets a replay after a finish be finished and announced again.
    m_finished = false;
    // The source is set only when it differs, so replaying the same URL does not reload it.
    if (m_player->source() != m_contentUrl)
        m_player->setSource(m_contentUrl);
    if (m_initialPlaybackTime >= 0)
        m_player->setPosition(qint64(m_initialPlaybackTime * 1000));
    m_player->play();
    // Restarting the watch here keeps time spent paused from counting as a stall.
    noteProgress();
    m_progressCheck.start();
}

void MoviePlayerController::pause() {
    m_progressCheck.stop();
    m_player->pause();
}

void MoviePlayerController::stop() {
    m_progressCheck.stop();
    m_player->stop();
}

void MoviePlayerController::noteProgress() {
    m_sinceProgress.start();
}

void MoviePlayerController::checkProgress() {
    if (m_finished || m_sinceProgress.elapsed() < kStallLimitMs)
        return;
    // The timer is stopped before deciding, so one stall leads to only one finish.
    m_progressCheck.stop();
    const qint64 duration = m_player->duration();
    // Stuck within the last second counts as played to the end: all of it was seen.
    if (duration > 0 && m_player->position() >= duration - 1000) {
        finish(MovieFinishReason::PlaybackEnded);
        return;
    }
    DebugLog::write(QStringLiteral("Movie player error: no progress for %1 s at %2 of %3 ms (%4)")
                        .arg(kStallLimitMs / 1000)
                        .arg(m_player->position())
                        .arg(duration)
                        .arg(m_contentUrl.toString()));
    finish(MovieFinishReason::PlaybackError);
}

void MoviePlayerController::togglePlaying() {
    if (m_player->playbackState() == QMediaPlayer::PlayingState)
        pause();
    else
        play();
}

void MoviePlayerController::showPlaybackState() {
    const bool playing = m_player->playbackState() == QMediaPlayer::PlayingState;
    m_playButton->setIcon(
        m_playButton->style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    m_playButton->setAccessibleName(playing ? localizedString(QStringLiteral("moviePlayer.pause"))
                                            : localizedString(QStringLiteral("moviePlayer.play")));
    m_playButton->setToolTip(m_playButton->accessibleName());
}

void MoviePlayerController::finish(MovieFinishReason reason) {
    // The first reason wins, and later ones are dropped until play() clears the flag.
    if (m_finished)
        return;
    m_finished = true;
    m_progressCheck.stop();
    // Queued, so the notification is posted from the event loop after the current media callback
    // has returned.
    QMetaObject::invokeMethod(
        this,
        [this, reason] {
            m_player->stop();
            NotificationCenter::defaultCenter().postNotification(
                MoviePlayerPlaybackDidFinishNotification, QVariant::fromValue(static_cast<QObject*>(this)),
                {{MoviePlayerPlaybackDidFinishReasonUserInfoKey, int(reason)}});
        },
        Qt::QueuedConnection);
}
