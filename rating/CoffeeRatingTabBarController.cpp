/*
 * Builds the three-tab coffee rating container, with each tab's screen wrapped in its own
 * navigation container in the constructor. loadView lays the form's three icon pictures over the
 * base tab bar view. viewDidLoad then titles each item, moves its icon onto the bar, opens the
 * active tab, seeds the give-points screen with its view type and zero counts, and hides the
 * children's bars and backgrounds. forOpener picks the starting tab and give-points view type
 * before the view loads, and viewDidLoad applies them. Selecting a tab re-highlights the icons,
 * and orientation is fixed to portrait.
 */
#include "rating/CoffeeRatingTabBarController.h"

#include "platform/core/Device.h"
#include "platform/core/StringTable.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/NavigationController.h"
#include "rating/AllReviewsViewController.h"
#include "rating/CaffeLumenoViewController.h"
#include "rating/GivePointsViewController.h"
#include "ui_CoffeeRatingTabBarController.h"

namespace {

// Indexed by tab type, so the order must match the view controllers set in the constructor and the
// TabType values.
const char* const itemTitleKeys[] = {"coffeeRating.tabBar.item.coffeeLumeno",
                                     "coffeeRating.tabBar.item.givePoints",
                                     "coffeeRating.tabBar.item.allReviews"};

NavigationController* inNavigation(ViewController* root) {
    return new NavigationController(root);
}

} // namespace

CoffeeRatingTabBarController::CoffeeRatingTabBarController(QObject* parent)
    : TabBarController(parent)
    , m_ui(std::make_unique<Ui::CoffeeRatingTabBarController>()) {
    // The list order is the tab order: index 0 coffee information, 1 giving points, 2 all reviews,
    // matching TabType.
    setViewControllers({inNavigation(new CaffeLumenoViewController),
                        inNavigation(new GivePointsViewController),
                        inNavigation(new AllReviewsViewController)});
}

CoffeeRatingTabBarController::~CoffeeRatingTabBarController() = default;

CoffeeRatingTabBarController*
CoffeeRatingTabBarController::forOpener(Opener opener, const std::optional<RatingState>& last) {
    auto* container = new CoffeeRatingTabBarController;
    const bool available = last && last->ratingAvailable;
    // With an available rating, the tab is GivePointsTab and the view type ratable. With no last
    // state or none available, it is GivePointsTab from the coupon carousel or CoffeeLumenoTab
    // from the home screen, both unratable.
    container->setActiveTabType(available || opener == Opener::CouponCarousel ? GivePointsTab
                                                                              : CoffeeLumenoTab);
    container->setGivePointsViewType(available ? GivePointsViewController::ratable
                                               : GivePointsViewController::unratable);
    return container;
}

ViewController* CoffeeRatingTabBarController::rootViewControllerOfTab(int type) const {
    // value() answers null for an index outside the list, and qobject_cast answers null for a tab
    // not in a navigation container, so an unknown type yields nullptr.
    const auto* navigation = qobject_cast<NavigationController*>(viewControllers().value(type));
    return navigation ? navigation->viewControllers().value(0) : nullptr;
}

GivePointsViewController* CoffeeRatingTabBarController::givePointsViewController() const {
    return qobject_cast<GivePointsViewController*>(rootViewControllerOfTab(GivePointsTab));
}

QWidget* CoffeeRatingTabBarController::loadView() {
    QWidget* view = TabBarController::loadView();
    // The form's setup resizes the widget to the form's own size, so the base view's size is saved
    // here and put back after.
    const QSize size = view->size();
    m_ui->setupUi(view);
    view->resize(size);
    // The pictures are held through QPointer, so one deleted with the view reads back as null
    // rather than dangling.
    m_tabImages[0] = m_ui->tabImage1;
    m_tabImages[1] = m_ui->tabImage2;
    m_tabImages[2] = m_ui->tabImage3;
    return view;
}

void CoffeeRatingTabBarController::viewDidLoad() {
    TabBarController::viewDidLoad();
    for (int type = 0; type < tabCount; ++type)
        customizeTabBarItemByType(type);
    // m_activeTabType comes from forOpener or setActiveTabType before the view loads. A type
    // outside 0..2 keeps the current selection and only re-highlights it.
    openTabByType(m_activeTabType);
    if (GivePointsViewController* givePoints = givePointsViewController()) {
        givePoints->setViewType(m_givePointsViewType);
        // The give-points screen starts with the view type chosen before load and zero cups and
        // minutes. If that tab holds no such screen, this step is skipped.
        givePoints->setCupsCount(0);
        givePoints->setMinutesRemain(0);
    }
    clearChildren();
    // The white tint is set only on system version 7.0 or later.
    if (!Device::systemVersionLessThan(QStringLiteral("7.0")))
        tabBar()->setTintColor(Qt::white);
}

void CoffeeRatingTabBarController::viewDidUnload() {
    for (QPointer<ImageView>& image : m_tabImages)
        image = nullptr;
    m_ui = std::make_unique<Ui::CoffeeRatingTabBarController>();
    TabBarController::viewDidUnload();
}

// Every screen draws its own top bar over a clear background; the navigation containers show no bars.
void CoffeeRatingTabBarController::clearChildren() {
    for (ViewController* child : viewControllers()) {
        child->view()->setAutoFillBackground(false);
        if (auto* navigation = qobject_cast<NavigationController*>(child)) {
            navigation->setNavigationBarHidden(true);
            navigation->setToolbarHidden(true);
        }
    }
}

void CoffeeRatingTabBarController::customizeTabBarItemByType(int type) {
    if (type < 0 || type >= tabCount)
        return;
    TabBar* bar = tabBar();
    if (TabBarItem* item = bar->items().value(type))
        item->setTitle(localizedString(QString::fromLatin1(itemTitleKeys[type])));
    ImageView* icon = m_tabImages[type];
    if (!icon)
        return;
    icon->setParent(bar);
    // iconOrigin works in doubles, and toPoint rounds the result to whole pixels.
    icon->move(iconOrigin(type, bar->width(), icon->width()).toPoint());
    icon->show();
    icon->raise();
}

QPointF CoffeeRatingTabBarController::iconOrigin(int type, double barWidth, double iconWidth) {
    const double third = barWidth / tabCount;
    // For a 320-wide bar and a 30-wide icon on tab 1: third is 106.67, and 106.67 + 53.33 - 15 =
    // 145, giving the origin (145, 4).
    return {type * third + third * 0.5 - iconWidth * 0.5, iconTop};
}

void CoffeeRatingTabBarController::openTabByType(int type) {
    if (type >= 0 && type < tabCount)
        setSelectedIndex(type);
    // selectedIndex is read back, so the highlight follows the tab actually selected even when
    // type was out of range.
    highlighTabItem(selectedIndex());
}

void CoffeeRatingTabBarController::highlighTabItem(int index) {
    // All icons are cleared first, so at most one stays highlighted. An index outside 0..2, such
    // as -1 from indexOf for an item not on the bar, leaves all of them off.
    for (ImageView* icon : m_tabImages) {
        if (icon)
            icon->setHighlighted(false);
    }
    if (index >= 0 && index < tabCount && m_tabImages[index])
        m_tabImages[index]->setHighlighted(true);
}

void CoffeeRatingTabBarController::tabBarDidSelectItem(TabBar* tabBar, TabBarItem* item) {
    highlighTabItem(int(tabBar->items().indexOf(item)));
}

void CoffeeRatingTabBarController::viewWillAppear(bool animated) {
    TabBarController::viewWillAppear(animated);
    view()->setAutoFillBackground(false);
    // Reapplied at every appearance, so the clear backgrounds and hidden bars hold each time the
    // container comes on screen, not only after the first load.
    clearChildren();
    for (ViewController* child : viewControllers()) {
        if (auto* navigation = qobject_cast<NavigationController*>(child))
            navigation->navigationBar()->setHidden(true);
    }
}

bool CoffeeRatingTabBarController::shouldAutorotateToInterfaceOrientation(
    InterfaceOrientation orientation) const {
    // Only portrait is accepted, and shouldAutorotate answers false, so the container never turns.
    return orientation == InterfaceOrientation::Portrait;
}

bool CoffeeRatingTabBarController::shouldAutorotate() const {
    return false;
}

unsigned CoffeeRatingTabBarController::supportedInterfaceOrientations() const {
    return InterfaceOrientationMaskPortrait;
}

InterfaceOrientation CoffeeRatingTabBarController::preferredInterfaceOrientation() const {
    return InterfaceOrientation::Portrait;
}

InterfaceOrientation CoffeeRatingTabBarController::preferredInterfaceOrientationForPresentation() const {
    return InterfaceOrientation::Portrait;
}
