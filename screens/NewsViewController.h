#pragma once

#include "platform/core/UrlConnection.h"
#include "screens/BaseViewController.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class ContentNotice;
class NewsConnection;
class PictureButton;
namespace Ui {
class NewsViewController;
}

// The chain's news as a column of full-width pictures in the order of the service's news list. Each
// picture is downloaded on its own and takes its place in the column as soon as it arrives; a tap opens the
// item's video or web page. The news are asked for every time the screen is shown.
class NewsViewController : public BaseViewController, public UrlConnectionDelegate {
    Q_OBJECT
public:
    explicit NewsViewController(QObject* parent = nullptr);
    ~NewsViewController() override;

    QString empty() const { return m_empty; }
    void setEmpty(const QString& empty) { m_empty = empty; }

    void viewDidAppear(bool animated) override;

    void refreshNews();
    // "RedireNewsNotification": the news list, or nothing after a failed request.
    void newsUpdated(const QVariant& news);
    void insertNewsButton(PictureButton* button);
    void showNews(PictureButton* button);
    NewsConnection* objectForConnection(UrlConnection* connection) const;
    void dismissView();

    void connectionDidReceiveData(UrlConnection* connection, const QByteArray& data) override;
    void connectionDidFinishLoading(UrlConnection* connection) override;
    void connectionDidFailWithError(UrlConnection* connection, const Error& error) override;

    // The picture downloads in flight.
    const std::vector<std::unique_ptr<NewsConnection>>& connections() const { return m_connections; }
    // The pictures in the column, top to bottom.
    QList<PictureButton*> newsButtons() const;
    // In the content area: the news on their way while there are none to show, or why none came.
    ContentNotice* notice() const { return m_notice; }

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;

private:
    friend class Internals;
    Ui::NewsViewController& ui() const { return *m_ui; }

    void showScrollIndicatorOverPictures();
    PictureButton* makeNewsButton(int position);
    void removeConnection(UrlConnection* connection);
    void stopLoadingWhenAllArrived();
    void newsRequestFailed();
    void showKnownNews();
    void showColumn(const QList<QVariantMap>& items);
    void placePicture(PictureButton* button, const QImage& picture);
    void showProblem(const QString& message);
    void showNotice(const std::function<void()>& fill);
    void hideNotice();
    void fitScroll(const QRect& area);

    std::unique_ptr<Ui::NewsViewController> m_ui;
    QString m_empty;
    ContentNotice* m_notice = nullptr;
    QRect m_contentArea;
    bool m_requestOut = false;
    std::vector<std::unique_ptr<NewsConnection>> m_connections;
};
