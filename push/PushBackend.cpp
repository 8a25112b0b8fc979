/*
 * Talks to the push backend over HTTP through Qt's network manager. send builds the address below
 * the server URL, sendTo adds the credentials, the installation id and an optional request id as
 * headers and sends JSON, and replyFrom turns each finished reply into a PushReply whose error
 * tells callers to retry or stop. One shared instance holds the credentials and a network manager
 * made on first use.
 */
#include "push/PushBackend.h"

#include "platform/core/Configuration.h"
#include "platform/core/Device.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

PushReply replyFrom(QNetworkReply* reply) {
    PushReply result;
    // With no HTTP answer the attribute is absent and toInt yields 0.
    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &parseError);
    // The body is kept only when it is a JSON object.
    if (document.isObject())
        result.body = document.object();
    // Checked in order: no status, a non-2xx status, then a 2xx whose body is not an object.
    // Worked: 404 with body {"code":101} and no "error" gives code 101 and text "HTTP status 404".
    if (result.httpStatus == 0) {
        result.error = {PushBackend::ErrorDomain, int(reply->error()), reply->errorString()};
    } else if (result.httpStatus < 200 || result.httpStatus >= 300) {
        const int code = result.body.value(QStringLiteral("code")).toInt(result.httpStatus);
        const QString text = result.body.value(QStringLiteral("error")).toString();
        result.error = {PushBackend::ErrorDomain, code,
                        text.isEmpty() ? QStringLiteral("HTTP status %1").arg(result.httpStatus) : text};
    } else if (!document.isObject()) {
        result.error = {PushBackend::ErrorDomain, result.httpStatus,
                        QStringLiteral("Answer is not a JSON object: %1").arg(parseError.errorString())};
    }
    return result;
}

} // namespace

bool PushReply::isTransient() const {
    if (succeeded())
        return false;
    // A 2xx whose body cannot be read may well have been applied: only asking again with the same
    // request id tells.
    const bool unreadableSuccess = httpStatus >= 200 && httpStatus < 300;
    // Worked: 400 is final, 503 and 429 are transient, and 200 with an unreadable body is
    // transient.
    return httpStatus == 0 || httpStatus >= 500 || httpStatus == 401 || httpStatus == 403 ||
           httpStatus == 408 || httpStatus == 429 || unreadableSuccess;
}

bool PushReply::isDuplicateRequest() const {
    return !succeeded() && error.code == PushBackend::DuplicateRequestCode;
}

PushBackend& PushBackend::shared() {
    // A function-local static, made on the first call.
    static PushBackend backend;
    return backend;
}

void PushBackend::setApplicationId(const QString& applicationId, const QString& clientKey) {
    m_applicationId = applicationId;
    m_clientKey = clientKey;
}

QUrl PushBackend::serverUrl() const {
    // An empty own address falls back to the configured one.
    return m_serverUrl.isEmpty() ? Configuration::current().pushServerUrl : m_serverUrl;
}

QUrl PushBackend::liveQueryUrl() const {
    QUrl url = serverUrl();
    url.setScheme(url.scheme() == QLatin1String("https") ? QStringLiteral("wss") : QStringLiteral("ws"));
    return url;
}

QString PushBackend::installationId() {
    return Device::identifier().toLower();
}

void PushBackend::send(const QByteArray& method, const QString& path, const QJsonObject& body,
                       const Completion& completion, const QString& requestId) {
    QUrl url = serverUrl();
    url.setPath(url.path() + path);
    sendTo(url, method, body, completion, requestId);
}

void PushBackend::sendTo(const QUrl& url, const QByteArray& method, const QJsonObject& body,
                         const Completion& completion, const QString& requestId) {
    QNetworkRequest request(url);
    request.setRawHeader("X-Parse-Application-Id", m_applicationId.toUtf8());
    request.setRawHeader("X-Parse-Client-Key", m_clientKey.toUtf8());
    request.setRawHeader("X-Parse-Installation-Id", installationId().toUtf8());
    if (!requestId.isEmpty())
        request.setRawHeader("X-Parse-Request-Id", requestId.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setTransferTimeout(m_transferTimeoutMs);
    // GET sends no body; any other method sends compact JSON, "{}" for an empty object.
    const QByteArray payload =
        method == "GET" ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
    QNetworkReply* reply = network()->sendCustomRequest(request, method, payload);
    QObject::connect(reply, &QNetworkReply::finished, this, [reply, completion] {
        // deleteLater only takes effect on the event loop, so replyFrom can still read the reply.
        reply->deleteLater();
        completion(replyFrom(reply));
    });
}

QNetworkAccessManager* PushBackend::network() {
    // Made on the first request and parented to the backend.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return m_network;
}
