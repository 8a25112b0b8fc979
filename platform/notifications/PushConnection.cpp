/*
 * Keeps a WebSocket to a live-query server open while open() is in effect. On connection it sends
 * the credentials; on "connected" it subscribes to delivery objects that match the device token.
 * It emits received() for each created delivery. Every loss of the socket, whether a disconnect or
 * an error alone, arms a single-shot reconnect whose pause doubles.
 */
#include "platform/notifications/PushConnection.h"

#include "platform/core/DebugLog.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kDeliveryClass = QStringLiteral("PushDelivery");
// Request id of the one subscription this connection sends.
constexpr int kSubscriptionId = 1;
constexpr int kFirstPauseMs = 500;
// The pauses run 500, 1000, 2000 and so on up to 32000 ms, then stay at 60000 ms.
constexpr int kLongestPauseMs = 60000;
} // namespace

PushConnection::PushConnection(QObject* parent)
    : QObject(parent) {
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &PushConnection::connectSocket);
}

// A socket going away may still report its end: not to a connection already half gone.
PushConnection::~PushConnection() {
    if (m_socket)
        m_socket->disconnect(this);
}

QWebSocket& PushConnection::socket() {
    if (m_socket)
        return *m_socket;
    m_socket = std::make_unique<QWebSocket>();
    connect(m_socket.get(), &QWebSocket::connected, this, [this] {
        // A successful connection resets the back-off, so the next loss waits 500 ms again.
        m_pauseMs = 0;
        send({{QStringLiteral("op"), QStringLiteral("connect")},
              {QStringLiteral("applicationId"), m_applicationId},
              {QStringLiteral("clientKey"), m_clientKey}});
    });
    connect(m_socket.get(), &QWebSocket::textMessageReceived, this, &PushConnection::onTextMessage);
    connect(m_socket.get(), &QWebSocket::disconnected, this, &PushConnection::onDisconnected);
    // A refused connection may end with an error alone.
    connect(m_socket.get(), QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this, [this] {
        // Only an error that leaves the socket unconnected counts as a loss. onDisconnected()
        // ignores a second report while a retry is already armed.
        if (m_socket->state() == QAbstractSocket::UnconnectedState)
            onDisconnected();
    });
    return *m_socket;
}

void PushConnection::open(const QUrl& url, const QString& applicationId, const QString& clientKey,
                          const QString& deviceToken) {
    // Closing first ends any earlier subscription and pending retry before the new parameters take
    // effect.
    close();
    m_url = url;
    m_applicationId = applicationId;
    m_clientKey = clientKey;
    m_deviceToken = deviceToken;
    m_open = true;
    connectSocket();
}

void PushConnection::close() {
    m_open = false;
    m_subscribed = false;
    m_retry.stop();
    // m_open is already false, so the disconnect this abort causes arms no retry.
    if (m_socket)
        m_socket->abort();
}

void PushConnection::connectSocket() {
    if (m_open)
        socket().open(m_url);
}

void PushConnection::onTextMessage(const QString& message) {
    // A message that is not a JSON object gives an empty map and an empty op, which no branch
    // handles.
    const QVariantMap answer = QJsonDocument::fromJson(message.toUtf8()).object().toVariantMap();
    const QString op = answer.value(QStringLiteral("op")).toString();
    if (op == QLatin1String("connected")) {
        const QVariantMap where{{QStringLiteral("deviceToken"), m_deviceToken}};
        send({{QStringLiteral("op"), QStringLiteral("subscribe")},
              {QStringLiteral("requestId"), kSubscriptionId},
              {QStringLiteral("query"), QVariantMap{{QStringLiteral("className"), kDeliveryClass},
                                                    {QStringLiteral("where"), where}}}});
    } else if (op == QLatin1String("subscribed")) {
        m_subscribed = true;
        emit subscribed();
    } else if (op == QLatin1String("create")) {
        const QVariantMap delivery = answer.value(QStringLiteral("object")).toMap();
        // A delivery for another device token is dropped even if the server sends it.
        if (delivery.value(QStringLiteral("deviceToken")).toString() == m_deviceToken)
            emit received(delivery.value(QStringLiteral("payload")).toMap());
    } else if (op == QLatin1String("error")) {
        DebugLog::write(QStringLiteral("Push connection refused: %1 (%2)")
                            .arg(answer.value(QStringLiteral("error")).toString())
                            .arg(answer.value(QStringLiteral("code")).toInt()));
        // The close leads to a disconnect and so to a retry with the doubling pause.
        socket().close();
    }
}

void PushConnection::onDisconnected() {
    m_subscribed = false;
    // A disconnected signal and an error for the same loss would otherwise arm the timer twice.
    if (!m_open || m_retry.isActive())
        return;
    // The pause starts at 500 ms, then doubles until it is capped at 60000 ms; for example, 32000
    // is followed by 60000.
    m_pauseMs = m_pauseMs == 0 ? kFirstPauseMs : std::min(m_pauseMs * 2, kLongestPauseMs);
    // Only the first failure of a series is logged, so a long outage writes one line.
    if (m_pauseMs == kFirstPauseMs)
        DebugLog::write(QStringLiteral("Push connection to %1 lost (%2); trying again")
                            .arg(m_url.toString(), socket().errorString()));
    m_retry.start(m_pauseMs);
}

void PushConnection::send(const QVariantMap& message) {
    socket().sendTextMessage(QString::fromUtf8(
        QJsonDocument(QJsonObject::fromVariantMap(message)).toJson(QJsonDocument::Compact)));
}
