/*
 * Shows the about screen and handles its four buttons. Feedback goes by mail, with a subject made
 * of the app and system versions and an HTML body with the member's details. When no mail account
 * exists, an alert points to the support page instead. Each of the two web sites opens only after
 * the user confirms an alert, and the alert's tag tells which site was asked for. The delegate
 * callbacks close the composer or open the chosen site.
 */
#include "screens/InfoViewController.h"

#include "platform/compose/HandOver.h"
#include "platform/core/Configuration.h"
#include "platform/core/Device.h"
#include "platform/core/StringTable.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/SetSizes.h"
#include "service/RedireServer.h"
#include "storage/SettingsKeys.h"
#include "ui_InfoViewController.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace {

// Alert tags start at 1, so a tag left unset matches neither site.
enum WebSiteTag { ProviderWebSite = 1, MakerWebSite = 2 };

// The version the app is built as, unless the application object was told another.
QString bundleVersion() {
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("1.0.0") : version;
}

// "korvo.example/kundeservice": how the address is read out to a person, without its scheme.
QString withoutScheme(const QUrl& address) {
    QString text = address.toString(QUrl::RemoveScheme);
    if (text.startsWith(QStringLiteral("//")))
        text.remove(0, 2);
    return text;
}

} // namespace

InfoViewController::InfoViewController(QObject* parent)
    : BaseViewController(parent)
    , m_ui(std::make_unique<Ui::InfoViewController>()) {
    setTitle(tr("Info"));
}

InfoViewController::~InfoViewController() = default;

QWidget* InfoViewController::loadView() {
    // The layout's widgets exist only after setupUi runs here, which is why backgroundImage checks
    // isViewLoaded first.
    auto* view = new QWidget;
    m_ui->setupUi(view);
    view->resize(Configuration::current().screenSize());
    return view;
}

ImageView* InfoViewController::backgroundImage() const {
    return isViewLoaded() ? m_ui->backgroundImage : nullptr;
}

void InfoViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // Tall screens get their own background image, stretched to the tall height.
    if (Device::hasTallScreen()) {
        m_ui->backgroundImage->setImage(imageNamed(QStringLiteral("InfoBackground-568h@2x.png")));
        setHeight(m_ui->backgroundImage, Device::tallScreenHeight);
    }
    connect(m_ui->dismissButton, &QAbstractButton::clicked, this, &InfoViewController::dismiss);
    connect(m_ui->feedbackButton, &QAbstractButton::clicked, this, &InfoViewController::leaveFeedback);
    connect(m_ui->redireButton, &QAbstractButton::clicked, this, &InfoViewController::showRedire);
    connect(m_ui->brisvikButton, &QAbstractButton::clicked, this, &InfoViewController::showBrisvik);
}

void InfoViewController::dismiss() {
    dismissViewControllerAnimated(true);
}

// The system the app really runs on: the phone's model and system version are facts the app plays, and a
// maker reading feedback about a desktop needs the desktop's name.
QString InfoViewController::feedbackSubject() {
    // For example, with no version set on the application object this gives the fixed prefix, then
    // "v1.0.0", then the system's product name.
    return QStringLiteral("%1 v%2 %3")
        .arg(QStringLiteral("Tilbakemelding Korvo Store"), bundleVersion(), QSysInfo::prettyProductName());
}

QString InfoViewController::feedbackBody() {
    const RedireServer& server = RedireServer::sharedServer();
    // An unregistered user sends an empty body.
    if (!server.isUserRegistered())
        return QString();
    // Without a saved user record the phone number and birthday are simply left blank, while the
    // member number still comes from the server.
    const QVariantMap record = server.dictUserInfo().value_or(QVariantMap());
    // The values go into HTML: escaped, so that whatever the service sent stays text.
    return QStringLiteral("Medlemsnummer: %1<br>Telefonnummer: %2<br>Bursdag: %3<br>")
        .arg(server.userId().toHtmlEscaped(), record.value(kPhoneKey).toString().toHtmlEscaped(),
             record.value(kDobKey).toString().toHtmlEscaped());
}

void InfoViewController::leaveFeedback() {
    if (!MailComposeViewController::canSendMail()) {
        const QString message = tr("Du trenger en epostkonto for å bruke denne funksjonen. \nGi oss gjerne "
                                   "tilbakemeldinger på ") +
                                withoutScheme(Configuration::current().supportPage);
        (new AlertView(QString(), message, nullptr, okButtonTitle()))->show();
        return;
    }
    auto* composer = new MailComposeViewController;
    composer->setSubject(feedbackSubject());
    composer->setToRecipients({Configuration::current().feedbackAddress});
    // The body is passed as HTML, matching the <br> breaks in feedbackBody.
    composer->setMessageBody(feedbackBody(), true);
    composer->setMailComposeDelegate(this);
    presentViewController(composer, true);
}

void InfoViewController::mailComposeControllerDidFinishWithResult(MailComposeViewController*,
                                                                  MailComposeResult) {
    dismissViewControllerAnimated(true);
}

void InfoViewController::showRedire() {
    askBeforeOpeningWebSite(ProviderWebSite);
}

void InfoViewController::showBrisvik() {
    askBeforeOpeningWebSite(MakerWebSite);
}

void InfoViewController::askBeforeOpeningWebSite(int tag) {
    // The cancel title comes first, so it takes index 0 and the OK button index 1, which the
    // delegate checks for.
    auto* question = new AlertView(QString(), tr("Nettsiden åpnes i nettleseren"), this, cancelButtonTitle(),
                                   {okButtonTitle()});
    question->setTag(tag);
    question->show();
}

void InfoViewController::alertViewClickedButtonAtIndex(AlertView* alertView, int buttonIndex) {
    // Only the OK button opens a site; cancel, at index 0, does nothing.
    if (buttonIndex != 1)
        return;
    const Configuration& configuration = Configuration::current();
    // The alert's tag, set in askBeforeOpeningWebSite, picks which configured address to hand
    // over.
    if (alertView->tag() == ProviderWebSite)
        handOver(configuration.providerWebSite, this, webPageCopy(configuration.providerWebSite));
    else if (alertView->tag() == MakerWebSite)
        handOver(configuration.makerWebSite, this, webPageCopy(configuration.makerWebSite));
}
