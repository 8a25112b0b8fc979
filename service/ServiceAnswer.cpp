/*
 * Parses one service answer completely in the constructor. The bytes are tried as XML first, and
 * only when they are not XML are they read as JSON. The service error is then taken from the XML
 * and the fault from the text. Every later result query goes through resultElement, which finds
 * the first "<operation>Result" element and hands its position to the document.
 */
#include "service/ServiceAnswer.h"

#include "service/RedireManager.h"

ServiceAnswer::ServiceAnswer(const QString& text)
    : ServiceAnswer(text, text.toUtf8()) {}

// The members are initialized in the order they are declared. findServiceError reads m_document
// and the fault reads m_text, so both must stay declared before m_serviceError and m_fault.
ServiceAnswer::ServiceAnswer(const QString& text, const QByteArray& utf8)
    : m_text(text)
    , m_document(XmlDocument::parse(utf8))
    , m_json(m_document ? std::nullopt : readJson(utf8))
    , m_serviceError(findServiceError())
    , m_fault(RedireManager::extractFaultFrom(m_text)) {}

// Any parse error gives nothing, so a truncated or HTML body reads the same as an answer that is
// absent.
std::optional<QJsonDocument> ServiceAnswer::readJson(const QByteArray& utf8) {
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return document;
}

std::optional<Error> ServiceAnswer::findServiceError() const {
    if (!m_document)
        return std::nullopt;
    // All `error` elements in no namespace at any depth are collected. When there are two, the
    // second one is the one reported.
    const QList<QVariantMap> errors = m_document->attributesOfElementsNamed(QStringLiteral("error"));
    if (errors.isEmpty())
        return std::nullopt;
    const QVariantMap& last = errors.last();
    // Id is read as text and then converted, so an Id that is missing or not numeric gives code 0.
    return Error{last.value(QStringLiteral("Source")).toString(),
                 last.value(QStringLiteral("Id")).toString().toInt(),
                 last.value(QStringLiteral("Message")).toString()};
}

// Gives -1 both for an answer that is not XML and for a missing result. For operation "GetNews" it
// looks for the first "GetNewsResult" in any namespace.
int ServiceAnswer::resultElement(const QString& operation) const {
    if (!m_document)
        return -1;
    return m_document->firstElementNamed(operation + QStringLiteral("Result"));
}

bool ServiceAnswer::hasResult(const QString& operation) const {
    return resultElement(operation) >= 0;
}

std::optional<QString> ServiceAnswer::resultText(const QString& operation) const {
    const int result = resultElement(operation);
    if (result < 0)
        return std::nullopt;
    return m_document->textOf(result);
}

std::optional<QList<QVariantMap>> ServiceAnswer::resultElements(const QString& operation,
                                                                const QString& name) const {
    const int result = resultElement(operation);
    if (result < 0)
        return std::nullopt;
    // Text without elements ("Service unavailable") is a message, not a payload with nothing in it.
    if (!m_document->hasChildElements(result) && !m_document->textOf(result).trimmed().isEmpty())
        return std::nullopt;
    // Only descendants of the result are searched, and only elements in no namespace; a result
    // with no such elements gives an empty list.
    return m_document->attributesOfElementsNamed(name, result);
}
