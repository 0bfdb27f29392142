/*
 * Drives TClientParser::Decode over recorded server answers and over small method responses built
 * in place, then checks what the TResult, TStruct and TArray accessors return. The helpers in the
 * anonymous namespace wrap a value as the param of an ordinary answer, as a struct, or as a fault.
 * failureOf turns a thrown GeneralError into its message, so a failure can be compared like any
 * other value. Data-driven slots pair a _data table with a slot that fetches its columns. Several
 * tests decode a second answer on the same parser to show that a failed or unbalanced answer
 * leaves no state behind.
 */
#include "hostile_answers.h"

#include "platform/general_error.h"
#include "protocol/tarray.h"
#include "protocol/tclientparser.h"
#include "protocol/tstruct.h"

#include <QFile>
#include <QtTest>

namespace {

// Reads a recorded answer from the fixtures directory under the source tree. A missing or
// unreadable file ends the whole run through qFatal instead of failing a single test.
QByteArray fixture(const QString& name)
{
    QFile file(QUILLORA_SOURCE_DIR "/tests/fixtures/wordpress/" + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// Wraps one raw value, which must already carry its own <value> tags, as the only param of a
// method response. An empty argument gives a param with nothing in it, which
// everyAnswerStandsAlone relies on.
QByteArray answer(const QByteArray& value)
{
    return "<?xml version=\"1.0\"?>\n<methodResponse><params><param>" + value +
           "</param></params></methodResponse>";
}

// The value text goes inside <value> unchanged, so bare text without a type element makes an
// untyped value.
QByteArray member(const QByteArray& name, const QByteArray& value)
{
    return "<member><name>" + name + "</name><value>" + value + "</value></member>";
}

// Puts the members in a struct that is the single param of an ordinary answer, not a fault.
QByteArray structAnswer(const QByteArray& members)
{
    return answer("<value><struct>" + members + "</struct></value>");
}

// Builds the same struct inside <fault>, the shape used for a refused call.
QByteArray faultAnswer(const QByteArray& members)
{
    return "<?xml version=\"1.0\"?><methodResponse><fault><value><struct>" + members +
           "</struct></value></fault></methodResponse>";
}

// Returns the message of the GeneralError that the step throws, or the text no failure when the
// step returns normally. Any other exception type passes through to the test framework.
QString failureOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const GeneralError& error) {
        return error.message();
    }
    return "no failure";
}

} // namespace

// Registers Nesting with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Nesting)

class TestAnswerDecoder : public QObject {
    Q_OBJECT
private slots:
    // The answer is an array holding one blog struct. IsString throws on a missing key (see
    // accessorMessages), so the negated check shows that isAdmin is present but is not a string.
    void serverBlogList()
    {
        TClientParser parser;
        const TResult& result = parser.Decode(fixture("getUsersBlogs.xml"));
        QVERIFY(result.IsArray());
        QCOMPARE(result.GetArray().Count(), 1);
        const TStruct& blog = result.GetArray().GetStruct(0);
        QCOMPARE(blog.GetString("blogid"), QString("1"));
        QCOMPARE(blog.GetString("url"), QString("http://127.0.0.1:8090/"));
        QCOMPARE(blog.GetString("blogName"), QString("Acceptance Blog"));
        QVERIFY(!blog.IsString("isAdmin"));
    }

    // Non-ASCII text must survive decoding. Entity references inside members are resolved one
    // level only, which is why the third post still contains &amp;.
    void serverRecentPostsKeepUtf8AndDecodeMembersOnce()
    {
        TClientParser parser;
        const TResult& result = parser.Decode(fixture("getRecentPosts-3.xml"));
        QCOMPARE(result.GetArray().Count(), 3);
        const TStruct& newest = result.GetArray().GetStruct(0);
        QCOMPARE(newest.GetString("content"),
                 QString::fromUtf8(
                     "<title>Café ünïcode</title><category>1</category>Café ünïcode body"));
        QCOMPARE(newest.GetDate("dateCreated"), QDateTime(QDate(2026, 12, 15), QTime(10, 58, 0)));
        QCOMPARE(result.GetArray().GetStruct(2).GetString("content"),
                 QString("<title>First post</title><category>1</category><p>One &amp; only.</p>"));
    }

    // Scalar answers come back as a bare integer and a bare boolean. A fault does not throw: it
    // becomes a TResult that reports IsError and carries the code and text of the fault struct.
    void serverScalarAnswers()
    {
        TClientParser parser;
        QCOMPARE(parser.Decode(fixture("newPost.xml")).GetInteger(), 4);
        QCOMPARE(parser.Decode(fixture("editPost.xml")).GetBoolean(), true);
        const TResult& fault = parser.Decode(fixture("fault-wrong-password.xml"));
        QVERIFY(fault.IsError());
        QCOMPARE(fault.ErrorCode(), 403);
        QCOMPARE(fault.GetErrorString(), QString("Incorrect username or password."));
        QCOMPARE(parser.Decode(fixture("fault-getTemplate.xml")).ErrorCode(), -32601);
    }

    // Each row gives the raw content of member k and the text that GetString must return for it.
    void stringMembers_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("value without type") << QByteArray("abc") << "abc";
        QTest::newRow("tags in any case") << QByteArray("<STRING>abc</STRING>") << "abc";
        QTest::newRow("blanks kept") << QByteArray("<string>  a b  </string>") << "  a b  ";
        // [NULL] as the whole text reads as empty, while the same marker after other text is kept
        // as written.
        QTest::newRow("null marker") << QByteArray("<string>[NULL]</string>") << "";
        QTest::newRow("null marker inside text")
            << QByteArray("<string>x[NULL]</string>") << "x[NULL]";
        // &amp;lt; becomes &lt; and goes no further, while the numeric reference becomes its
        // character.
        QTest::newRow("references resolved once")
            << QByteArray("<string>&amp;lt;b&amp;gt; &#233;</string>")
            << QString::fromUtf8("&lt;b&gt; é");
        // CDATA content joins the text around it without being parsed, and a comment disappears
        // without splitting the text.
        QTest::newRow("cdata is text")
            << QByteArray("<string><![CDATA[a<b]]> c</string>") << "a<b c";
        QTest::newRow("comment inside text")
            << QByteArray("<string>ab<!-- x -->cd</string>") << "abcd";
        QTest::newRow("utf-8") << QByteArray("<string>Café 😀</string>")
                               << QString::fromUtf8("Café 😀");
    }

    // Decodes a one-member struct and reads k back through the struct accessor.
    void stringMembers()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        TClientParser parser;
        const TResult& result = parser.Decode(structAnswer(member("k", value)));
        QCOMPARE(result.Value().toStruct().GetString("k"), text);
    }

    // Each row is a value that leaves no member at all: empty or blank text, an empty struct, or a
    // type element the decoder does not know.
    void membersWithoutValue_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("empty string element") << QByteArray("<string></string>");
        QTest::newRow("empty-element string tag") << QByteArray("<string/>");
        QTest::newRow("only blanks") << QByteArray("<string> \r\n\t</string>");
        QTest::newRow("empty-element struct") << QByteArray("<struct/>");
        QTest::newRow("unknown type") << QByteArray("<nil>x</nil>");
    }

    // The member that follows shows that only k is dropped and decoding continues. Reading k then
    // fails with the key-not-found message instead of returning an empty string.
    void membersWithoutValue()
    {
        QFETCH(QByteArray, value);
        TClientParser parser;
        const TStruct& found =
            parser.Decode(structAnswer(member("k", value) + member("after", "<int>1</int>")))
                .Value()
                .toStruct();
        QVERIFY(!found.HasKey("k"));
        QCOMPARE(failureOf([&] { found.GetString("k"); }),
                 QString("TStruct.GetString(k) - key not found"));
        QCOMPARE(found.GetInteger("after"), 1);
    }

    // Covers both integer tags in either letter case, the lowest 32-bit value, base64 returned
    // exactly as written including its trailing newline, and the compact dateTime form without
    // dashes.
    void scalarKinds()
    {
        TClientParser parser;
        QCOMPARE(parser.Decode(answer("<value><i4>7</i4></value>")).GetInteger(), 7);
        QCOMPARE(parser.Decode(answer("<value><INT>7</INT></value>")).GetInteger(), 7);
        QCOMPARE(parser.Decode(answer("<value><int>-2147483648</int></value>")).GetInteger(),
                 INT_MIN);
        QCOMPARE(parser.Decode(answer("<value><double>-1.5</double></value>")).Value().toDouble(),
                 -1.5);
        QCOMPARE(parser.Decode(answer("<value><base64>aGk=\n</base64></value>")).Value().toBase64(),
                 QString("aGk=\n"));
        QCOMPARE(parser
                     .Decode(answer(
                         "<value><dateTime.iso8601>20040115T13:05:09Z</dateTime.iso8601></value>"))
                     .Value()
                     .toDate(),
                 QDateTime(QDate(2004, 1, 15), QTime(13, 5, 9)));
    }

    void booleans_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("value");
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("false") << QByteArray("false") << true;
        QTest::newRow("0 with blanks") << QByteArray(" 0") << true;
    }

    void booleans()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, value);
        TClientParser parser;
        QCOMPARE(
            parser.Decode(answer("<value><boolean>" + text + "</boolean></value>")).GetBoolean(),
            value);
    }

    // Text that cannot be converted makes Decode throw a GeneralError that quotes the text. The
    // out-of-range row is one above the largest 32-bit integer, the double row uses a decimal
    // comma, and the date rows show that eight digits, a T and a full time are required.
    void conversionFailuresLeaveTheDecoder_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("integer") << QByteArray("<int>abc</int>")
                                 << "'abc' is not a valid integer value";
        QTest::newRow("integer out of range")
            << QByteArray("<i4>2147483648</i4>") << "'2147483648' is not a valid integer value";
        QTest::newRow("double") << QByteArray("<double>1,5</double>")
                                << "'1,5' is not a valid floating point value";
        QTest::newRow("dashed date")
            << QByteArray("<dateTime.iso8601>2004-01-15T13:05:09</dateTime.iso8601>")
            << "'2004-01-15T13:05:09' is not a valid date and time";
        QTest::newRow("short date")
            << QByteArray("<dateTime.iso8601>20040115T13:05</dateTime.iso8601>")
            << "'20040115T13:05' is not a valid date and time";
        QTest::newRow("month 13") << QByteArray(
                                         "<dateTime.iso8601>20041315T13:05:09</dateTime.iso8601>")
                                  << "'20041315T13:05:09' is not a valid date and time";
    }

    void conversionFailuresLeaveTheDecoder()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, message);
        TClientParser parser;
        QCOMPARE(failureOf([&] { parser.Decode(structAnswer(member("k", value))); }), message);
        // The decoder is whole again for the next answer.
        QCOMPARE(parser.Decode(answer("<value><int>3</int></value>")).GetInteger(), 3);
    }

    // Member lookup ignores case. When two names differ only in case, the earlier member is the
    // one returned.
    void lookupIgnoresCaseAndFirstMemberWins()
    {
        TClientParser parser;
        const TStruct& found =
            parser
                .Decode(structAnswer(member("blogId", "<string>first</string>") +
                                     member("BLOGID", "<string>second</string>")))
                .Value()
                .toStruct();
        QCOMPARE(found.GetString("blogid"), QString("first"));
    }

    // A string that is the whole answer goes through entity decoding twice, so &amp;lt; ends as <.
    // The same text as a struct member is decoded once and keeps &lt;.
    void wholeStringAnswerIsDecodedTwice()
    {
        TClientParser parser;
        QCOMPARE(
            parser.Decode(answer("<value><string>&amp;lt;b&amp;gt;</string></value>")).GetString(),
            QString("<b>"));
        QCOMPARE(parser.Decode(structAnswer(member("k", "<string>&amp;lt;b&amp;gt;</string>")))
                     .Value()
                     .toStruct()
                     .GetString("k"),
                 QString("&lt;b&gt;"));
    }

    // Fault fields are found by name whether the struct sits in <fault> or in an ordinary param,
    // and the names match in any case. The fault text loses two levels of references, so &amp;amp;
    // ends as a plain ampersand.
    void faults_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        const QByteArray members = member("faultCode", "<int>4</int>") +
                                   member("faultString", "<string>Bad &amp;amp; worse</string>");
        QTest::newRow("inside fault") << faultAnswer(members) << 4 << "Bad & worse";
        QTest::newRow("inside params") << structAnswer(members) << 4 << "Bad & worse";
        QTest::newRow("names in another case")
            << faultAnswer(member("FAULTCODE", "<i4>-1</i4>") + member("faultstring", "x")) << -1
            << "x";
    }

    void faults()
    {
        QFETCH(QByteArray, document);
        QFETCH(int, code);
        QFETCH(QString, text);
        TClientParser parser;
        const TResult& result = parser.Decode(document);
        QVERIFY(result.IsError());
        QCOMPARE(result.ErrorCode(), code);
        QCOMPARE(result.GetErrorString(), text);
    }

    // A fault struct that cannot be read throws instead of producing an error result. A code given
    // as text fails the integer accessor, and a missing faultString fails the key lookup.
    void unusableFaults_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("message");
        QTest::newRow("code is text") << faultAnswer(member("faultCode", "<string>4</string>") +
                                                     member("faultString", "<string>x</string>"))
                                      << "TStruct.GetInteger(faultCode) - Item is not a integer";
        QTest::newRow("no text") << faultAnswer(member("faultCode", "<int>4</int>"))
                                 << "TStruct.GetString(faultString) - key not found";
    }

    void unusableFaults()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, message);
        TClientParser parser;
        QCOMPARE(failureOf([&] { parser.Decode(document); }), message);
    }

    // Members of an inner struct, or of a struct inside an array, belong to their own container. x
    // and y must not leak into the outer struct, and z, which comes after them, must still land
    // there.
    void nestedContainersKeepTheirOwnMemberNames()
    {
        TClientParser parser;
        const QByteArray inner = "<struct>" + member("x", "<int>1</int>") + "</struct>";
        const QByteArray list = "<array><data><value><struct>" + member("y", "<int>2</int>") +
                                "</struct></value><value>plain</value></data></array>";
        const TStruct& outer =
            parser
                .Decode(structAnswer(member("inner", inner) + member("list", list) +
                                     member("z", "<int>3</int>")))
                .Value()
                .toStruct();
        QVERIFY(outer.HasKey("inner"));
        QVERIFY(outer.HasKey("list"));
        QVERIFY(!outer.HasKey("x"));
        QVERIFY(!outer.HasKey("y"));
        QCOMPARE(outer.GetInteger("z"), 3);
    }

    // An empty array still counts as an array. An empty param gives a result that is neither an
    // array nor an error, and its string accessor throws.
    void everyAnswerStandsAlone()
    {
        TClientParser parser;
        QVERIFY(parser.Decode(answer("<value><array><data></data></array></value>")).IsArray());
        const TResult& empty = parser.Decode(answer(""));
        QVERIFY(!empty.IsArray() && !empty.IsError());
        QCOMPARE(failureOf([&] { empty.GetString(); }),
                 QString("TResult.GetString - Item is not a string type"));
        // Unbalanced containers of one answer leave nothing for the next.
        parser.Decode(answer("<value><array><data><value><struct>"));
        QCOMPARE(parser.Decode(answer("<value><boolean>1</boolean></value>")).GetBoolean(), true);
    }

    // A document that is not well-formed becomes an error result with code 601 and the
    // invalid-payload message prefix; Decode does not throw.
    void malformedAnswerIsAnInvalidPayload()
    {
        TClientParser parser;
        const TResult& result =
            parser.Decode("<?xml version=\"1.0\"?><methodResponse><params></methodResponse>");
        QVERIFY(result.IsError());
        QCOMPARE(result.ErrorCode(), 601);
        QVERIFY(
            result.GetErrorString().startsWith("Invalid payload received from xml-rpc server ("));
    }

    // Rows sit exactly at MaxNesting and one level past it, for arrays, structs and both
    // alternating, plus one row at 300000 levels.
    void nestingLimit_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<Nesting>("nesting");
        QTest::newRow("arrays at the limit") << TClientParser::MaxNesting << Nesting::Arrays;
        QTest::newRow("structs at the limit") << TClientParser::MaxNesting << Nesting::Structs;
        QTest::newRow("arrays past the limit") << TClientParser::MaxNesting + 1 << Nesting::Arrays;
        QTest::newRow("structs past the limit")
            << TClientParser::MaxNesting + 1 << Nesting::Structs;
        QTest::newRow("both past the limit")
            << TClientParser::MaxNesting + 1 << Nesting::Alternating;
        QTest::newRow("far past the limit") << 300000 << Nesting::Arrays;
    }

    // Up to MaxNesting the outermost value keeps its kind. One level more gives error 601, whose
    // message states the limit of 256 levels.
    void nestingLimit()
    {
        QFETCH(int, depth);
        QFETCH(Nesting, nesting);
        TClientParser parser;
        const TResult& result = parser.Decode(nestedAnswer(depth, nesting));
        if (depth <= TClientParser::MaxNesting) {
            QVERIFY(!result.IsError());
            QCOMPARE(result.Value().kind(),
                     nesting == Nesting::Structs ? ValueKind::Struct : ValueKind::Array);
        } else {
            QVERIFY(result.IsError());
            QCOMPARE(result.ErrorCode(), 601);
            QCOMPARE(result.GetErrorString(),
                     QString("Invalid payload received from xml-rpc server (values "
                             "nested deeper than 256 levels at line 2)"));
        }
        // The decoder is whole again for the next answer.
        QCOMPARE(parser.Decode(answer("<value><int>5</int></value>")).GetInteger(), 5);
    }

    // Builds a chain of a million arrays, each holding a struct whose items member is the next
    // array. The chain is destroyed three ways: by assignment over it, by leaving scope, and by
    // TResult::Clear. None of them may exhaust the stack.
    void deeplyNestedValuesAreFreed()
    {
        // Far deeper than the call stack could follow one level per call.
        constexpr int depth = 1000000;
        const auto chain = [] {
            XmlRpcValue top(std::make_unique<TArray>());
            TArray* innermost = &top.toArray();
            // innermost always points at the newest array, which is still empty. The raw pointer
            // is taken before the unique_ptr moves into the struct, because list is empty after
            // the move.
            for (int level = 1; level < depth; ++level) {
                auto next = std::make_unique<TStruct>();
                auto list = std::make_unique<TArray>();
                TArray* nextList = list.get();
                next->Add("items", XmlRpcValue(std::move(list)));
                innermost->Append(XmlRpcValue(std::move(next)));
                innermost = nextList;
            }
            return top;
        };
        XmlRpcValue replaced = chain();
        replaced = XmlRpcValue(qint32(1));
        QCOMPARE(replaced.toInteger(), 1);
        {
            XmlRpcValue destroyed = chain();
            QCOMPARE(destroyed.kind(), ValueKind::Array);
        }
        TResult result;
        result.SetValue(chain());
        result.Clear();
        QCOMPARE(result.Value().kind(), ValueKind::None);
    }

    // The declaration names ISO-8859-1, so the single byte after Caf must be read in that
    // encoding, not as UTF-8, to produce é.
    void latin1AnswerIsReadInItsEncoding()
    {
        TClientParser parser;
        const QByteArray document =
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><methodResponse><params>"
            "<param><value><string>Caf\xe9</string></value></param></params></methodResponse>";
        QCOMPARE(parser.Decode(document).GetString(), QString::fromUtf8("Café"));
    }

    // Messages are produced while the table is built, so each row already holds its text and
    // accessorMessages only compares it. The Is* rows show that the type checks throw on a missing
    // key instead of returning false.
    void accessorMessages_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        TClientParser parser;
        const TResult& result = parser.Decode(
            structAnswer(member("s", "<string>t</string>") + member("d", "<double>1.0</double>")));
        const TStruct& found = result.Value().toStruct();
        const auto row = [](const char* name, const QString& message, const char* expected) {
            QTest::newRow(name) << message << QString(expected);
        };
        row("GetString kind", failureOf([&] { found.GetString("d"); }),
            "TStruct.GetString(d) - Item is not a string");
        row("GetInteger kind", failureOf([&] { found.GetInteger("s"); }),
            "TStruct.GetInteger(s) - Item is not a integer");
        row("GetInteger key", failureOf([&] { found.GetInteger("q"); }),
            "TStruct.GetInteger(q) - key not found");
        row("GetDate kind", failureOf([&] { found.GetDate("s"); }),
            "TStruct.GetDate(s) - Item is not a date");
        row("GetDate key", failureOf([&] { found.GetDate("q"); }),
            "TStruct.GetDate(q) - key not found");
        row("IsString key", failureOf([&] { found.IsString("q"); }),
            "TStruct.IsString(q) - key not found");
        row("IsInteger key", failureOf([&] { found.IsInteger("q"); }),
            "TStruct.IsInteger(q) - key not found");
        row("IsDate key", failureOf([&] { found.IsDate("q"); }),
            "TStruct.IsDate(q) - key not found");
        row("GetErrorString", failureOf([&] { result.GetErrorString(); }),
            "TResult.GetErrorString - Item is not a error string");
        row("GetBoolean", failureOf([&] { result.GetBoolean(); }),
            "TResult.GetBoolean - Item is not a boolean type");
        row("GetArray", failureOf([&] { result.GetArray(); }),
            "TResult.GetArray - Item is not a array type");
        const TResult& list =
            parser.Decode(answer("<value><array><data><value>x</value></data></array></value>"));
        row("GetStruct", failureOf([&] { list.GetArray().GetStruct(0); }), "item is not a struct");
    }

    void accessorMessages()
    {
        QFETCH(QString, message);
        QFETCH(QString, expected);
        QCOMPARE(message, expected);
    }
};

QTEST_GUILESS_MAIN(TestAnswerDecoder)
#include "tst_answer_decoder.moc"
