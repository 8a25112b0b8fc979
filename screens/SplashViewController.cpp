/*
 * Shows the start picture, sized for tall screens, and pushes the home screen as soon as the view
 * has loaded. For an unregistered member it presents the birthday screen over the home screen. A
 * splash advert notification starts a download whose bytes are collected through the connection
 * delegate callbacks. A decodable picture is faded in over 500 ms. Every outcome ends in showRoot,
 * which acts at most once per controller.
 */
#include "screens/SplashViewController.h"

#include "member/BirthdayViewController.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/NavigationController.h"
#include "screens/HomeViewController.h"
#include "service/RedireNotifications.h"
#include "service/RedireServer.h"
#include "ui_SplashViewController.h"

#include <QPropertyAnimation>
#include <QTimer>

SplashViewController::SplashViewController(QObject* parent)
    : BaseViewController(parent)
    , m_ui(std::make_unique<Ui::SplashViewController>()) {}

SplashViewController::~SplashViewController() = default;

bool SplashViewController::showRegisterAtStart() {
    return !RedireServer::sharedServer().isUserRegistered();
}

QWidget* SplashViewController::loadView() {
    auto* view = new QWidget;
    m_ui->setupUi(view);
    return view;
}

ImageView* SplashViewController::backgroundImageView() const {
    // Null until the view is loaded, since the form's widgets exist only after setupUi.
    return isViewLoaded() ? m_ui->backgroundImageView : nullptr;
}

ImageView* SplashViewController::adView() const {
    return isViewLoaded() ? m_ui->adView : nullptr;
}

void SplashViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    if (Device::hasTallScreen())
        m_ui->backgroundImageView->setImageName(QStringLiteral("Default-568h@2x.png"));
    // The advert view starts fully transparent; showAd fades it in from this value.
    m_ui->adView->setAlpha(0);
    // The notification's object carries the advert address as text.
    NotificationCenter::defaultCenter().addObserver(
        this, RedireSplashAdNotification,
        [this](const Notification& n) { advertismentLoaded(n.object.toString()); });
    showRoot();
}

void SplashViewController::showRoot() {
    // Does nothing once a home screen exists or while the screen is not in a navigation stack.
    if (m_home || !navigationController())
        return;
    m_home = new HomeViewController;
    // An unregistered member gets the home screen pushed without animation and the birthday screen
    // presented animated over it.
    if (showRegisterAtStart()) {
        navigationController()->pushViewController(m_home, false);
        presentViewController(new BirthdayViewController, true);
    } else {
        navigationController()->pushViewController(m_home, true);
    }
}

// The advert is fetched without holding up the screen; what follows is the same as once it is there.
void SplashViewController::advertismentLoaded(const QString& address) {
    m_advertBytes.clear();
    UrlRequest request;
    request.url = QUrl(address);
    // Replaces any earlier download object, and this object becomes its delegate.
    m_advertDownload = std::make_unique<UrlConnection>(request, this);
}

void SplashViewController::connectionDidReceiveData(UrlConnection*, const QByteArray& data) {
    m_advertBytes.append(data);
}

void SplashViewController::connectionDidFailWithError(UrlConnection*, const Error&) {
    // The connection is calling this delegate, so it is released and deleted later rather than
    // destroyed inside its own callback.
    m_advertDownload.release()->deleteLater();
    showRoot();
}

void SplashViewController::connectionDidFinishLoading(UrlConnection*) {
    m_advertDownload.release()->deleteLater();
    QPixmap picture;
    // Empty or undecodable bytes skip the advert.
    if (m_advertBytes.isEmpty() || !picture.loadFromData(m_advertBytes)) {
        showRoot();
        return;
    }
    showAd(picture);
}

void SplashViewController::showAd(const QPixmap& picture) {
    m_ui->adView->setImage(picture);
    m_ui->adView->show();
    m_ui->adView->raise();
    auto* fade = new QPropertyAnimation(m_ui->adView, "alpha", this);
    fade->setDuration(500);
    fade->setStartValue(m_ui->adView->alpha());
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    // The home screen follows after 1000 ms, half a second after the fade has ended.
    QTimer::singleShot(1000, this, [this] { showRoot(); });
}
