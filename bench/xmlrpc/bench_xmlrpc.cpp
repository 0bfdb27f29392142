// Decoding a recent-posts answer into the value tree, against a raw expat
// pass over the same bytes that reports the same parts and does nothing with
// them (the floor no decoder on expat can beat).
//
//     build/bench/xmlrpc/bench_xmlrpc [rounds]

#include "protocol/tarray.h"
#include "protocol/tclientparser.h"
#include "protocol/tstruct.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <expat.h>
#include <vector>

namespace {

// About 4 KB of escaped HTML per post, with references and non-ASCII text.
QByteArray postContent(int index, int paragraphs)
{
    // The post's HTML is entity-escaped as XML-RPC carries it, so `&amp;amp;` reaches the decoded
    // string as `&amp;`. The `\x` sequences are multi-byte UTF-8 characters.
    QByteArray content = "&lt;title&gt;Post number " + QByteArray::number(index) +
                         "&lt;/title&gt;&lt;category&gt;1&lt;/category&gt;";
    for (int p = 0; p < paragraphs; ++p)
        content +=
            "&lt;p&gt;Caf\xc3\xa9 notes, part " + QByteArray::number(p) +
            ": the quick brown fox &amp;amp; the lazy dog jump over "
            "&lt;a href=&quot;http://example.org/page?x=1&amp;amp;y=2&quot;&gt;a link&lt;/a&gt; "
            "and keep on writing \xe2\x80\x94 long lines of text that fill a blog "
            "post.&lt;/p&gt;\n";
    return content;
}

// Builds one `methodResponse` whose array holds `posts` structs of four members each. `postid` is
// `i + 1`, so the last struct's `postid` is the post count, which `measure` reads back.
QByteArray recentPostsAnswer(int posts, int paragraphs)
{
    QByteArray answer = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<methodResponse>\n  <params>\n"
                        "    <param>\n      <value>\n      <array><data>\n";
    for (int i = 0; i < posts; ++i) {
        answer += "  <value><struct>\n"
                  "  <member><name>userid</name><value><string>1</string></value></member>\n"
                  "  <member><name>dateCreated</name><value><dateTime.iso8601>20261215T10:58:00"
                  "</dateTime.iso8601></value></member>\n"
                  "  <member><name>content</name><value><string>" +
                  postContent(i, paragraphs) +
                  "</string></value></member>\n"
                  "  <member><name>postid</name><value><string>" +
                  QByteArray::number(i + 1) +
                  "</string></value></member>\n"
                  "</struct></value>\n";
    }
    return answer +
           "</data></array>\n      </value>\n    </param>\n  </params>\n</methodResponse>\n";
}

// Empty handlers keep expat reporting every element and every run of text while doing no work with
// them.
void noStart(void*, const char*, const char**) {}
void noEnd(void*, const char*) {}
void noText(void*, const char*, int) {}

void rawExpatPass(const QByteArray& answer)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(parser, noStart, noEnd);
    XML_SetCharacterDataHandler(parser, noText);
    // The whole buffer goes to expat in one call marked final. A parse error is only printed, and
    // the timing still counts.
    if (XML_Parse(parser, answer.constData(), int(answer.size()), XML_TRUE) != XML_STATUS_OK)
        std::fprintf(stderr, "raw pass failed: %s\n", XML_ErrorString(XML_GetErrorCode(parser)));
    XML_ParserFree(parser);
}

// Takes its argument by value, so sorting leaves the caller's vector untouched. For an even count
// it returns the upper of the two middle values.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Combines the seconds and nanoseconds of this thread's CPU clock into milliseconds.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// CPU time of this thread, so that other work on the machine does not count.
template <typename Pass> double elapsedMs(Pass pass)
{
    const double start = threadCpuMs();
    pass();
    return threadCpuMs() - start;
}

void measure(int posts, int paragraphs, int rounds)
{
    const QByteArray answer = recentPostsAnswer(posts, paragraphs);
    // One parser serves every round. This first decode checks the post count before any timing.
    TClientParser parser;
    if (parser.Decode(answer).GetArray().Count() != posts)
        std::fprintf(stderr, "decoded the wrong number of posts\n");
    // Rounds alternate between the two passes so that both see the same machine load.
    std::vector<double> floorTimes;
    std::vector<double> decodeTimes;
    // The loop runs `rounds + 1` times: the default of 15 gives 16 passes of each kind and keeps
    // 15 samples.
    for (int round = 0; round <= rounds; ++round) {
        const double floorMs = elapsedMs([&] { rawExpatPass(answer); });
        const double decodeMs = elapsedMs([&] {
            const TResult& result = parser.Decode(answer);
            // Reading the last post's `postid` makes each timed pass reach the end of the decoded
            // tree.
            if (result.GetArray().GetStruct(posts - 1).GetString("postid").isEmpty())
                std::fprintf(stderr, "lost the last post\n");
        });
        if (round > 0) { // the first round only warms up
            floorTimes.push_back(floorMs);
            decodeTimes.push_back(decodeMs);
        }
    }
    const double floor = median(floorTimes);
    const double decode = median(decodeTimes);
    // The size is shown in units of 1024 × 1024 bytes. The ratio tells how many times the raw pass
    // the value tree costs.
    std::printf("%5d posts %7.2f MB  raw expat %8.2f ms  value tree %8.2f ms  ratio %.2fx\n", posts,
                double(answer.size()) / (1024 * 1024), floor, decode, decode / floor);
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    std::printf("median thread CPU time of %d rounds\n", rounds);
    // Runs a 200-post answer and a 2000-post answer with slightly shorter posts.
    measure(200, 19, rounds);
    measure(2000, 16, rounds);
    return 0;
}
