/*
 * Runs a local HTTP server on a free port in place of the SOAP and /v1 JSON endpoints. It points
 * the process configuration at itself and restores the earlier configuration on destruction. Each
 * incoming request is recorded under an operation name, taken from the SOAPAction header or from
 * the first /v1 path segment. The request is then handled by per-operation rules, checked in
 * order: dropped, withheld, a queued answer (possibly a held one), or else an empty SOAP result.
 */
#include "tests/support/ScriptedService.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QRegularExpression>
#include <QTest>

namespace {
const QString serviceNamespace = QStringLiteral("http://scripted.korvo.example/");
// A status no HTTP response uses; it marks a queued answer that must never be written.
constexpr int heldStatus = -1;
} // namespace

ScriptedService::ScriptedService()
    : m_previous(Configuration::current()) {
    // Port 0 lets the system pick a free port, and listen returns the one it chose.
    const quint16 port = listen(QHostAddress::LocalHost, 0);
    Configuration configuration = m_previous;
    configuration.soapEndpoint = QUrl(QStringLiteral("http://127.0.0.1:%1/Feed5/Korvo.asmx").arg(port));
    configuration.ratingBaseUrl = QUrl(QStringLiteral("http://127.0.0.1:%1/v1").arg(port));
    configuration.serviceNamespace = serviceNamespace;
    Configuration::setCurrent(configuration);
}

ScriptedService::~ScriptedService() {
    Configuration::setCurrent(m_previous);
}

QString ScriptedService::Request::parameter(const QString& name) const {
    // Non-greedy match of the first element with that name; escaping makes characters such as '.'
    // match literally. Without DotMatchesEverything a value spanning lines does not match, and any
    // miss gives an empty string.
    const QRegularExpression element(QStringLiteral("<%1>(.*?)</%1>").arg(QRegularExpression::escape(name)));
    return element.match(QString::fromUtf8(body)).captured(1);
}

void ScriptedService::answer(const QString& operation, const QByteArray& body, int status) {
    // Answers are queued first in, first out per operation, and each request consumes one.
    m_answers[operation].enqueue({body, status});
}

void ScriptedService::dropConnections(const QString& operation) {
    m_dropped.insert(operation);
}

void ScriptedService::withholdAnswers(const QString& operation) {
    m_withheld.insert(operation);
}

void ScriptedService::holdAnswer(const QString& operation) {
    // Queued like any answer, so it takes its turn after the answers already waiting.
    m_answers[operation].enqueue({QByteArray(), heldStatus});
}

void ScriptedService::answerSoap(const QString& operation, const QString& result) {
    answer(operation, soapEnvelope(operation, result));
}

QList<ScriptedService::Request> ScriptedService::requestsFor(const QString& operation) const {
    QList<Request> matching;
    for (const Request& request : m_requests) {
        if (request.operation == operation)
            matching.append(request);
    }
    return matching;
}

bool ScriptedService::waitForRequests(const QString& operation, int count, int timeoutMs) const {
    // qWaitFor spins the event loop, which lets the server accept the requests it is waiting for.
    return QTest::qWaitFor([&] { return requestsFor(operation).size() >= count; }, timeoutMs);
}

QByteArray ScriptedService::soapEnvelope(const QString& operation, const QString& result) {
    // The operation names both wrapping elements: GetX gives GetXResponse and GetXResult. The
    // result goes in unescaped, so it may hold XML.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
               "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
               "<%1Response xmlns=\"%3\"><%1Result>%2</%1Result></%1Response>"
               "</soap:Body></soap:Envelope>")
        .arg(operation, result, serviceNamespace)
        .toUtf8();
}

QByteArray ScriptedService::soapFault(const QString& code, const QString& text) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
               "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
               "<soap:Fault><faultcode>%1</faultcode><faultstring>%2</faultstring></soap:Fault>"
               "</soap:Body></soap:Envelope>")
        .arg(code, text)
        .toUtf8();
}

bool ScriptedService::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    Request recorded;
    recorded.method = request.method() == QHttpServerRequest::Method::Post ? "POST" : "GET";
    recorded.url = request.url();
    recorded.body = request.body();
    const QString path = request.url().path();
    if (path.startsWith(QLatin1String("/v1/"))) {
        // For "/v1/rating/5", mid(4) gives "rating/5" and section 0 gives "rating".
        recorded.operation = path.mid(4).section(QLatin1Char('/'), 0, 0);
    } else {
        // The header arrives quoted and prefixed with the namespace; the quotes are stripped and
        // then the prefix is cut off by its length.
        recorded.operation = QString::fromUtf8(request.value("SOAPAction")).remove(QLatin1Char('"'));
        recorded.operation.remove(0, serviceNamespace.size());
    }
    // Recorded before any rule applies, so dropped and withheld requests still count for
    // waitForRequests.
    m_requests.append(recorded);

    // operator[] creates an empty queue for a new operation; dropped and withheld requests return
    // below without taking anything from it.
    QQueue<Answer>& queued = m_answers[recorded.operation];
    if (m_dropped.contains(recorded.operation)) {
        // abort closes the socket at once without writing anything.
        socket->abort();
        return true;
    }
    // The connection stays open with no reply, and unlike holdAnswer this consumes nothing from
    // the queue.
    if (m_withheld.contains(recorded.operation))
        return true;
    const Answer answer =
        queued.isEmpty() ? Answer{soapEnvelope(recorded.operation, {}), 200} : queued.dequeue();
    if (answer.status == heldStatus)
        return true; // the connection stays open and silent
    QHttpServerResponder responder = makeResponder(request, socket);
    const QByteArray type =
        path.startsWith(QLatin1String("/v1/")) ? "application/json" : "text/xml; charset=utf-8";
    responder.write(answer.body, type, QHttpServerResponder::StatusCode(answer.status));
    return true;
}

void ScriptedService::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Answers 404 with no body.
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
