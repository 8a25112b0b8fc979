/*
 * Builds the coffee-information screen from its form, moves the scroll area onto the screen itself
 * and keeps it fitted between the top bar and the screen's bottom. viewDidLoad fills every label
 * from the string table, sizes the scrolled content to a fixed height and wires the close button.
 * The event filter installed on the screen re-runs the layout on each resize. Unloading replaces
 * the form object, so the next loadView sets up fresh outlets.
 */
#include "rating/CaffeLumenoViewController.h"

#include "platform/core/StringTable.h"
#include "ui_CaffeLumenoViewController.h"

#include <QEvent>
#include <QScrollArea>

namespace {
// The scroll area starts this far above the top bar's lower edge, behind it, and ends as far short of the
// screen's bottom.
constexpr int scrollOverlap = 4;
} // namespace

CaffeLumenoViewController::CaffeLumenoViewController(QObject* parent)
    : BaseViewController(parent)
    , m_ui(std::make_unique<Ui::CaffeLumenoViewController>()) {}

CaffeLumenoViewController::~CaffeLumenoViewController() = default;

QWidget* CaffeLumenoViewController::loadView() {
    auto* view = new QWidget;
    m_ui->setupUi(view);
    setTopBarImage(m_ui->topBarImage);
    return view;
}

void CaffeLumenoViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    QWidget* screen = view();
    const Ui::CaffeLumenoViewController& ui = *m_ui;
    // Reparenting to the screen takes the scroll area out of wherever the form placed it. Raising
    // the top bar afterwards keeps the bar drawn over the strip where the scroll area overlaps it.
    ui.scrollView->setParent(screen);
    ui.scrollView->show();
    ui.topBarView->raise();
    layoutScrollView();
    // The scroll area keeps its frame to the screen's size, as the view is fitted into its container.
    screen->installEventFilter(this);

    ui.topBarTitleLabel->setText(localizedString(QStringLiteral("coffeeRating.tabBar.title.coffeeLumeno")));
    const QList<QPair<QLabel*, const char*>> texts = {
        {ui.headline1Label, "caffeLumeno.content.headline1"},
        {ui.headline2Label, "caffeLumeno.content.headline2"},
        {ui.textItem1Label, "caffeLumeno.content.item1"},
        {ui.textItem2Label, "caffeLumeno.content.item2"},
        {ui.textItem3Label, "caffeLumeno.content.item3"},
        {ui.paragraph1Label, "caffeLumeno.content.paragraph1"},
        {ui.paragraph2Label, "caffeLumeno.content.paragraph2"},
        {ui.paragraph3Label, "caffeLumeno.content.paragraph3"},
        {ui.paragraph4Label, "caffeLumeno.content.paragraph4"},
        {ui.paragraph5Label, "caffeLumeno.content.paragraph5"},
    };
    for (const auto& [label, key] : texts)
        label->setText(localizedString(QString::fromLatin1(key)));
    // The content widget is sized once here, to the scroll area's current width and the fixed
    // contentHeight, so only vertical scrolling is needed.
    ui.scrollView->widget()->resize(ui.scrollView->width(), contentHeight);

    connect(ui.topBarCloseButton, &QAbstractButton::clicked, this,
            &CaffeLumenoViewController::closeButtonClick);
}

void CaffeLumenoViewController::layoutScrollView() {
    const QWidget* screen = view();
    const int topBarHeight = m_ui->topBarView->height();
    // With a 44-high top bar on a 480-high screen, the area starts at y 40 and is 480 - 44 - 4 =
    // 432 high, so it ends at 472, four short of the bottom.
    m_ui->scrollView->setGeometry(0, topBarHeight - scrollOverlap, screen->width(),
                                  screen->height() - topBarHeight - scrollOverlap);
}

bool CaffeLumenoViewController::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of the screen itself count, and only while the view is loaded, since
    // layoutScrollView reads the outlets and view(). Every event still goes on to the base filter.
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view())
        layoutScrollView();
    return BaseViewController::eventFilter(watched, event);
}

void CaffeLumenoViewController::viewDidUnload() {
    // The outlets went with the view; the next load sets them up again.
    m_ui = std::make_unique<Ui::CaffeLumenoViewController>();
    BaseViewController::viewDidUnload();
}

void CaffeLumenoViewController::closeButtonClick() {
    dismissViewControllerAnimated(true);
}
