/*
 * Runs an HTTP server on the loopback address that answers the app's SOAP and rating calls. It
 * also serves the pictures, article pages and video clips those answers point to, and takes admin
 * requests that set faults, record purchases and read verification codes. The SOAP and rating
 * handlers each parse their request and hand answerCall a lambda that asks SoapService or
 * RatingService for the answer. answerCall logs the call, then writes that answer, drops the
 * connection, delays the answer or substitutes a canned fault, according to m_faults. The services
 * share m_data, m_members and m_memberCoupons with the picture routes, so coupons held in
 * m_memberCoupons get card pictures as well as the built-in ones.
 */
#include "sim/RedireSimulator.h"

#include "platform/core/Configuration.h"
#include "platform/core/DebugLog.h"
#include "sim/PictureFactory.h"
#include "sim/SoapMessage.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerRouterRule>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace {

using Method = QHttpServerRequest::Method;

const QString soapPath = QStringLiteral("/Feed5/Korvo.asmx");
// Rating routes hang below this prefix, and handleRatingGet strips exactly ratingPath.size()
// characters from the request path, so the prefix and that strip stay in step.
const QString ratingPath = QStringLiteral("/v1");
// Cap on m_requestLog: at the limit answerCall drops the oldest entry before appending, so the log
// keeps the latest 1000 calls.
constexpr int requestLogLimit = 1000;
constexpr int defaultDelayMs = 3000;

// Every GET below a path, whatever its depth and however empty its segments; the router's own patterns
// cannot express that.
class PathPrefixRule : public QHttpServerRouterRule {
public:
    PathPrefixRule(const QString& prefix, RouterHandler handler)
        : QHttpServerRouterRule(prefix, Method::Get, std::move(handler))
        , m_prefix(prefix) {}

protected:
    // Only GET requests whose path starts with the prefix match. The regular-expression match is
    // left unfilled, so the handler receives just the request and the responder.
    bool matches(const QHttpServerRequest& request, QRegularExpressionMatch*) const override {
        return request.method() == Method::Get && request.url().path().startsWith(m_prefix);
    }

private:
    QString m_prefix;
};

// Casts the int status into the responder's status enum, so an answer's numeric code goes out
// unchanged.
void write(QHttpServerResponder& responder, const SimulatedAnswer& answer) {
    responder.write(answer.body, answer.contentType, QHttpServerResponder::StatusCode(answer.status));
}

QHttpServerResponse png(const QByteArray& bytes) {
    return QHttpServerResponse(QByteArrayLiteral("image/png"), bytes);
}

QHttpServerResponse notFound() {
    return QHttpServerResponse(QByteArrayLiteral("text/plain; charset=utf-8"),
                               QByteArrayLiteral("Not found\n"), QHttpServerResponder::StatusCode::NotFound);
}

// "14301.png" -> "14301"
QString pictureId(const QString& fileName) {
    // Any name without ".png" gives an empty id; news and built-in coupon ids are never empty, so
    // those lookups then end in notFound.
    return fileName.endsWith(QLatin1String(".png")) ? fileName.chopped(4) : QString();
}

QHttpServerResponse html(const QString& page) {
    return QHttpServerResponse(QByteArrayLiteral("text/html; charset=utf-8"), page.toUtf8());
}

// The more page sits beside the article under /pages/. For example, item id 7 gives "7-mer.html",
// articlePage links to it relatively, so from /pages/<article> the link resolves to
// /pages/7-mer.html, which the /pages/ route recognises by this same name.
QString morePageName(const SimulatedNewsItem& item) {
    return item.id + QStringLiteral("-mer.html");
}

// The title is HTML-escaped here, so callers pass raw text.
QString pageHead(const QString& title) {
    return QStringLiteral("<!DOCTYPE html><html lang=\"no\"><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width\"><title>%1</title>"
                          "<style>body { font-family: sans-serif; margin: 12px; color: #333; }"
                          " h1 { font-size: 20px; color: #d22630; } img { width: 100%; }"
                          " a { color: #d22630; font-weight: bold; }</style></head>")
        .arg(title.toHtmlEscaped());
}

// A news article: its title, picture and text, and a link to a second page with more.
QString articlePage(const SimulatedNewsItem& item) {
    // One multi-argument arg call fills the lowest-numbered placeholder with the first value: %1
    // is the title, %2 the text, %3 the id in the picture path and %4 the more-page link. Doing it
    // in one pass also keeps a "%2" typed into a title from being replaced by the text.
    return pageHead(item.title) +
           QStringLiteral("<body><h1>%1</h1><img src=\"/images/news/%3.png\" alt=\"\"><p>%2</p>"
                          "<p><a id=\"more\" href=\"%4\">Les mer</a></p></body></html>")
               .arg(item.title.toHtmlEscaped(), item.text.toHtmlEscaped(), item.id, morePageName(item));
}

QString morePage(const SimulatedNewsItem& item) {
    return pageHead(item.title) +
           QStringLiteral(
               "<body><h1>Mer om saken</h1><p>%1</p><p>Spør de ansatte i nærmeste Korvo Store-butikk, "
               "eller følg med her i appen.</p></body></html>")
               .arg(item.text.toHtmlEscaped());
}

// An HTML body in place of XML for the HtmlError fault, so a client can be tried against a
// response it cannot read as XML.
QByteArray htmlErrorPage() {
    return QByteArrayLiteral("<!DOCTYPE html><html><head><title>Runtime Error</title></head><body>"
                             "<h1>Server Error in '/Feed5' Application.</h1><h2><i>Runtime Error</i></h2>"
                             "<p>An application error occurred on the server.</p></body></html>");
}

} // namespace

// Members are initialised in their declaration order in the header, not in this list's order.
// m_ratings, m_soap and m_ratingService are built from m_data, m_members and m_memberCoupons, so
// those must stay declared before the services.
RedireSimulator::RedireSimulator(SimulatorData data, QString serviceNamespace, QString signingSecret,
                                 QObject* parent)
    : QObject(parent)
    , m_namespace(std::move(serviceNamespace))
    , m_secret(std::move(signingSecret))
    , m_data(std::move(data))
    , m_ratings(m_data)
    , m_soap(m_data, m_members, m_memberCoupons, m_namespace, m_secret)
    , m_ratingService(m_ratings, m_memberCoupons, m_secret)
    , m_server(new QHttpServer(this)) {
    addRoutes();
}

// Delegates with the built-in data; SimulatorData::builtIn ends the process if that data cannot be
// loaded.
RedireSimulator::RedireSimulator(QObject* parent)
    : RedireSimulator(SimulatorData::builtIn(), Configuration().serviceNamespace,
                      Configuration().signingSecret, parent) {}

RedireSimulator::~RedireSimulator() = default;

bool RedireSimulator::listen(quint16 port) {
    // QHttpServer::listen returns the bound port, or 0 on failure. When port 0 is requested, the
    // port the system chose lands in m_port, and baseUrl uses it.
    m_port = m_server->listen(QHostAddress::LocalHost, port);
    if (m_port == 0) {
        m_errorString = QStringLiteral("cannot listen on 127.0.0.1 port %1").arg(port);
        return false;
    }
    // The SOAP service gets the base URL only once the real port is known; before a successful
    // listen, baseUrl() carries port 0.
    m_soap.setBaseUrl(baseUrl());
    return true;
}

QUrl RedireSimulator::baseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

QUrl RedireSimulator::soapEndpoint() const {
    return QUrl(baseUrl().toString() + soapPath);
}

QUrl RedireSimulator::ratingBaseUrl() const {
    return QUrl(baseUrl().toString() + ratingPath);
}

void RedireSimulator::setFault(const QString& operation, const SimulatedFault& fault) {
    // Kind None deletes the entry rather than storing it, so the operation falls back to any "*"
    // fault in faultFor. Setting None on one operation therefore cannot exempt it from a global
    // fault.
    if (fault.kind == SimulatedFault::Kind::None)
        m_faults.remove(operation);
    else
        m_faults.insert(operation, fault);
    DebugLog::write(
        QStringLiteral("[redire-sim] Fault for %1: %2").arg(operation, SimulatedFault::nameOf(fault.kind)));
}

void RedireSimulator::clearFaults() {
    m_faults.clear();
}

QString RedireSimulator::verificationCode(const QString& mobileNumber) const {
    return m_members.verificationCode(mobileNumber);
}

bool RedireSimulator::purchase(const QString& member, qint64 shopId) {
    // A registered mobile number is mapped to its member id; any other value is used as the user
    // id as given, and m_ratings.purchase decides whether a window opens.
    const QString registered = m_members.memberIdForMobile(member);
    const QString userId = registered.isEmpty() ? member : registered;
    const bool opened = m_ratings.purchase(userId, shopId, QDateTime::currentDateTime());
    if (opened)
        DebugLog::write(
            QStringLiteral("[redire-sim] Rating window opened for %1 in store %2").arg(userId).arg(shopId));
    return opened;
}

void RedireSimulator::addRoutes() {
    m_server->route(soapPath, Method::Post,
                    [this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
                        handleSoap(request, std::move(responder));
                    });
    m_server->route(ratingPath + QStringLiteral("/RateProduct"), Method::Post,
                    [this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
                        handleRateProduct(request, std::move(responder));
                    });
    // Catches every GET below /v1/, however many or empty its segments. POST /v1/RateProduct needs
    // its own route because this rule matches GET only.
    m_server->route<PathPrefixRule>(ratingPath + QLatin1Char('/'), [this](const QHttpServerRequest& request,
                                                                          QHttpServerResponder&& responder) {
        handleRatingGet(request, std::move(responder));
    });

    // Built-in coupons are searched first, then member coupons, so an id present in both gets the
    // built-in card.
    m_server->route(QStringLiteral("/images/coupon/<arg>"), Method::Get, [this](const QString& file) {
        const QString id = pictureId(file);
        const SimulatedCoupon* coupon = m_data.coupon(id);
        if (!coupon)
            coupon = m_memberCoupons.find(id);
        return coupon ? png(PictureFactory::couponCard(*coupon)) : notFound();
    });
    m_server->route(QStringLiteral("/images/news/<arg>"), Method::Get, [this](const QString& file) {
        for (const SimulatedNewsItem& item : m_data.news) {
            if (item.id == pictureId(file))
                return png(PictureFactory::newsPicture(item));
        }
        return notFound();
    });
    m_server->route(QStringLiteral("/images/splash.png"), Method::Get,
                    [this] { return png(PictureFactory::splashAdvert(m_data.splash)); });
    // A file name may match an article's url or an item's more-page name. The first item in news
    // order that matches either way decides which page is served.
    m_server->route(QStringLiteral("/pages/<arg>"), Method::Get, [this](const QString& file) {
        for (const SimulatedNewsItem& item : m_data.news) {
            if (item.url == QStringLiteral("/pages/") + file)
                return html(articlePage(item));
            if (file == morePageName(item))
                return html(morePage(item));
        }
        return notFound();
    });
    m_server->route(QStringLiteral("/videos/<arg>"), Method::Get, [](const QString& file) {
        // Clips come only from the resource data directory and only for names ending in ".mp4". A
        // missing file gives the same 404 as a wrong extension.
        QFile clip(QStringLiteral(":/redire-sim/data/") + file);
        if (!file.endsWith(QLatin1String(".mp4")) || !clip.open(QIODevice::ReadOnly))
            return notFound();
        return QHttpServerResponse(QByteArrayLiteral("video/mp4"), clip.readAll());
    });

    m_server->route(QStringLiteral("/admin/codes/<arg>"), Method::Get, [this](const QString& mobileNumber) {
        const QString code = m_members.verificationCode(mobileNumber);
        return code.isEmpty()
                   ? notFound()
                   : QHttpServerResponse(QByteArrayLiteral("text/plain; charset=utf-8"), code.toUtf8());
    });
    m_server->route(QStringLiteral("/admin/purchase/<arg>/<arg>"), Method::Post,
                    [this](const QString& member, const QString& shopId) {
                        // toLongLong gives 0 for a non-numeric shop id, which then reaches
                        // purchase as store 0.
                        return purchase(member, shopId.toLongLong())
                                   ? QHttpServerResponse(QByteArrayLiteral("text/plain"),
                                                         QByteArrayLiteral("OK\n"))
                                   : notFound();
                    });
    m_server->route(QStringLiteral("/admin/fault/clear"), Method::Post, [this] {
        clearFaults();
        return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArrayLiteral("OK\n"));
    });
    // Operation and mode are checked in handleFaultRequest rather than by the route, so a bad name
    // gets a 400 listing the valid fault names.
    m_server->route(QStringLiteral("/admin/fault/<arg>/<arg>"), Method::Post,
                    [this](const QString& operation, const QString& mode, const QHttpServerRequest& request,
                           QHttpServerResponder&& responder) {
                        handleFaultRequest(operation, mode, request, std::move(responder));
                    });
    m_server->setMissingHandler([](const QHttpServerRequest&, QHttpServerResponder&& responder) {
        responder.write(QByteArrayLiteral("Not found\n"), QByteArrayLiteral("text/plain; charset=utf-8"),
                        QHttpServerResponder::StatusCode::NotFound);
    });
}

void RedireSimulator::handleFaultRequest(const QString& operation, const QString& mode,
                                         const QHttpServerRequest& request,
                                         QHttpServerResponder&& responder) {
    const std::optional<SimulatedFault::Kind> kind = SimulatedFault::kindFromName(mode);
    const bool known = operation == QLatin1String("*") || SoapService::operations().contains(operation) ||
                       RatingService::operations().contains(operation);
    if (!kind || !known) {
        write(responder, SimulatedAnswer::text(QStringLiteral("Unknown operation or fault. Faults: %1\n")
                                                   .arg(SimulatedFault::names().join(QStringLiteral(", ")))
                                                   .toUtf8(),
                                               400));
        return;
    }
    // "ms" is read and stored whatever the fault kind. A missing value gives 3000; a non-numeric
    // one gives 0, since QString::toInt returns 0 on failure.
    const QString milliseconds = request.query().queryItemValue(QStringLiteral("ms"));
    setFault(operation, {*kind, milliseconds.isEmpty() ? defaultDelayMs : milliseconds.toInt()});
    write(responder, SimulatedAnswer::text(QByteArrayLiteral("OK\n")));
}

void RedireSimulator::handleSoap(const QHttpServerRequest& request, QHttpServerResponder&& responder) {
    QString error;
    // A body that fails to parse gets a soap:Client fault with status 500 and never reaches
    // answerCall, so it is neither logged nor subject to injected faults.
    const std::optional<SoapCall> call = SoapCall::parse(request.body(), &error);
    if (!call) {
        write(responder,
              SimulatedAnswer::xml(
                  SoapAnswer::fault(QStringLiteral("soap:Client"),
                                    QStringLiteral("Server was unable to read request: %1").arg(error)),
                  500));
        return;
    }
    const QString soapAction = QString::fromUtf8(request.value(QByteArrayLiteral("SOAPAction")));
    answerCall(
        call->operation, call->parameters, true,
        [this, call = *call, soapAction] { return m_soap.answer(call, soapAction); }, std::move(responder));
}

void RedireSimulator::handleRatingGet(const QHttpServerRequest& request, QHttpServerResponder&& responder) {
    QString error;
    // The path stays percent-encoded and loses only the "/v1" prefix; for example, /v1/Stores/12
    // reaches RatingCall::fromPath as /Stores/12.
    const QString path = request.url().path(QUrl::FullyEncoded).mid(ratingPath.size());
    const std::optional<RatingCall> call = RatingCall::fromPath(path, &error);
    if (!call) {
        write(responder, RatingService::refusal(400, error));
        return;
    }
    answerCall(
        call->operation, call->parameters, false,
        [this, call = *call] { return m_ratingService.answer(call); }, std::move(responder));
}

void RedireSimulator::handleRateProduct(const QHttpServerRequest& request, QHttpServerResponder&& responder) {
    QString error;
    const QString operation = QStringLiteral("RateProduct");
    // The route, not the body, names this operation; the JSON body supplies only the parameters
    // RatingService lists for it.
    const std::optional<RatingCall> call =
        RatingCall::fromJson(operation, RatingService::rateProductParameters(), request.body(), &error);
    if (!call) {
        write(responder, RatingService::refusal(400, error));
        return;
    }
    answerCall(
        operation, call->parameters, false, [this, call = *call] { return m_ratingService.answer(call); },
        std::move(responder));
}

void RedireSimulator::answerCall(const QString& operation, const QList<QPair<QString, QString>>& parameters,
                                 bool soap, const std::function<SimulatedAnswer()>& answer,
                                 QHttpServerResponder&& responder) {
    // Logging comes before fault handling, so dropped, delayed and faulted calls all appear in
    // requestLog.
    if (m_requestLog.size() >= requestLogLimit)
        m_requestLog.removeFirst();
    m_requestLog.append({operation, parameters});

    const SimulatedFault fault = faultFor(operation);
    switch (fault.kind) {
    case SimulatedFault::Kind::None:
        write(responder, answer());
        return;
    case SimulatedFault::Kind::DropConnection:
        // Aborting ends the connection without any response bytes.
        responder.socket()->abort();
        return;
    case SimulatedFault::Kind::Delay: {
        // The answer is computed when it goes out, as a slow service would; meanwhile the thread serves
        // others.
        auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
        QPointer<QTcpSocket> socket = held->socket();
        QTimer::singleShot(fault.delayMs, this, [held, socket, answer] {
            // The QPointer turns null if the socket is deleted during the delay. Together with the
            // state check, this skips both computing and writing the answer once the client has
            // gone.
            if (socket && socket->state() == QAbstractSocket::ConnectedState)
                write(*held, answer());
        });
        return;
    }
    default:
        // Any other kind is answered at once with the canned body from faultAnswer.
        write(responder, faultAnswer(fault.kind, operation, soap));
    }
}

SimulatedFault RedireSimulator::faultFor(const QString& operation) const {
    // An operation's own fault wins over "*"; with neither set, QHash::value returns a
    // default-constructed SimulatedFault.
    return m_faults.value(operation, m_faults.value(QStringLiteral("*")));
}

SimulatedAnswer RedireSimulator::faultAnswer(SimulatedFault::Kind kind, const QString& operation,
                                             bool soap) const {
    // The soap flag chooses between a full SOAP fault envelope and a bare error element for the
    // rating interface. SoapFault and HtmlError look the same on both interfaces.
    switch (kind) {
    case SimulatedFault::Kind::ServiceError:
        return soap ? SimulatedAnswer::xml(SoapAnswer::serviceError(
                          operation, m_namespace, 500, QStringLiteral("Simulated service error")))
                    : SimulatedAnswer::xml(
                          SoapAnswer::errorElement(500, QStringLiteral("Simulated service error")).toUtf8());
    case SimulatedFault::Kind::SoapFault:
        return SimulatedAnswer::xml(
            SoapAnswer::fault(QStringLiteral("soap:Server"),
                              QStringLiteral("Server was unable to process request. ---> Simulated failure")),
            500);
    case SimulatedFault::Kind::HtmlError:
        return {500, QByteArrayLiteral("text/html; charset=utf-8"), htmlErrorPage()};
    // Any kind without its own case gets a text body that is neither XML nor HTML.
    default:
        return SimulatedAnswer::text(QByteArrayLiteral("%%% service temporarily scrambled %%%"));
    }
}
