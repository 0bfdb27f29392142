/*
 * Decodes an XML-RPC method response in one expat pass. The static callbacks reach the object
 * through the user data pointer, and guarded holds any exception until XML_Parse returns.
 * Character data collects in m_text under value-bearing tags and, at the next tag, becomes a value
 * of the kind of m_lastTag; place files it under m_memberName in the container on top of m_stack
 * or, with an empty stack, as the answer, where a struct with faultCode becomes an error. Structs
 * and arrays are pushed at their start tags and popped at matching end tags.
 */
#include "protocol/tclientparser.h"

#include "protocol/tarray.h"
#include "protocol/tstruct.h"
#include "protocol/xmlrpc_text.h"

#include <cstring>
#include <expat.h>

namespace {

using Tag = TClientParser::Tag;

struct TagName {
    const char* name;
    Tag tag;
};

// Matching ignores case, so "dateTime.iso8601" and "i4" are found.
constexpr TagName knownTags[] = {
    {"VALUE", Tag::Value},
    {"STRING", Tag::String},
    {"NAME", Tag::Name},
    {"INT", Tag::Int},
    {"I4", Tag::I4},
    {"DOUBLE", Tag::Double},
    {"DATETIME.ISO8601", Tag::DateTime},
    {"BASE64", Tag::Base64},
    {"BOOLEAN", Tag::Boolean},
    {"STRUCT", Tag::Struct},
    {"ARRAY", Tag::Array},
};

// Only spaces are trimmed: " int " gives Tag::Int, while methodResponse, params, member, data and
// any unknown name give Tag::Other.
Tag classify(const char* name)
{
    while (*name == ' ')
        ++name;
    size_t length = std::strlen(name);
    while (length > 0 && name[length - 1] == ' ')
        --length;
    for (const TagName& known : knownTags) {
        if (std::strlen(known.name) == length && qstrnicmp(name, known.name, length) == 0)
            return known.tag;
    }
    return Tag::Other;
}

// Text under other tags gives no value, so it is not even collected.
bool collectsText(Tag tag)
{
    // Value counts because text directly inside a value tag is read as a string.
    return tag != Tag::None && tag != Tag::Other && tag != Tag::Struct && tag != Tag::Array;
}

} // namespace

void TClientParser::ParserDeleter::operator()(XML_ParserStruct* parser) const
{
    XML_ParserFree(parser);
}

TClientParser::TClientParser() = default;
TClientParser::~TClientParser() = default;

const TResult& TClientParser::Decode(const QByteArray& answer)
{
    if (!m_parser) {
        m_parser.reset(XML_ParserCreate(nullptr));
        m_result = std::make_unique<TResult>();
    } else {
        // Resetting clears expat's handlers and user data, so they are set again below for every
        // answer.
        XML_ParserReset(m_parser.get(), nullptr);
    }
    XML_SetUserData(m_parser.get(), this);
    XML_SetElementHandler(m_parser.get(), onStartTag, onEndTag);
    XML_SetCharacterDataHandler(m_parser.get(), onText);
    // All state is cleared so nothing from a failed or abandoned earlier answer leaks into this
    // one.
    m_stack.clear();
    m_memberName.clear();
    m_result->Clear();
    m_lastTag = Tag::None;
    m_text.clear();
    m_elementIgnored.clear();
    m_failure = nullptr;
    m_tooDeep = false;

    // Held only while parsing, so startTagIsEmptyElement can read the raw bytes of each start tag.
    m_answer = &answer;
    const XML_Status status =
        XML_Parse(m_parser.get(), answer.constData(), int(answer.size()), XML_TRUE);
    m_answer = nullptr;
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
    // Depth is checked first because stopping the parser also makes XML_Parse report an error,
    // whose text would hide the cause.
    if (m_tooDeep) {
        m_result->SetError(
            601, QString("Invalid payload received from xml-rpc server (values nested deeper "
                         "than %1 levels at line %2)")
                     .arg(MaxNesting)
                     .arg(XML_GetCurrentLineNumber(m_parser.get())));
    } else if (status == XML_STATUS_ERROR) {
        m_result->SetError(
            601, QString("Invalid payload received from xml-rpc server (%1 at line %2)")
                     .arg(QString::fromLatin1(XML_ErrorString(XML_GetErrorCode(m_parser.get()))))
                     .arg(XML_GetCurrentLineNumber(m_parser.get())));
    }
    return *m_result;
}

// A failure inside a handler stops the parser; Decode raises it afterwards,
// so no exception crosses expat's C frames.
template <typename Step> void TClientParser::guarded(Step step)
{
    // Once a step has failed or the stack grew too deep, any events still reported are ignored.
    if (m_failure || m_tooDeep)
        return;
    try {
        step();
    } catch (...) {
        m_failure = std::current_exception();
        XML_StopParser(m_parser.get(), XML_FALSE);
    }
}

void TClientParser::onStartTag(void* self, const char* name, const char**)
{
    auto* parser = static_cast<TClientParser*>(self);
    parser->guarded([parser, name] { parser->startTag(name); });
}

void TClientParser::onEndTag(void* self, const char* name)
{
    auto* parser = static_cast<TClientParser*>(self);
    parser->guarded([parser, name] { parser->endTag(name); });
}

void TClientParser::onText(void* self, const char* text, int length)
{
    auto* parser = static_cast<TClientParser*>(self);
    // In <value><int>5</int>x</value> the "x" is dropped, because takeText set the tag back to
    // None after placing 5.
    if (collectsText(parser->m_lastTag))
        parser->m_text.append(text, length);
}

// While a start tag is reported, expat's current byte range covers that tag, so "<string/>" ends
// in "/>"; an empty element thus yields no value at all, not an empty string.
bool TClientParser::startTagIsEmptyElement() const
{
    const XML_Index index = XML_GetCurrentByteIndex(m_parser.get());
    const int count = XML_GetCurrentByteCount(m_parser.get());
    if (index < 0 || count < 2 || index + count > m_answer->size())
        return false;
    const char* end = m_answer->constData() + index + count;
    return end[-2] == '/' && end[-1] == '>';
}

void TClientParser::startTag(const char* name)
{
    const bool ignored = startTagIsEmptyElement();
    m_elementIgnored.push_back(ignored);
    if (ignored)
        return;
    // Pending text belongs to the previous tag, so it is flushed before m_lastTag changes.
    flushText();
    const Tag tag = classify(name);
    if (tag == Tag::Struct)
        openContainer(XmlRpcValue(std::make_unique<TStruct>()));
    else if (tag == Tag::Array)
        openContainer(XmlRpcValue(std::make_unique<TArray>()));
    m_lastTag = tag;
}

// A sound answer nests a few levels; a hostile one could nest without end.
void TClientParser::openContainer(XmlRpcValue container)
{
    // With MaxNesting 256 the 257th open container stops the parse; the current member name is
    // saved so the container is filed under it when it closes.
    if (m_stack.size() >= size_t(MaxNesting)) {
        m_tooDeep = true;
        XML_StopParser(m_parser.get(), XML_FALSE);
        return;
    }
    m_stack.push_back({std::move(container), m_memberName});
}

void TClientParser::endTag(const char* name)
{
    const bool ignored = m_elementIgnored.back();
    m_elementIgnored.pop_back();
    if (ignored)
        return;
    flushText();
    if (m_stack.empty())
        return;
    const Tag tag = classify(name);
    const ValueKind open = m_stack.back().container.kind();
    // Only an end tag of the open container's kind closes it; </array> while a struct is on top is
    // ignored.
    if ((tag == Tag::Struct && open == ValueKind::Struct) ||
        (tag == Tag::Array && open == ValueKind::Array))
        closeContainer();
}

void TClientParser::flushText()
{
    if (m_text.empty())
        return;
    takeText(QByteArrayView(m_text.data(), qsizetype(m_text.size())));
    m_text.clear();
}

void TClientParser::takeText(QByteArrayView text)
{
    // Text that isBlankText accepts gives no value; text directly under value becomes a string,
    // and a string of exactly "[NULL]" becomes empty.
    if (isBlankText(text))
        return;
    const Tag tag = m_lastTag == Tag::Value ? Tag::String : m_lastTag;
    if (tag == Tag::String && text == QByteArrayView("[NULL]"))
        text = QByteArrayView();
    // A name only sets the member for the next value placed; m_lastTag stays Name.
    if (tag == Tag::Name) {
        m_memberName = QString::fromUtf8(text);
        return;
    }
    place(valueOf(tag, text));
    m_lastTag = Tag::None;
}

XmlRpcValue TClientParser::valueOf(Tag tag, QByteArrayView text) const
{
    switch (tag) {
    case Tag::String:
        return XmlRpcValue(QString::fromUtf8(text));
    case Tag::Int:
    case Tag::I4:
        return XmlRpcValue(textToInteger(text));
    case Tag::Double:
        return XmlRpcValue(textToDouble(text));
    case Tag::DateTime:
        return XmlRpcValue(textToDateTime(text));
    case Tag::Base64:
        return XmlRpcValue(Base64Text{QString::fromUtf8(text)});
    case Tag::Boolean:
        // Only the exact text "0" is false; "1" or "true" give true.
        return XmlRpcValue(text != QByteArrayView("0"));
    default:
        return XmlRpcValue();
    }
}

void TClientParser::place(XmlRpcValue value)
{
    if (m_stack.empty()) {
        takeAnswer(std::move(value));
        return;
    }
    XmlRpcValue& top = m_stack.back().container;
    // Struct members are appended under the current name with no duplicate check; array elements
    // go in document order.
    if (top.kind() == ValueKind::Struct)
        top.toStruct().Add(m_memberName, std::move(value));
    else
        top.toArray().Append(std::move(value));
}

// A struct or array closed inside a struct is filed under its own member
// name, not under the last name read inside it.
void TClientParser::closeContainer()
{
    OpenContainer closed = std::move(m_stack.back());
    m_stack.pop_back();
    // For a member post holding a struct with a member title, the name is post again after
    // </struct>.
    m_memberName = closed.memberName;
    place(std::move(closed.container));
}

void TClientParser::takeAnswer(XmlRpcValue value)
{
    // Only a top-level struct with faultCode is a fault; GetInteger and GetString raise
    // GeneralError when its code or text is missing or of another kind.
    if (value.kind() == ValueKind::Struct && value.toStruct().HasKey("faultCode")) {
        const TStruct& fault = value.toStruct();
        const qint32 code = fault.GetInteger("faultCode");
        m_result->SetError(code, decodeEntities(fault.GetString("faultString")));
        return;
    }
    m_result->SetValue(std::move(value));
}
