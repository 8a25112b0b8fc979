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
    // Whether asking again later may succeed: the backend was not reached, was busy, limited the rate or
    // failed inside, refused the keys (a configuration that may be mended), or took the request but its
    // answer came back unreadable; an answer about the request itself is final.
    bool isTransient() const;
    // The backend has already applied a request with the same request id: a retry whose first attempt
    // arrived although its answer did not.
    bool isDuplicateRequest() const;
};

// The push backend's REST interface: where it is, the app's credentials, and requests with their answers.
class PushBackend : public QObject {
    Q_OBJECT
public:
    static inline const QString ErrorDomain = QStringLiteral("PushBackend");
    static constexpr int ObjectNotFoundCode = 101; // the backend's code for an unknown object
    static constexpr int DuplicateRequestCode = 159;

    using Completion = std::function<void(const PushReply&)>;

    static PushBackend& shared();

    void setApplicationId(const QString& applicationId, const QString& clientKey);
    QString applicationId() const { return m_applicationId; }
    QString clientKey() const { return m_clientKey; }
    // The configured address until set (tests point the client elsewhere).
    QUrl serverUrl() const;
    void setServerUrl(const QUrl& url) { m_serverUrl = url; }
    // How long a request may take before it counts as not answered (tests shorten it).
    void setTransferTimeout(int milliseconds) { m_transferTimeoutMs = milliseconds; }
    // The live-query address: the REST address with the WebSocket scheme.
    QUrl liveQueryUrl() const;
    // This device's installation id, which every request names: the backend lets a client key save
    // only the installation of the device that asks.
    static QString installationId();

    // Sends method + path below the server address with a JSON body (none for GET); the completion runs on
    // the main thread once, also when the backend cannot be reached. A request id makes the request
    // idempotent: the backend applies it once, whatever number of times it is sent.
    void send(const QByteArray& method, const QString& path, const QJsonObject& body,
              const Completion& completion, const QString& requestId = {});
    // The same to a whole address, for an interface of the backend's kind that may live elsewhere.
    void sendTo(const QUrl& url, const QByteArray& method, const QJsonObject& body,
                const Completion& completion, const QString& requestId = {});

private:
    PushBackend() = default;

    QNetworkAccessManager* network();

    QString m_applicationId;
    QString m_clientKey;
    QUrl m_serverUrl;
    int m_transferTimeoutMs = 15000;
    QNetworkAccessManager* m_network = nullptr;
};
