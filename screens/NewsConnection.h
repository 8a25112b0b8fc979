#pragma once

#include <QByteArray>
#include <QPointer>

#include <memory>

class PictureButton;
class UrlConnection;

// One news picture on its way: the download, the bytes received so far and the button that will show the
// picture. Going away cancels the download, and takes the button along while it is not yet in the column.
class NewsConnection {
public:
    NewsConnection(UrlConnection* connection, PictureButton* button);
    ~NewsConnection();
    NewsConnection(const NewsConnection&) = delete;
    NewsConnection& operator=(const NewsConnection&) = delete;

    QByteArray& data() { return m_data; }
    UrlConnection* connection() const { return m_connection.get(); }
    void setConnection(UrlConnection* connection);
    PictureButton* button() const { return m_button; }
    void setButton(PictureButton* button);

private:
    void releaseButton();

    std::unique_ptr<UrlConnection> m_connection;
    QByteArray m_data;
    QPointer<PictureButton> m_button;
};
