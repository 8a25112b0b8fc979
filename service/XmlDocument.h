#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// A parsed XML answer of the service: its elements in document order, each with its attributes and the
// character data directly inside it, read in one pass. Nothing outside the document is read: a document
// type declaration is refused (a SOAP message may not carry one), so no entity can be declared, expanded
// or fetched, and an element with more than a thousand attributes is refused, so that the time taken grows
// linearly with the size of the text. Copies share the parsed elements; safe to use from several threads.
class XmlDocument {
public:
    // Nothing when the text is not a well-formed XML document.
    static std::optional<XmlDocument> parse(const QByteArray& utf8Text);

    // One attribute map (name to value text) per element of that local name in no namespace, at any
    // depth, in document order.
    QList<QVariantMap> attributesOfElementsNamed(const QString& name) const;

    // The first element of that local name in any namespace, in document order; -1 when there is none.
    int firstElementNamed(const QString& localName) const;
    // As attributesOfElementsNamed(), among the descendants of one element only.
    QList<QVariantMap> attributesOfElementsNamed(const QString& name, int ancestor) const;
    // The character data directly inside the element, with entity and character references decoded.
    QString textOf(int element) const;
    bool hasChildElements(int element) const;

    struct Element {
        QString localName;
        bool inNamespace = false;
        int end = 0; // one past the position of its last descendant
        QVariantMap attributes;
        QString text;
    };

private:
    explicit XmlDocument(std::shared_ptr<const QList<Element>> elements);
    QList<QVariantMap> attributesOfElementsNamed(const QString& name, int first, int end) const;

    std::shared_ptr<const QList<Element>> m_elements;
};
