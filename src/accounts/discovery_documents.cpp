/*
 * Scans fetched documents for the links that lead to a blog's endpoint. libxml2's HTML parser
 * builds a tree of the home page, which is searched in document order for an EditURI link.
 * QXmlStreamReader reads the RSD document token by token for the Blogger api entry.
 */
#include "accounts/discovery_documents.h"

#include <QXmlStreamReader>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <memory>

namespace {
// Lets unique_ptr free the libxml document on every return path.
struct DocumentDeleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

QString attribute(xmlNode* element, const char* name)
{
    // xmlGetProp returns a new copy that the caller must free, or null when the attribute is
    // absent; null becomes an empty QString.
    xmlChar* value = xmlGetProp(element, reinterpret_cast<const xmlChar*>(name));
    const QString text =
        value ? QString::fromUtf8(reinterpret_cast<const char*>(value)) : QString();
    xmlFree(value);
    return text;
}

bool isEditUriLink(xmlNode* element)
{
    if (xmlStrcasecmp(element->name, reinterpret_cast<const xmlChar*>("link")) != 0)
        return false;
    // rel holds a list of words separated by blanks, so "alternate EditURI" also matches.
    const QStringList rel = attribute(element, "rel").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString type = attribute(element, "type").trimmed();
    return rel.contains(QLatin1String("EditURI"), Qt::CaseInsensitive) &&
           (type.isEmpty() ||
            type.compare(QLatin1String("application/rsd+xml"), Qt::CaseInsensitive) == 0);
}

std::optional<QString> firstEditUriLink(xmlNode* node)
{
    // Each element is checked before its children, and its children before its later siblings, so
    // the first match in document order wins.
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        if (isEditUriLink(node) && !attribute(node, "href").trimmed().isEmpty())
            return attribute(node, "href").trimmed();
        if (std::optional<QString> inside = firstEditUriLink(node->children))
            return inside;
    }
    return std::nullopt;
}
} // namespace

std::optional<QString> editUriLink(const QByteArray& page)
{
    // Without a charset in the page, UTF-8 is the likeliest reading.
    const std::unique_ptr<xmlDoc, DocumentDeleter> document(htmlReadMemory(
        page.constData(), int(page.size()), nullptr, nullptr,
        HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
    if (!document)
        return std::nullopt;
    return firstEditUriLink(xmlDocGetRootElement(document.get()));
}

std::optional<QString> bloggerApiLink(const QByteArray& rsd)
{
    QXmlStreamReader xml(rsd);
    // atEnd also turns true on a parse error, so a document that is not XML ends the loop with no
    // result.
    while (!xml.atEnd()) {
        // The element name must be exactly "api", while the name attribute matches "Blogger" in
        // any letter case.
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"api")
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString link = attributes.value(QLatin1String("apiLink")).toString().trimmed();
        if (attributes.value(QLatin1String("name")).compare(u"Blogger", Qt::CaseInsensitive) == 0 &&
            !link.isEmpty())
            return link;
    }
    return std::nullopt;
}
