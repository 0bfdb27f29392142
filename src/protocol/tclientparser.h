#pragma once

#include "protocol/tresult.h"
#include "protocol/xmlrpc_value.h"

#include <QByteArray>
#include <QString>
#include <exception>
#include <memory>
#include <string>
#include <vector>

struct XML_ParserStruct;

// Decodes method-response documents into a TResult in one pass over the
// start tags, end tags and character data that expat reports. The parser, the
// stack and the result are made at the first answer and reused for later ones.
class TClientParser {
public:
    TClientParser();
    virtual ~TClientParser();
    TClientParser(const TClientParser&) = delete;
    TClientParser& operator=(const TClientParser&) = delete;

    // Decodes one answer. A value that does not convert, or a fault whose code
    // or text is missing or of another kind, fails with a GeneralError.
    // An answer that is not well-formed XML, or whose structs and arrays nest
    // deeper than MaxNesting, gives an error result.
    const TResult& Decode(const QByteArray& answer);

    static constexpr int MaxNesting = 256;

    // Tag names that matter to the decoder, compared trimmed and upper-cased.
    // None is the cleared last start-tag name.
    enum class Tag {
        None,
        Other,
        Value,
        String,
        Name,
        Int,
        I4,
        Double,
        DateTime,
        Base64,
        Boolean,
        Struct,
        Array
    };

private:
    struct OpenContainer {
        XmlRpcValue container;
        // The member the container belongs to when it closes inside a struct.
        QString memberName;
    };
    struct ParserDeleter {
        void operator()(XML_ParserStruct* parser) const;
    };

    static void onStartTag(void* self, const char* name, const char** attributes);
    static void onEndTag(void* self, const char* name);
    static void onText(void* self, const char* text, int length);

    void startTag(const char* name);
    void openContainer(XmlRpcValue container);
    void endTag(const char* name);
    void flushText();
    void takeText(QByteArrayView text);
    XmlRpcValue valueOf(Tag tag, QByteArrayView text) const;
    void place(XmlRpcValue value);
    void closeContainer();
    void takeAnswer(XmlRpcValue value);
    bool startTagIsEmptyElement() const;
    template <typename Step> void guarded(Step step);

    std::vector<OpenContainer> m_stack;
    QString m_memberName;
    std::unique_ptr<TResult> m_result;
    std::unique_ptr<XML_ParserStruct, ParserDeleter> m_parser;
    Tag m_lastTag = Tag::None;

    // Character data collects until the next tag, so text split by references
    // or CDATA sections is one text.
    std::string m_text;
    // One flag per open element: empty-element tags take no part in decoding.
    std::vector<bool> m_elementIgnored;
    const QByteArray* m_answer = nullptr;
    std::exception_ptr m_failure;
    bool m_tooDeep = false;
};
