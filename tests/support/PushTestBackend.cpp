/*
 * Talks to a locally started push backend over HTTP, using the address and keys a script leaves in
 * backend.json. The constructor reads those details, then probes /health to set the running flag.
 * Every query goes through request(), which blocks in a local event loop. It returns the reply's
 * JSON object, or an empty object when no address was read or the reply does not parse. Callers
 * therefore see failure as missing fields: an empty id, -1, an empty object or an empty array.
 */
#include "tests/support/PushTestBackend.h"

#include "platform/core/Configuration.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

namespace {
// The script keeps the backend in the build tree, unless told of another folder.
QString infoPath() {
    // PUSH_BACKEND_DIR wins whenever it is set, even to an empty value; otherwise the folder under
    // the compiled-in build directory is used.
    const QString directory = qEnvironmentVariableIsSet("PUSH_BACKEND_DIR")
                                  ? qEnvironmentVariable("PUSH_BACKEND_DIR")
                                  : QStringLiteral(KORVO_BUILD_DIR "/push-backend");
    // cleanPath collapses doubled separators, so "dir/" gives "dir/backend.json".
    return QDir::cleanPath(directory + QStringLiteral("/backend.json"));
}

// A query for the objects whose field holds this text.
QUrlQuery whereEquals(const QString& field, const QString& value) {
    QUrlQuery query;
    // Builds where={"installationId":"abc"} as compact JSON; the caller percent-encodes it later
    // with toString(FullyEncoded).
    query.addQueryItem(
        QStringLiteral("where"),
        QString::fromUtf8(QJsonDocument(QJsonObject{{field, value}}).toJson(QJsonDocument::Compact)));
    return query;
}
} // namespace

PushTestBackend::PushTestBackend()
    : m_infoPath(infoPath()) {
    QFile file(m_infoPath);
    // With no info file the URL stays empty, so request() returns at once and the running flag
    // stays false.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject info = QJsonDocument::fromJson(file.readAll()).object();
    m_serverUrl = QUrl(info.value(QStringLiteral("serverUrl")).toString());
    m_applicationId = info.value(QStringLiteral("applicationId")).toString();
    m_clientKey = info.value(QStringLiteral("clientKey")).toString();
    m_masterKey = info.value(QStringLiteral("masterKey")).toString();
    // Running only if /health answers status "ok"; a server that is down yields an empty object
    // and so false.
    m_running = request("GET", QStringLiteral("/health")).value(QStringLiteral("status")).toString() == u"ok";
}

QString PushTestBackend::missingMessage() const {
    return QStringLiteral("The push backend does not run (%1 missing or not answering): start it with "
                          "scripts/push-backend start, or run scripts/test")
        .arg(m_infoPath);
}

bool PushTestBackend::isRequired() {
    return qEnvironmentVariableIsSet("CI") ||
           qEnvironmentVariableIntValue("KORVO_PUSH_BACKEND_REQUIRED") == 1;
}

// Only the client key goes to the app's configuration; the master key stays here for request().
void PushTestBackend::configureApp() const {
    Configuration configuration = Configuration::current();
    configuration.pushServerUrl = m_serverUrl;
    configuration.pushApplicationId = m_applicationId;
    configuration.pushClientKey = m_clientKey;
    Configuration::setCurrent(configuration);
}

QString PushTestBackend::createPush() const {
    return request("POST", QStringLiteral("/classes/Push"),
                   QJsonObject{{QStringLiteral("alert"), QStringLiteral("test")}})
        .value(QStringLiteral("objectId"))
        .toString();
}

int PushTestBackend::counter(const QString& pushId, const QString& field) const {
    const QJsonObject push = request("GET", QStringLiteral("/classes/Push/") + pushId);
    // -1 stays distinct from a real counter of 0, which contains() still reports as present.
    return push.contains(field) ? push.value(field).toInt() : -1;
}

QJsonObject PushTestBackend::installation(const QString& installationId) const {
    const QUrlQuery query = whereEquals(QStringLiteral("installationId"), installationId);
    const QJsonArray results =
        request("GET", QStringLiteral("/installations?") + query.toString(QUrl::FullyEncoded))
            .value(QStringLiteral("results"))
            .toArray();
    // Only the first match is returned; no match, or any failed request, gives an empty object.
    return results.isEmpty() ? QJsonObject() : results.first().toObject();
}

QJsonArray PushTestBackend::analyticsEvents(const QString& installationId) const {
    QUrlQuery query = whereEquals(QStringLiteral("installationId"), installationId);
    // Sorted ascending by the at field, which gives the oldest first.
    query.addQueryItem(QStringLiteral("order"), QStringLiteral("at"));
    return request("GET", QStringLiteral("/classes/AnalyticsEvent?") + query.toString(QUrl::FullyEncoded))
        .value(QStringLiteral("results"))
        .toArray();
}

// Success is judged only by an objectId in the reply, so any error reply reads as false.
bool PushTestBackend::deliver(const QString& deviceToken, const QJsonObject& payload) const {
    return request("POST", QStringLiteral("/classes/PushDelivery"),
                   QJsonObject{{QStringLiteral("deviceToken"), deviceToken},
                               {QStringLiteral("payload"), payload}})
        .contains(QStringLiteral("objectId"));
}

QString PushTestBackend::directory() const {
    return QFileInfo(m_infoPath).absolutePath();
}

QJsonObject PushTestBackend::request(const QByteArray& method, const QString& path,
                                     const QJsonObject& body) const {
    // No address was read from the info file, so nothing is sent.
    if (m_serverUrl.isEmpty())
        return {};
    QNetworkAccessManager network;
    // The path is joined as text because callers pass it with its query string already encoded.
    QNetworkRequest request(QUrl(m_serverUrl.toString() + path));
    request.setRawHeader("X-Parse-Application-Id", m_applicationId.toUtf8());
    request.setRawHeader("X-Parse-Master-Key", m_masterKey.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // A stalled backend aborts the transfer after 5 seconds; that still emits finished and so ends
    // the loop below.
    request.setTransferTimeout(5000);
    QNetworkReply* reply = network.sendCustomRequest(
        request, method, method == "GET" ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Blocks here, still processing other events, until the reply finishes; the stack-held manager
    // must outlive the transfer.
    loop.exec();
    // deleteLater frees the reply only once control returns to an event loop, so reading it on the
    // next line is still valid.
    reply->deleteLater();
    return QJsonDocument::fromJson(reply->readAll()).object();
}
