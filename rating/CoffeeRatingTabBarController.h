#pragma once

#include "platform/widgets/TabBarController.h"
#include "storage/RatingState.h"

#include <QPointer>
#include <QPointF>

#include <memory>
#include <optional>

class GivePointsViewController;
class ImageView;

namespace Ui {
class CoffeeRatingTabBarController;
}

// The coffee rating: one container with three tabs, the coffee information, giving points and all stores'
// reviews, each a screen with its own top bar inside a navigation container with hidden bars. Pictures of
// its own stand over the tab bar as the tabs' icons, the selected tab's highlighted. Presented by the home
// screen and the coupon carousel; the close button of any of its screens closes it. Portrait only.
class CoffeeRatingTabBarController : public TabBarController {
    Q_OBJECT
public:
    enum TabType { CoffeeLumenoTab = 0, GivePointsTab = 1, AllReviewsTab = 2 };
    enum class Opener { HomeScreen, CouponCarousel };

    explicit CoffeeRatingTabBarController(QObject* parent = nullptr);
    ~CoffeeRatingTabBarController() override;

    // The opening contract: a new container started for the opener and the last stored rating state. An
    // open rating goes straight to giving points; without one the home screen shows the coffee information
    // and a coffee coupon still shows giving points.
    static CoffeeRatingTabBarController* forOpener(Opener opener, const std::optional<RatingState>& last);

    int activeTabType() const { return m_activeTabType; }
    void setActiveTabType(int type) { m_activeTabType = type; }
    int givePointsViewType() const { return m_givePointsViewType; }
    void setGivePointsViewType(int viewType) { m_givePointsViewType = viewType; }
    ImageView* tabImage1() const { return m_tabImages[0]; }
    void setTabImage1(ImageView* image) { m_tabImages[0] = image; }
    ImageView* tabImage2() const { return m_tabImages[1]; }
    void setTabImage2(ImageView* image) { m_tabImages[1] = image; }
    ImageView* tabImage3() const { return m_tabImages[2]; }
    void setTabImage3(ImageView* image) { m_tabImages[2] = image; }

    // The root screen of each tab.
    ViewController* rootViewControllerOfTab(int type) const;
    GivePointsViewController* givePointsViewController() const;

    // Where a tab's icon stands: centred in its third of the bar, a little below the bar's top edge.
    static QPointF iconOrigin(int type, double barWidth, double iconWidth);
    void customizeTabBarItemByType(int type);
    void openTabByType(int type);
    void highlighTabItem(int index);
    void tabBarDidSelectItem(TabBar* tabBar, TabBarItem* item) override;
    void viewWillAppear(bool animated) override;

    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const override;
    bool shouldAutorotate() const override;
    unsigned supportedInterfaceOrientations() const override;
    InterfaceOrientation preferredInterfaceOrientation() const;
    InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidUnload() override;

private:
    static constexpr int tabCount = 3;
    static constexpr int iconTop = 4;

    void clearChildren();

    std::unique_ptr<Ui::CoffeeRatingTabBarController> m_ui;
    int m_activeTabType = CoffeeLumenoTab;
    int m_givePointsViewType = 1;
    QPointer<ImageView> m_tabImages[tabCount];
};
