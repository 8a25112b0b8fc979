#pragma once

#include "platform/core/Error.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

// One answer of the push backend: the HTTP status and the JSON body, or why there is none.
struct PushReply {
    int httpStatus = 0; // 0: the backend was not reached
    QJsonObject body;
    Error error; // empty domain on success

    bool succeeded() const { return error.domain.isEmpty(); }
    // Whether asking again later may succeed: the backend was not reached, was busy or failed inside, or
    // refused the keys (a configuration that may be mended); an answer about the request itself is final.
    bool isTransient() const;
};

// The push backend's REST interface: where it is, the app's credentials, and requests with their answers.
class PushBackend : public QObject {
    Q_OBJECT
public:
    static inline const QString ErrorDomain = QStringLiteral("PushBackend");
    static constexpr int ObjectNotFoundCode = 101; // the backend's code for an unknown object

    using Completion = std::function<void(const PushReply&)>;

    static PushBackend& shared();

    void setApplicationId(const QString& applicationId, const QString& clientKey);
    QString applicationId() const { return m_applicationId; }
    QString clientKey() const { return m_clientKey; }
    // The configured address until set (tests point the client elsewhere).
    QUrl serverUrl() const;
    void setServerUrl(const QUrl& url) { m_serverUrl = url; }
    // The live-query address: the REST address with the WebSocket scheme.
    QUrl liveQueryUrl() const;

    // Sends method + path below the server address with a JSON body (none for GET); the completion runs on
    // the main thread once, also when the backend cannot be reached.
    void send(const QByteArray& method, const QString& path, const QJsonObject& body,
              const Completion& completion);
    // The same to a whole address, for an interface of the backend's kind that may live elsewhere.
    void sendTo(const QUrl& url, const QByteArray& method, const QJsonObject& body,
                const Completion& completion);

private:
    PushBackend() = default;

    QNetworkAccessManager* network();

    QString m_applicationId;
    QString m_clientKey;
    QUrl m_serverUrl;
    QNetworkAccessManager* m_network = nullptr;
};
