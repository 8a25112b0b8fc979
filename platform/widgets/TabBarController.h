#pragma once

#include "platform/widgets/TabBar.h"
#include "platform/widgets/ViewController.h"

#include <QList>
#include <QPointer>

// Screens side by side under a tab bar: one child screen is shown at a time, above the bar, and the bar's
// items (one per child, titled by the child's title) choose which. Selecting by code shows the child at
// once; a choice by the person also reaches tabBarDidSelectItem. Owns its children.
class TabBarController : public ViewController, public TabBarDelegate {
    Q_OBJECT
public:
    explicit TabBarController(QObject* parent = nullptr);

    QList<ViewController*> viewControllers() const { return m_viewControllers; }
    // Takes ownership; the previous children go. The first child is selected.
    void setViewControllers(const QList<ViewController*>& controllers);
    int selectedIndex() const { return m_selectedIndex; }
    // An index outside the children changes nothing.
    void setSelectedIndex(int index);
    ViewController* selectedViewController() const { return m_viewControllers.value(m_selectedIndex); }
    // The bar, once the view is loaded (it is loaded by asking).
    TabBar* tabBar();

    // The person chose an item; the child is already shown. Subclasses add their own reaction.
    void tabBarDidSelectItem(TabBar* tabBar, TabBarItem* item) override;

    // Appearance is passed on to the shown child; orientation follows it.
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool shouldAutorotate() const override;
    unsigned supportedInterfaceOrientations() const override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QList<ViewController*> childViewControllers() const override { return m_viewControllers; }

private:
    void makeItems();
    void showSelected();
    void layoutViews();

    QList<ViewController*> m_viewControllers;
    int m_selectedIndex = -1;
    bool m_onScreen = false; // between viewWillAppear and viewDidDisappear
    QPointer<TabBar> m_tabBar;
};
