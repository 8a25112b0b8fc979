#pragma once

#include "screens/BaseViewController.h"

#include <memory>

namespace Ui {
class CaffeLumenoViewController;
}

// The coffee-information tab: what the chain's coffee line is and how rating a cup works, in a scrolling
// column under the screen's own top bar.
class CaffeLumenoViewController : public BaseViewController {
    Q_OBJECT
public:
    static constexpr int contentHeight = 1450;

    explicit CaffeLumenoViewController(QObject* parent = nullptr);
    ~CaffeLumenoViewController() override;

    void closeButtonClick();

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Internals;
    const Ui::CaffeLumenoViewController& ui() const { return *m_ui; }

    void layoutScrollView();

    std::unique_ptr<Ui::CaffeLumenoViewController> m_ui;
};
