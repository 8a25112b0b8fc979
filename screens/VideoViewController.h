#pragma once

#include "screens/BaseViewController.h"

#include <QImage>
#include <QUrl>

#include <memory>

class MoviePlayerController;
namespace Ui {
class VideoViewController;
}

// Plays a news video as soon as the screen has loaded and leaves once the playback has finished, however
// it finished: played to its end, not playable, or ended by the person.
class VideoViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit VideoViewController(QObject* parent = nullptr);
    ~VideoViewController() override;

    QUrl videoLink() const { return m_videoLink; }
    void setVideoLink(const QUrl& videoLink) { m_videoLink = videoLink; }
    MoviePlayerController* player() const { return m_player.get(); }
    // The frame the player shows now (null before the first); its surface is the child "videoSurface".
    Q_INVOKABLE QImage currentFrame() const;

    void playingDone();
    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;

private:
    std::unique_ptr<Ui::VideoViewController> m_ui;
    QUrl m_videoLink;
    std::unique_ptr<MoviePlayerController> m_player;
};
