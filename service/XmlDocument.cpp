#include "service/XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <QHash>

#include <limits>
#include <mutex>

// The elements are collected from libxml2's SAX2 events instead of its tree: building the tree appends each
// attribute by walking the element's attribute list, so one element with tens of thousands of attributes
// held the window for seconds. The events also hand over attribute values and text already decoded.
namespace {

using Element = XmlDocument::Element;

// No document of the service refers to anything outside itself: every external entity or DTD is refused.
xmlParserInputPtr refuseExternalEntity(const char*, const char*, xmlParserCtxtPtr) {
    return nullptr;
}

void initializeLibxml() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(refuseExternalEntity);
    });
}

struct Collector {
    xmlParserCtxtPtr context = nullptr;
    QList<Element> elements;
    QList<int> open; // positions of the elements whose end tag is still to come
    // Names come from the parser's dictionary, one pointer per distinct name: each is converted once.
    QHash<const xmlChar*, QString> names;
    bool declaresType = false;

    const QString& name(const xmlChar* text) {
        auto found = names.find(text);
        if (found == names.end())
            found = names.insert(text, QString::fromUtf8(reinterpret_cast<const char*>(text)));
        return *found;
    }
};

Collector& collectorOf(void* userData) {
    return *static_cast<Collector*>(userData);
}

void startElement(void* userData, const xmlChar* localName, const xmlChar*, const xmlChar* uri, int,
                  const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
    Collector& collector = collectorOf(userData);
    Element element;
    element.localName = collector.name(localName);
    element.inNamespace = uri && *uri;
    // Five pointers per attribute: local name, prefix, namespace, value start, value end.
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar* const* attribute = attributes + 5 * i;
        const auto* valueStart = reinterpret_cast<const char*>(attribute[3]);
        const auto* valueEnd = reinterpret_cast<const char*>(attribute[4]);
        element.attributes.insert(collector.name(attribute[0]),
                                  QString::fromUtf8(valueStart, valueEnd - valueStart));
    }
    collector.open.append(int(collector.elements.size()));
    collector.elements.append(std::move(element));
}

void endElement(void* userData, const xmlChar*, const xmlChar*, const xmlChar*) {
    Collector& collector = collectorOf(userData);
    if (collector.open.isEmpty())
        return;
    collector.elements[collector.open.takeLast()].end = int(collector.elements.size());
}

void characters(void* userData, const xmlChar* text, int length) {
    Collector& collector = collectorOf(userData);
    if (!collector.open.isEmpty())
        collector.elements[collector.open.last()].text +=
            QString::fromUtf8(reinterpret_cast<const char*>(text), length);
}

void refuseDocumentType(void* userData, const xmlChar*, const xmlChar*, const xmlChar*) {
    Collector& collector = collectorOf(userData);
    collector.declaresType = true;
    xmlStopParser(collector.context);
}

void ignoreError(void*, xmlErrorPtr) {}

// libxml2 compares each attribute of an element with every attribute before it, so an element with tens
// of thousands of attributes holds the window for seconds before a single event arrives. No element of
// the service carries more than a few dozen: a document with a start tag of more attributes than this is
// refused after one cheap pass over its bytes.
constexpr int kMostAttributes = 1000;

// The position just past the first occurrence of the terminator at or after from; the end when none.
qsizetype skipPast(QByteArrayView text, qsizetype from, QByteArrayView terminator) {
    const qsizetype found = text.indexOf(terminator, from);
    return found < 0 ? text.size() : found + terminator.size();
}

bool hasCrowdedStartTag(QByteArrayView text) {
    qsizetype at = 0;
    while ((at = text.indexOf('<', at)) >= 0) {
        ++at;
        const QByteArrayView rest = text.sliced(at);
        if (rest.startsWith("!--")) {
            at = skipPast(text, at, "-->");
        } else if (rest.startsWith("![CDATA[")) {
            at = skipPast(text, at, "]]>");
        } else if (rest.startsWith("?")) {
            at = skipPast(text, at, "?>");
        } else if (rest.startsWith("!") || rest.startsWith("/")) {
            at = skipPast(text, at, ">");
        } else {
            int attributes = 0;
            char quote = 0;
            for (; at < text.size(); ++at) {
                const char c = text[at];
                if (quote) {
                    quote = c == quote ? 0 : quote;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    if (++attributes > kMostAttributes)
                        return true;
                } else if (c == '>') {
                    break;
                }
            }
        }
    }
    return false;
}

xmlSAXHandler eventHandler() {
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = startElement;
    handler.endElementNs = endElement;
    handler.characters = characters;
    handler.cdataBlock = characters;
    handler.internalSubset = refuseDocumentType;
    handler.serror = ignoreError;
    return handler;
}

} // namespace

XmlDocument::XmlDocument(std::shared_ptr<const QList<Element>> elements)
    : m_elements(std::move(elements)) {}

std::optional<XmlDocument> XmlDocument::parse(const QByteArray& utf8Text) {
    if (utf8Text.isEmpty() || utf8Text.size() > std::numeric_limits<int>::max())
        return std::nullopt; // nothing, or beyond what libxml2 reads from memory
    if (hasCrowdedStartTag(utf8Text))
        return std::nullopt;
    initializeLibxml();
    xmlParserCtxtPtr context = xmlCreateMemoryParserCtxt(utf8Text.constData(), int(utf8Text.size()));
    if (!context)
        return std::nullopt;
    xmlSAXHandler handler = eventHandler();
    Collector collector;
    collector.context = context;
    xmlSAXHandlerPtr ownHandler = std::exchange(context->sax, &handler);
    context->userData = &collector;
    // Without a document type there is nothing to expand but the five predefined entities and character
    // references, which are decoded; XML_PARSE_HUGE stays off, so libxml2's size limits stay in force.
    xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOENT);
    xmlParseDocument(context);
    const bool wellFormed = context->wellFormed && !collector.declaresType;
    context->sax = ownHandler;
    xmlFreeParserCtxt(context);
    if (!wellFormed || collector.elements.isEmpty())
        return std::nullopt;
    return XmlDocument(std::make_shared<const QList<Element>>(std::move(collector.elements)));
}

QList<QVariantMap> XmlDocument::attributesOfElementsNamed(const QString& name, int first, int end) const {
    QList<QVariantMap> records;
    for (int i = first; i < end; ++i) {
        const Element& element = m_elements->at(i);
        if (!element.inNamespace && element.localName == name)
            records.append(element.attributes);
    }
    return records;
}

QList<QVariantMap> XmlDocument::attributesOfElementsNamed(const QString& name) const {
    return attributesOfElementsNamed(name, 0, int(m_elements->size()));
}

QList<QVariantMap> XmlDocument::attributesOfElementsNamed(const QString& name, int ancestor) const {
    if (ancestor < 0 || ancestor >= m_elements->size())
        return {};
    return attributesOfElementsNamed(name, ancestor + 1, m_elements->at(ancestor).end);
}

int XmlDocument::firstElementNamed(const QString& localName) const {
    for (int i = 0; i < m_elements->size(); ++i) {
        if (m_elements->at(i).localName == localName)
            return i;
    }
    return -1;
}

QString XmlDocument::textOf(int element) const {
    if (element < 0 || element >= m_elements->size())
        return {};
    return m_elements->at(element).text;
}

bool XmlDocument::hasChildElements(int element) const {
    if (element < 0 || element >= m_elements->size())
        return false;
    return m_elements->at(element).end > element + 1;
}
