/*
 * Registers a maker for on-demand video screens and plays a link once its view loads. The view
 * hosts a media player placed under the top bar. The screen watches that player's finish
 * notification and leaves through its navigation stack, or by dismissal, when playback finishes.
 * The link must be set before the view loads, because viewDidLoad builds the player from it.
 */
#include "screens/VideoViewController.h"

#include "platform/core/Configuration.h"
#include "platform/core/NotificationCenter.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/widgets/NavigationController.h"
#include "screens/OnDemandScreens.h"
#include "ui_VideoViewController.h"

#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace {

// Under the top bar, as high as the smaller screen leaves room for.
constexpr QRect playerFrame(0, 44, Configuration::screenWidth, 416);

// Sets the link before the view loads, so the player made in viewDidLoad plays this link.
BaseViewController* makeVideo(const QUrl& videoLink) {
    auto* video = new VideoViewController;
    video->setVideoLink(videoLink);
    return video;
}

// Runs when this code is loaded, whether as the module or linked in, so OnDemandScreens::newVideo
// finds its maker.
[[maybe_unused]] const bool registered = (OnDemandScreens::setVideoMaker(&makeVideo), true);

} // namespace

VideoViewController::VideoViewController(QObject* parent)
    : BaseViewController(parent)
    , m_ui(std::make_unique<Ui::VideoViewController>()) {}

// The player goes before the view that shows its picture.
VideoViewController::~VideoViewController() {
    // No finish notification can reach this controller once its player is being destroyed.
    NotificationCenter::defaultCenter().removeObserver(this);
    m_player.reset();
}

QWidget* VideoViewController::loadView() {
    auto* view = new QWidget;
    m_ui->setupUi(view);
    view->resize(Configuration::current().screenSize());
    setTopBarImage(m_ui->topBarImage);
    return view;
}

void VideoViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    m_player = std::make_unique<MoviePlayerController>(m_videoLink);
    QWidget* playerView = m_player->view();
    // The player's view becomes a child of the screen's view and takes the fixed frame under the
    // top bar.
    playerView->setParent(view());
    playerView->setGeometry(playerFrame);
    playerView->show();
    NotificationCenter::defaultCenter().addObserver(
        this, MoviePlayerPlaybackDidFinishNotification, [this](const Notification& notification) {
            // Finish notifications of other players are ignored.
            if (notification.object.value<QObject*>() == m_player.get())
                playingDone();
        });
    m_player->play();
}

void VideoViewController::playingDone() {
    // Stops further finish notifications, so a second one cannot pop or dismiss the screen twice.
    NotificationCenter::defaultCenter().removeObserver(this, MoviePlayerPlaybackDidFinishNotification);
    if (m_player)
        m_player->setInitialPlaybackTime(-1);
    // Popped animated when inside a navigation stack, otherwise dismissed without animation.
    if (NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(false);
}

bool VideoViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation) const {
    return true;
}

QImage VideoViewController::currentFrame() const {
    // Gives an empty image when no player exists yet.
    return m_player ? m_player->videoWidget()->videoSink()->videoFrame().toImage() : QImage();
}
