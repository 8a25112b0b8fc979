#pragma once

#include "platform/core/Error.h"
#include "service/XmlDocument.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// One answer of the service, parsed once: the one document serves the check for a service error, the
// operation's result and the selection of its elements. An answer that is not XML (a rating answer, an
// error page) has no document. The error and the fault are looked for when it is made, so that an answer
// made on another thread is not searched again where it is handled.
class ServiceAnswer {
public:
    explicit ServiceAnswer(const QString& text);
    // The received bytes are parsed as they are, when the caller already holds them as UTF-8 text.
    ServiceAnswer(const QString& text, const QByteArray& utf8);

    const QString& text() const { return m_text; }
    bool isXml() const { return m_document.has_value(); }
    // The answer read as JSON (the rating service answers so), read where the answer was made: a list of
    // thousands of stores takes long to read. Nothing for XML or when the text is not JSON.
    const std::optional<QJsonDocument>& json() const { return m_json; }

    // The last `error` element of the answer (code "Id", description "Message", domain "Source").
    const std::optional<Error>& serviceError() const { return m_serviceError; }
    // The SOAP fault, found as the text of its first faultcode and faultstring, as always.
    const std::optional<Error>& fault() const { return m_fault; }

    // The text as JSON; nothing when it is not well-formed JSON.
    static std::optional<QJsonDocument> readJson(const QByteArray& utf8);

    // Whether the answer carries the operation's result element ("<operation>Result").
    bool hasResult(const QString& operation) const;
    // The result as plain text, with entity and character references decoded; nothing without a result.
    std::optional<QString> resultText(const QString& operation) const;
    // One attribute map per element of that name in no namespace inside the operation's result, in
    // document order; nothing when the answer has no result element or its result is text, not elements.
    std::optional<QList<QVariantMap>> resultElements(const QString& operation, const QString& name) const;

private:
    int resultElement(const QString& operation) const;

    std::optional<Error> findServiceError() const;

    QString m_text;
    std::optional<XmlDocument> m_document;
    std::optional<QJsonDocument> m_json;
    std::optional<Error> m_serviceError;
    std::optional<Error> m_fault;
};
