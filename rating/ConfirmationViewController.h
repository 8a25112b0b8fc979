#pragma once

#include "platform/compose/FacebookClient.h"
#include "platform/core/WeakDelegate.h"
#include "screens/BaseViewController.h"

#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class ConfirmationViewController;
struct Notification;

namespace Ui {
class ConfirmationViewController;
}

class ConfirmationViewDelegate {
public:
    virtual ~ConfirmationViewDelegate() = default;
    // Told just before the confirmation goes.
    virtual void confirmationViewDismissed(ConfirmationViewController* confirmation) = 0;
};

// Shown over the coffee rating once a rating was accepted: congratulations when it earned a bonus, thanks
// otherwise, the level given, and sharing of the rating on Facebook or Twitter. Systems before 6.0 share to
// Facebook through the network's login and its older feed dialog.
class ConfirmationViewController : public BaseViewController, public FacebookDialogDelegate {
    Q_OBJECT
public:
    static constexpr int thankYou = 0;
    static constexpr int congratulations = 1;

    explicit ConfirmationViewController(QObject* parent = nullptr);
    ~ConfirmationViewController() override;

    int rating() const { return m_rating; }
    void setRating(int rating) { m_rating = rating; }
    int viewType() const { return m_viewType; }
    void setViewType(int viewType) { m_viewType = viewType; }
    QString storeName() const { return m_storeName; }
    void setStoreName(const QString& storeName) { m_storeName = storeName; }
    ConfirmationViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(ConfirmationViewDelegate* delegate) { m_delegate = delegate; }
    FacebookClient* facebook() const { return m_facebook.get(); }

    QString getPostString() const;
    void shareFacebookClick();
    void shareTwitterClick();
    QVariantMap postToFacebook() const;
    void sessionStateChanged(const Notification& notification);
    void dialogCompleteWithUrl(const QUrl& url) override;
    void loadViewByType();
    void dismissView();

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidUnload() override;

private:
    friend class Internals;
    const Ui::ConfirmationViewController& ui() const { return *m_ui; }

    QString levelText() const;
    void deleteDetachedViews();

    std::unique_ptr<Ui::ConfirmationViewController> m_ui;
    int m_rating = 0;
    int m_viewType = thankYou;
    QString m_storeName;
    WeakDelegate<ConfirmationViewDelegate> m_delegate;
    std::unique_ptr<FacebookClient> m_facebook;
    // The views loadViewByType moves around; those it leaves out of the view's tree are this screen's.
    QList<QPointer<QWidget>> m_movableViews;
};
