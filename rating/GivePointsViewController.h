#pragma once

#include "rating/ConfirmationViewController.h"
#include "screens/BaseViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

class ImageView;
class QAbstractButton;
class QWidget;
struct Notification;

namespace Ui {
class GivePointsViewController;
}

// The give-points tab: whether the last cup bought may still be rated and for how long, in which store, how
// many of the member's five cups are used; the member picks a level from 1 to 5 and sends it. Shows the
// allowance last stored in the database and never writes it.
class GivePointsViewController : public BaseViewController, public ConfirmationViewDelegate {
    Q_OBJECT
public:
    static constexpr int ratable = 0;
    static constexpr int unratable = 1;

    explicit GivePointsViewController(QObject* parent = nullptr);
    ~GivePointsViewController() override;

    int viewType() const { return m_viewType; }
    void setViewType(int viewType) { m_viewType = viewType; }
    int cupsCount() const { return m_cupsCount; }
    void setCupsCount(int count) { m_cupsCount = count; }
    int minutesRemain() const { return m_minutesRemain; }
    void setMinutesRemain(int minutes) { m_minutesRemain = minutes; }
    int currentRating() const { return m_currentRating; }

    void reloadRatingState();
    void updateRatingState(const Notification& notification);
    void rateButtonClick(QAbstractButton* button);
    void selectRating(int level);
    void reloadCoffeeCupsWithCount(int cupsUsed);
    void givePointsButtonClick(QAbstractButton* sender);
    void rateProductHandler(const Notification& notification);
    void confirmationViewDismissed(ConfirmationViewController* confirmation) override;
    void closeButtonClick();

    // Outlets, while the view is loaded; the level buttons and cups in the order of their tags.
    QList<QAbstractButton*> rateButtons() const;
    QList<ImageView*> coffeeCupsImages() const;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidUnload() override;

private:
    friend class Internals;
    const Ui::GivePointsViewController& ui() const { return *m_ui; }

    void showContent(QWidget* content);
    void requestFailed(const Notification& notification);
    void forgetOutlets();

    std::unique_ptr<Ui::GivePointsViewController> m_ui;
    QPointer<QWidget> m_detachedContent; // the content view not shown, out of the view's tree
    int m_viewType = unratable;
    int m_cupsCount = 0;
    int m_minutesRemain = 0;
    int m_currentRating = 0;
};
