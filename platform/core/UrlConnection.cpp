/*
 * Runs one HTTP transfer through a per-thread QNetworkAccessManager and relays it to a delegate as
 * a response, data, then a finish or a failure. The constructor sends the request at once and
 * connects the reply's metadata, readyRead and finished signals. Each handler goes through
 * reportResponse, which reports the response at most once, and reportData, which hands over
 * whatever bytes are buffered. onFinished chooses between failure and success, detaching the reply
 * before the last callback. Network-level errors become Error values in kErrorDomain, while HTTP
 * error statuses arrive as ordinary responses.
 */
#include "platform/core/UrlConnection.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThreadStorage>

namespace {

const QString kErrorDomain = QStringLiteral("NSURLErrorDomain");

// Transport failures under the codes and texts the service client's logs have always shown.
Error transportError(const QNetworkReply& reply) {
    switch (reply.error()) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // only the transfer time-out aborts a reply we still listen
                                                // to
        return {kErrorDomain, -1001, QStringLiteral("The request timed out.")};
    case QNetworkReply::HostNotFoundError:
        return {kErrorDomain, -1003,
                QStringLiteral("A server with the specified hostname could not be found.")};
    case QNetworkReply::ConnectionRefusedError:
        return {kErrorDomain, -1004, QStringLiteral("Could not connect to the server.")};
    case QNetworkReply::RemoteHostClosedError:
        return {kErrorDomain, -1005, QStringLiteral("The network connection was lost.")};
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return {kErrorDomain, -1009, QStringLiteral("The Internet connection appears to be offline.")};
    case QNetworkReply::SslHandshakeFailedError:
        return {kErrorDomain, -1200,
                QStringLiteral("An SSL error has occurred: %1").arg(reply.errorString())};
    case QNetworkReply::ProtocolUnknownError:
        return {kErrorDomain, -1002, QStringLiteral("unsupported URL")};
    default:
        // Any other network error keeps the generic code -1 with the reply's own error text.
        return {kErrorDomain, -1, reply.errorString()};
    }
}

// An HTTP answer with an error status is still an answer (the service sends its faults with status 500);
// only a reply that never got one, or broke off at the network level, is a failure.
bool isTransportFailure(const QNetworkReply& reply) {
    if (reply.error() == QNetworkReply::NoError)
        return false;
    const bool answered = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    // Connection-level error codes lie below ContentAccessDenied. A 500 fault carries a status and
    // an HTTP-level error, so its body is delivered as a response. A refused connection has no
    // status and fails.
    return !answered || reply.error() < QNetworkReply::ContentAccessDenied;
}

} // namespace

// With a repeated name, the first matching field's value wins.
QByteArray UrlRequest::headerField(const QByteArray& name) const {
    for (const auto& [fieldName, value] : headerFields) {
        if (fieldName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QNetworkRequest UrlRequest::toNetworkRequest() const {
    QNetworkRequest networkRequest(url);
    for (const auto& [name, value] : headerFields)
        networkRequest.setRawHeader(name, value);
    // 30 seconds becomes 30000 milliseconds.
    networkRequest.setTransferTimeout(timeoutSeconds * 1000);
    // AlwaysNetwork bypasses the cache, so every request goes to the server.
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return networkRequest;
}

// Empty default bodies let a delegate override only the callbacks it needs.
void UrlConnectionDelegate::connectionDidReceiveResponse(UrlConnection*, const UrlResponse&) {}
void UrlConnectionDelegate::connectionDidReceiveData(UrlConnection*, const QByteArray&) {}
void UrlConnectionDelegate::connectionDidFailWithError(UrlConnection*, const Error&) {}
void UrlConnectionDelegate::connectionDidFinishLoading(UrlConnection*) {}

// QThreadStorage gives each thread its own manager, made on first use and deleted when the thread
// ends. A QObject such as the manager belongs to the thread that made it.
QNetworkAccessManager* UrlConnection::networkAccessManager() {
    static QThreadStorage<QNetworkAccessManager*> managers;
    if (!managers.hasLocalData())
        managers.setLocalData(new QNetworkAccessManager);
    return managers.localData();
}

UrlConnection::UrlConnection(const UrlRequest& request, UrlConnectionDelegate* delegate, QObject* parent)
    : QObject(parent)
    , m_request(request)
    , m_delegate(delegate) {
    // Until a response is reported, response() shows the requested address with status 0.
    m_response.url = request.url;
    // sendCustomRequest passes any method verb through unchanged.
    m_reply =
        networkAccessManager()->sendCustomRequest(request.toNetworkRequest(), request.method, request.body);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &UrlConnection::onMetaDataChanged);
    connect(m_reply, &QNetworkReply::readyRead, this, &UrlConnection::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &UrlConnection::onFinished);
}

UrlConnection::~UrlConnection() {
    detachReply();
}

void UrlConnection::cancel() {
    m_delegate = nullptr;
    detachReply();
}

void UrlConnection::detachReply() {
    if (!m_reply)
        return;
    // Disconnecting first matters because abort() emits finished(), which would otherwise re-enter
    // onFinished. deleteLater is used because this may run inside one of the reply's own signal
    // handlers.
    m_reply->disconnect(this);
    m_reply->abort();
    m_reply->deleteLater();
    m_reply = nullptr;
}

// Each step below tells the delegate at most one thing, then returns whether the delegate is still
// listening: it may have cancelled or destroyed this connection from inside its callback.
bool UrlConnection::reportResponse() {
    // Even when nothing is reported, the return value says whether a delegate remains, so
    // onReadyRead can go on to the data.
    if (m_responseReported || !m_reply || !m_delegate)
        return m_delegate != nullptr;
    m_responseReported = true;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    m_response.url = m_reply->url();
    m_response.statusCode = status.isValid() ? status.toInt() : 0;
    // Example: "Text/HTML; charset=utf-8" becomes "text/html".
    m_response.mimeType = m_reply->header(QNetworkRequest::ContentTypeHeader)
                              .toByteArray()
                              .split(';')
                              .first()
                              .trimmed()
                              .toLower();
    // The QPointer notices if the callback destroyed this connection; m_delegate is read only if
    // it did not, and is null if the callback cancelled.
    const QPointer<UrlConnection> self(this);
    m_delegate->connectionDidReceiveResponse(this, m_response);
    return self && m_delegate;
}

bool UrlConnection::reportData() {
    if (!m_reply || !m_delegate)
        return false;
    const QByteArray data = m_reply->readAll();
    // An empty read reports nothing but still counts as listening.
    if (data.isEmpty())
        return true;
    const QPointer<UrlConnection> self(this);
    m_delegate->connectionDidReceiveData(this, data);
    return self && m_delegate;
}

void UrlConnection::onMetaDataChanged() {
    // Waiting for a status means the reported response carries its code. A reply that never gets
    // one is reported on its first data or at finish instead.
    if (m_reply && m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        reportResponse();
}

void UrlConnection::onReadyRead() {
    if (reportResponse())
        reportData();
}

void UrlConnection::onFinished() {
    if (!m_reply || !m_delegate)
        return;
    if (isTransportFailure(*m_reply)) {
        // The error is built before detachReply drops the reply it reads from.
        const Error error = transportError(*m_reply);
        detachReply();
        m_delegate->connectionDidFailWithError(this, error);
        return;
    }
    // A transfer with no body reports its response here. Any bytes still buffered are delivered
    // before finishing. A false from either step means the delegate has left.
    if (!reportResponse() || !reportData())
        return;
    // Detaching before the last callback means a delegate that destroys the connection inside it
    // leaves no reply to abort.
    detachReply();
    m_delegate->connectionDidFinishLoading(this);
}
