#pragma once

#include "screens/BaseViewController.h"
#include "storage/Store.h"

#include <QList>

#include <memory>

class ActivityIndicator;
class ImageView;
class ProgressionGraphView;
class QAbstractButton;
class QLabel;
struct Notification;
namespace Ui {
class ProgressionScreenViewController;
}

// One store's coffee rating: its name, two-month average and review count, and a graph of its weekly
// averages over the last eight stored weeks, asked afresh from the service each time the screen opens.
class ProgressionScreenViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit ProgressionScreenViewController(QObject* parent = nullptr);
    ~ProgressionScreenViewController() override;

    const Store& storeItem() const { return m_storeItem; }
    void setStoreItem(const Store& store);

    void displayStoreInformation();
    void loadGraphFromDB();
    void handleStoreStatsNotification(const Notification& notification);
    void dismissView();

    // Outlets: null while the view is not loaded.
    QLabel* topBarTitleLabel() const;
    QLabel* storeTitleLabel() const;
    QLabel* reviewCountLabel() const;
    QLabel* ratingLabel() const;
    const QList<ImageView*>& ratingImages() const { return m_ratingImages; }
    ProgressionGraphView* graphView() const;
    QLabel* progressionTitleLabel() const;
    ActivityIndicator* activityIndicator() const;
    QAbstractButton* topBarCloseButton() const;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidUnload() override;

private:
    void requestFailed(const Notification& notification);

    std::unique_ptr<Ui::ProgressionScreenViewController> m_ui;
    QList<ImageView*> m_ratingImages;
    Store m_storeItem;
};
