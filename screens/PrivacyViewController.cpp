/*
 * Builds the privacy screen from its designer form, sized to the configured screen, with a close
 * button that dismisses it animated.
 */
#include "screens/PrivacyViewController.h"

#include "platform/core/Configuration.h"
#include "platform/core/StringTable.h"
#include "platform/widgets/SetSizes.h"
#include "ui_PrivacyViewController.h"

PrivacyViewController::PrivacyViewController(QObject* parent)
    : BaseViewController(parent)
    , m_ui(std::make_unique<Ui::PrivacyViewController>()) {
    setTitle(localizedString(QStringLiteral("privacy.title")));
}

PrivacyViewController::~PrivacyViewController() = default;

QWidget* PrivacyViewController::loadView() {
    auto* view = new QWidget;
    m_ui->setupUi(view);
    view->resize(Configuration::current().screenSize());
    setTopBarImage(m_ui->topBarImage);
    return view;
}

void PrivacyViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // Stretches the text scroll view from its own top to the bottom of the view, so the text fills
    // whatever height the screen has.
    setHeight(m_ui->textScrollView, height(view()) - y(m_ui->textScrollView));
    connect(m_ui->closeButton, &QAbstractButton::clicked, this, &PrivacyViewController::close);
}

void PrivacyViewController::close() {
    dismissViewControllerAnimated(true);
}
