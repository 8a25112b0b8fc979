/*
 * Shows the screen after a rating: a congratulations or thank-you panel, with a status line naming
 * the rating level, plus sharing to Facebook and Twitter. loadView records the three movable
 * panels. loadViewByType detaches them all and puts back only the panel for m_viewType, with the
 * status label inside it. On systems before 6.0, Facebook sharing goes through the application
 * delegate and a session-state notification, observed from viewDidLoad until unload, which opens a
 * feed dialog built by postToFacebook. Later systems use the system compose sheet. Detached panels
 * have no parent to free them, so deleteDetachedViews does so on unload and destruction.
 */
#include "rating/ConfirmationViewController.h"

#include "platform/compose/FacebookSession.h"
#include "platform/compose/SocialComposeViewController.h"
#include "platform/core/Configuration.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/StringTable.h"
#include "platform/core/TextTemplate.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ApplicationDelegate.h"
#include "platform/widgets/ImageView.h"
#include "rating/RatingPresentation.h"
#include "ui_ConfirmationViewController.h"

namespace {

// The status label's vertical position inside each panel, since the two panels place it at
// different heights.
constexpr int congratulationsStatusY = 73;
constexpr int thankYouStatusY = 94;

void showAlert(const QString& title, const QString& message, const QString& button) {
    (new AlertView(title, message, nullptr, button))->show();
}

} // namespace

ConfirmationViewController::ConfirmationViewController(QObject* parent)
    : BaseViewController(parent)
    , m_ui(std::make_unique<Ui::ConfirmationViewController>()) {}

ConfirmationViewController::~ConfirmationViewController() {
    // Panels left detached by loadViewByType belong to no widget, so they are freed here.
    deleteDetachedViews();
}

QWidget* ConfirmationViewController::loadView() {
    auto* view = new QWidget;
    m_ui->setupUi(view);
    setTopBarImage(m_ui->topBarImage);
    // QPointer entries turn null when a panel is deleted with its parent, so deleteDetachedViews
    // frees only panels that are still alive and parentless.
    m_movableViews = {m_ui->congratulationsView, m_ui->thankYouView, m_ui->ratingStatusLabel};
    return view;
}

QString ConfirmationViewController::levelText() const {
    // m_rating picks the string-table key; a rating of 3, for example, reads
    // givePoints.rating.level3.
    return localizedString(QStringLiteral("givePoints.rating.level%1").arg(m_rating));
}

void ConfirmationViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    NotificationCenter::defaultCenter().addObserver(
        this, FBSessionStateChangedNotification,
        [this](const Notification& notification) { sessionStateChanged(notification); });
    m_ui->topBarTitleLabel->setText(localizedString(QStringLiteral("givePoints.confirmation.topBarTitle")));

    const QString level = levelText();
    AttributedString status;
    // The level text fills the template's placeholder and is then coloured at its first
    // occurrence. ensurePolished runs first so font() returns the label's styled font.
    status.text =
        fillPlaceholders(localizedString(QStringLiteral("givePoints.confirmation.paragraph1%@")), {level});
    m_ui->ratingStatusLabel->ensurePolished();
    status.addAttributesToFirstMatch(level, RatingPresentation::emphasisColor,
                                     m_ui->ratingStatusLabel->font(), 1);
    m_ui->ratingStatusLabel->setAttributedText(status);
    loadViewByType();

    connect(m_ui->closeButton, &QAbstractButton::clicked, this, &ConfirmationViewController::dismissView);
    connect(m_ui->shareFacebookButton, &QAbstractButton::clicked, this,
            &ConfirmationViewController::shareFacebookClick);
    connect(m_ui->shareTwitterButton, &QAbstractButton::clicked, this,
            &ConfirmationViewController::shareTwitterClick);
}

void ConfirmationViewController::viewDidUnload() {
    NotificationCenter::defaultCenter().removeObserver(this);
    deleteDetachedViews();
    m_ui = std::make_unique<Ui::ConfirmationViewController>();
    BaseViewController::viewDidUnload();
}

void ConfirmationViewController::deleteDetachedViews() {
    for (const QPointer<QWidget>& view : std::as_const(m_movableViews)) {
        if (view && !view->parentWidget())
            delete view;
    }
    m_movableViews.clear();
}

void ConfirmationViewController::loadViewByType() {
    const Ui::ConfirmationViewController& ui = *m_ui;
    for (QWidget* view :
         std::initializer_list<QWidget*>{ui.congratulationsView, ui.thankYouView, ui.ratingStatusLabel})
        view->setParent(nullptr);
    QWidget* content = nullptr;
    int statusY = 0;
    if (m_viewType == congratulations) {
        content = ui.congratulationsView;
        statusY = congratulationsStatusY;
    } else if (m_viewType == thankYou) {
        content = ui.thankYouView;
        statusY = thankYouStatusY;
    }
    if (!content)
        return;
    // The chosen panel goes into contentView, and the status label moves into that panel at the
    // panel's own statusY.
    content->setParent(ui.contentView);
    content->show();
    ui.ratingStatusLabel->setParent(content);
    ui.ratingStatusLabel->move(0, statusY);
    ui.ratingStatusLabel->show();
}

QString ConfirmationViewController::getPostString() const {
    return fillPlaceholders(tr("Jeg vurderte nettopp en kopp Caffè Lumeno fra %@ som %@"),
                            {m_storeName, levelText().toLower()});
}

void ConfirmationViewController::shareFacebookClick() {
    // Systems older than 6.0 go through the application delegate's authorisation. Once the session
    // opens, sessionStateChanged opens the feed dialog.
    if (Device::systemVersionLessThan(QStringLiteral("6.0"))) {
        if (ApplicationDelegate* delegate = Application::shared().delegate())
            delegate->facebookAuthorize();
        return;
    }
    if (!SocialComposeViewController::isAvailableForServiceType(SocialService::Facebook)) {
        showAlert(localizedString(QStringLiteral("alert.share.facebook.missing.settings.account.title")),
                  localizedString(QStringLiteral("alert.share.facebook.missing.settings.account.message")),
                  localizedString(QStringLiteral("ok")));
        return;
    }
    auto* sheet = new SocialComposeViewController(SocialService::Facebook);
    sheet->addImage(imageNamed(QStringLiteral("logo.png")));
    sheet->setInitialText(getPostString());
    presentViewController(sheet, true);
    sheet->setCompletionHandler([](SocialComposeResult) {});
}

void ConfirmationViewController::shareTwitterClick() {
    if (!SocialComposeViewController::isAvailableForServiceType(SocialService::Twitter)) {
        showAlert(localizedString(QStringLiteral("alert.share.twitter.missing.settings.account.title")),
                  localizedString(QStringLiteral("alert.share.twitter.missing.settings.account.message")),
                  okButtonTitle());
        return;
    }
    auto* sheet = new SocialComposeViewController(SocialService::Twitter);
    sheet->setInitialText(getPostString());
    presentViewController(sheet, true);
}

QVariantMap ConfirmationViewController::postToFacebook() const {
    const QList<QPair<QString, QString>> values = {
        {QStringLiteral("app_id"), Configuration::current().facebookAppId},
        {QStringLiteral("caption"), localizedString(QStringLiteral("share.facebook.caption"))},
        {QStringLiteral("name"), localizedString(QStringLiteral("share.facebook.name"))},
        {QStringLiteral("link"), localizedString(QStringLiteral("share.facebook.link"))},
        {QStringLiteral("picture"), localizedString(QStringLiteral("share.facebook.image.url"))},
        {QStringLiteral("description"), getPostString()},
    };
    QVariantMap parameters;
    for (const auto& [name, value] : values) {
        // Empty values, such as a blank app id or an empty string-table entry, are left out of the
        // dialog parameters rather than sent blank.
        if (!value.isEmpty())
            parameters.insert(name, value);
    }
    return parameters;
}

void ConfirmationViewController::sessionStateChanged(const Notification&) {
    FacebookSession* session = FacebookSession::activeSession();
    // A closed session drops the client, so the next open session builds a new one with its
    // current token and expiry.
    if (!session->isOpen()) {
        m_facebook.reset();
        return;
    }
    if (!m_facebook) {
        m_facebook = std::make_unique<FacebookClient>(session->applicationId(), nullptr);
        m_facebook->setAccessToken(session->accessToken());
        m_facebook->setExpirationDate(session->expirationDate());
    }
    // Each notification that finds the session open opens the feed dialog again, reusing the
    // client already made.
    m_facebook->dialog(QStringLiteral("feed"), postToFacebook(), this);
}

void ConfirmationViewController::dialogCompleteWithUrl(const QUrl& url) {
    // With scheme and authority removed, only the path, query and fragment are searched. A URL
    // mentioning post_id gets the success alert, and any other URL shows nothing.
    if (url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).contains(QLatin1String("post_id")))
        showAlert(QString(), localizedString(QStringLiteral("alert.share.facebook.success")),
                  okButtonTitle());
}

void ConfirmationViewController::dismissView() {
    // The delegate hears of the dismissal before it starts. With no delegate, only the dismissal
    // happens.
    if (ConfirmationViewDelegate* delegate = m_delegate.get())
        delegate->confirmationViewDismissed(this);
    dismissViewControllerAnimated(true);
}
