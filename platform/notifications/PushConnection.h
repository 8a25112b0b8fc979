#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
#include <QWebSocket>

#include <memory>

// The desktop's stand-in for a phone's link to its push service: a live-query WebSocket to the push
// backend, subscribed to the deliveries for one device token. While the backend cannot be reached it
// tries again after a pause that doubles up to a minute.
class PushConnection : public QObject {
    Q_OBJECT
public:
    explicit PushConnection(QObject* parent = nullptr);
    ~PushConnection() override;

    void open(const QUrl& url, const QString& applicationId, const QString& clientKey,
              const QString& deviceToken);
    void close();
    bool isSubscribed() const { return m_subscribed; }

signals:
    void subscribed();
    void received(const QVariantMap& payload);

private:
    // Made on the first connection: a socket sets up the TLS backend, which start-up need not wait for.
    QWebSocket& socket();
    void connectSocket();
    void onTextMessage(const QString& message);
    void onDisconnected();
    void send(const QVariantMap& message);

    std::unique_ptr<QWebSocket> m_socket;
    QTimer m_retry;
    QUrl m_url;
    QString m_applicationId;
    QString m_clientKey;
    QString m_deviceToken;
    bool m_open = false;
    bool m_subscribed = false;
    int m_pauseMs = 0;
};
