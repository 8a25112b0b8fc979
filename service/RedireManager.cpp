/*
 * Builds signed requests for the service's SOAP and rating interfaces and reads answers back. Both
 * builders first check that keys and values pair up. They then place the values in a body or path
 * together with a signature, which signatureForParametersArray makes by hashing the values' texts
 * with the configured secret. SOAP values are refused when XML cannot carry them and escaped
 * otherwise. Rating values become path segments or JSON members. Answers are read by plain text
 * search for the result and fault tags, or by the XML parser for element attributes.
 */
#include "service/RedireManager.h"

#include "platform/core/Configuration.h"
#include "platform/core/DebugLog.h"
#include "platform/core/VariantTypes.h"
#include "service/XmlDocument.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kInitializeApp = QStringLiteral("InitializeApp");
const QString kRateProduct = QStringLiteral("RateProduct");
constexpr int kTimeoutSeconds = 30;
constexpr int kSoapFaultCode = 13;

// Every value becomes text the same way for the body, the path, the log and the signature, so what
// is sent matches what is signed.
QString textForm(const QVariant& value) {
    return value.toString();
}

QString listForLog(const QStringList& texts) {
    return QStringLiteral("(") + texts.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// Only the lengths are compared. On a mismatch both lists are logged under the builder's name, and
// the caller returns nothing.
bool listsMatch(const char* builder, const QStringList& keys, const QVariantList& values) {
    if (keys.size() == values.size())
        return true;
    QStringList valueTexts;
    for (const QVariant& value : values)
        valueTexts.append(textForm(value));
    DebugLog::write(QStringLiteral("ERROR::%1::keysArray.count != parametrArray.count, keysArray = %2, "
                                   "parametrArray = %3")
                        .arg(QLatin1String(builder), listForLog(keys), listForLog(valueTexts)));
    return false;
}

// The Host field names the port too when the address has one of its own (RFC 9110 7.2).
QByteArray hostField(const QUrl& url) {
    // Example: an address with port 8443 gives "host:8443"; one with no explicit port gives the
    // host alone.
    QString host = url.host(QUrl::FullyEncoded);
    if (url.port() != -1)
        host += QLatin1Char(':') + QString::number(url.port());
    return host.toUtf8();
}

// Values come from people (postal codes, phone numbers): escaped, they stay text and cannot add elements.
// A carriage return is written as a reference: a raw one reaches the service as a line feed, and the
// value it signs would no longer be the one we signed.
QString xmlEscaped(const QString& text) {
    QString escaped = text.toHtmlEscaped(); // & < > "
    // toHtmlEscaped leaves apostrophes alone, so they are replaced here; tabs and line feeds stay
    // raw.
    escaped.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    escaped.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
    return escaped;
}

// Whether XML 1.0 can carry the text at all: no control characters but tab, line feed and carriage return,
// no U+FFFE or U+FFFF, no half of a surrogate pair.
bool isXmlText(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
            continue;
        }
        const bool allowedControl = c == u'\t' || c == u'\n' || c == u'\r';
        if ((c < 0x20 && !allowedControl) || c == 0xFFFE || c == 0xFFFF || QChar::isSurrogate(c))
            return false;
    }
    return true;
}

bool valuesAreXmlText(const QStringList& keys, const QVariantList& values) {
    for (qsizetype i = 0; i < values.size(); ++i) {
        // The same text form that will be escaped and signed is checked. The first bad value stops
        // the request, and its key goes to the log.
        if (!isXmlText(textForm(values.at(i)))) {
            DebugLog::write(
                QStringLiteral(
                    "ERROR::buildRequestForWebservice::the value of %1 holds a character XML cannot "
                    "carry; nothing sent")
                    .arg(keys.value(i)));
            return false;
        }
    }
    return true;
}

QString soapBody(const QString& operation, const QStringList& keys, const QVariantList& values) {
    QString body = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                  "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                  "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                  "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>");
    // Each key becomes an element of its own name inside the operation element, in list order.
    body += QStringLiteral("<%1 xmlns=\"%2\">").arg(operation, Configuration::current().serviceNamespace);
    // With no parameters, the body carries no Signature element at all.
    if (!keys.isEmpty()) {
        for (qsizetype i = 0; i < keys.size(); ++i)
            body += QStringLiteral("<%1>%2</%1>").arg(keys.at(i), xmlEscaped(textForm(values.at(i))));
        // The service signs a new session over the device identifier alone.
        const QVariantList signedValues = operation == kInitializeApp ? values.mid(0, 1) : values;
        // Example: InitializeApp with three values signs only the first; any other operation signs
        // all three.
        body += QStringLiteral("<Signature>%1</Signature>")
                    .arg(RedireManager::signatureForParametersArray(signedValues));
    }
    body += QStringLiteral("</%1></soap:Body></soap:Envelope>").arg(operation);
    return body;
}

QByteArray rateProductBody(const QStringList& keys, const QVariantList& values) {
    QJsonObject object;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QVariant& value = values.at(i);
        // Integer values go as JSON numbers, so the service sees 5 rather than "5"; other values
        // go as strings. The signature below still uses every value's text form.
        object.insert(keys.at(i),
                      isIntegerValue(value) ? QJsonValue(value.toLongLong()) : QJsonValue(textForm(value)));
    }
    object.insert(QStringLiteral("Signature"), RedireManager::signatureForParametersArray(values));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A value "." or ".." cannot be a path segment: Qt's HTTP client removes such segments, also percent-encoded,
// so the value would vanish and every later value would be read as the one before it.
bool valuesArePathSegments(const QStringList& keys, const QVariantList& values) {
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString text = textForm(values.at(i));
        // Only exact "." and ".." are refused; "..." or ".a" pass as ordinary segments.
        if (text == QLatin1String(".") || text == QLatin1String("..")) {
            DebugLog::write(
                QStringLiteral("ERROR::buildRequestForRating::the value of %1 is \"%2\", which an "
                               "address cannot carry; nothing sent")
                    .arg(keys.value(i), text));
            return false;
        }
    }
    return true;
}

// The operation's path with each value as one percent-encoded segment, so that a "/" in a value cannot
// move the following parameters.
QByteArray ratingPath(const QString& operation, const QStringList& keys, const QVariantList& values) {
    // Example: operation "GetRating" with key "StoreId" and value "a/b" gives
    // "/GetRating/StoreId/a%2Fb/Signature/" followed by the signature. The signature is hex digits
    // and needs no encoding.
    QByteArray path = '/' + QUrl::toPercentEncoding(operation);
    for (qsizetype i = 0; i < keys.size(); ++i)
        path +=
            '/' + QUrl::toPercentEncoding(keys.at(i)) + '/' + QUrl::toPercentEncoding(textForm(values.at(i)));
    path += "/Signature/" + RedireManager::signatureForParametersArray(values).toUtf8();
    return path;
}

// The text between the first start tag and the first end tag after it.
std::optional<QString> textBetween(const QString& text, const QString& startTag, const QString& endTag,
                                   qsizetype* after = nullptr) {
    // This is plain text search, not XML parsing: a tag with attributes, whitespace or a prefix is
    // missed, and the first occurrence wins. When given, after receives the index just past the
    // end tag.
    const qsizetype start = text.indexOf(startTag);
    if (start < 0)
        return std::nullopt;
    const qsizetype contentStart = start + startTag.size();
    const qsizetype end = text.indexOf(endTag, contentStart);
    if (end < 0)
        return std::nullopt;
    if (after)
        *after = end + endTag.size();
    return text.mid(contentStart, end - contentStart);
}

} // namespace

QString RedireManager::signatureForParametersArray(const QVariantList& values) {
    QString joined;
    for (const QVariant& value : values)
        joined += textForm(value);
    joined += Configuration::current().signingSecret;
    // Example: values "abc" and 5 are joined to "abc5", then the secret is appended before
    // hashing. Only the first 10 of the 32 hex digits are kept.
    return md5(joined).left(10);
}

std::optional<UrlRequest> RedireManager::buildRequestForWebservice(const QString& operation,
                                                                   const QStringList& keys,
                                                                   const QVariantList& values) {
    // Each check logs its own failure, so the caller only gets nothing back.
    if (!listsMatch("buildRequestForWebservice", keys, values) || !valuesAreXmlText(keys, values))
        return std::nullopt;
    const Configuration& configuration = Configuration::current();
    UrlRequest request;
    request.method = "POST";
    request.url = configuration.soapEndpoint;
    request.body = soapBody(operation, keys, values).toUtf8();
    request.timeoutSeconds = kTimeoutSeconds;
    request.headerFields = {
        {"Host", hostField(configuration.soapEndpoint)},
        {"SOAPAction", ('"' + configuration.serviceNamespace + operation + '"').toUtf8()},
        {"Content-type", "text/xml; charset=utf-8"},
    };
    return request;
}

std::optional<UrlRequest> RedireManager::buildRequestForRating(const QString& operation,
                                                               const QStringList& keys,
                                                               const QVariantList& values) {
    if (!listsMatch("buildRequestForRating", keys, values))
        return std::nullopt;
    const QUrl base = Configuration::current().ratingBaseUrl;
    UrlRequest request;
    request.timeoutSeconds = kTimeoutSeconds;
    // Only RateProduct is a POST with a JSON body. Every other rating operation is a GET with its
    // values in the path and a format query.
    if (operation == kRateProduct) {
        request.method = "POST";
        request.url =
            QUrl::fromEncoded(base.toEncoded() + '/' + QUrl::toPercentEncoding(operation), QUrl::StrictMode);
        request.body = rateProductBody(keys, values);
        request.headerFields = {{"Host", hostField(base)}, {"Content-type", "application/json"}};
    } else {
        // Only path values need the dot check; the JSON body can carry any text.
        if (!valuesArePathSegments(keys, values))
            return std::nullopt;
        request.method = "GET";
        request.url = QUrl::fromEncoded(
            base.toEncoded() + ratingPath(operation, keys, values) + "?format=json", QUrl::StrictMode);
    }
    return request;
}

QString RedireManager::extractResultFrom(const QString& response, const QString& operation) {
    // Example: operation "GetNews" returns the text between "<GetNewsResult>" and
    // "</GetNewsResult>", still escaped as it was received.
    return textBetween(response, QStringLiteral("<%1Result>").arg(operation),
                       QStringLiteral("</%1Result>").arg(operation))
        .value_or(QString());
}

std::optional<Error> RedireManager::extractFaultFrom(const QString& response) {
    qsizetype afterCode = 0;
    const std::optional<QString> code =
        textBetween(response, QStringLiteral("<faultcode>"), QStringLiteral("</faultcode>"), &afterCode);
    if (!code)
        return std::nullopt;
    // The fault string is searched only after the fault code's end tag, so a fault string placed
    // before the code is not found. Both must be present to yield an Error.
    const std::optional<QString> description = textBetween(
        response.mid(afterCode), QStringLiteral("<faultstring>"), QStringLiteral("</faultstring>"));
    if (!description)
        return std::nullopt;
    return Error{*code, kSoapFaultCode, *description};
}

std::optional<QList<QVariantMap>> RedireManager::parseXMLFrom(const QString& response,
                                                              const QString& elementName) {
    // The answer is parsed from the text's UTF-8 bytes; a parse failure gives nothing rather than
    // an empty list.
    const std::optional<XmlDocument> document = XmlDocument::parse(response.toUtf8());
    if (!document)
        return std::nullopt;
    return document->attributesOfElementsNamed(elementName);
}

QString RedireManager::md5(const QString& text) {
    if (text.isEmpty())
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString RedireManager::fileNameFromUrlString(const QString& urlString) {
    // Equal addresses always give the same 32-digit name, so a cached picture is found again under
    // its URL. An empty address gives a null name.
    return md5(urlString);
}
