// Times the spell check of a 200 KB entry with the system's en_US
// dictionary: the walk over the words of its text, a correction pass over
// every misspelt word, and the underlines drawn while the window keeps
// running (the longest stretch the event loop was held up). Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bench/spelling/bench_spelling
#include "editing/html_editor.h"
#include "editing/spell_pass.h"
#include "editing/spell_underline.h"
#include "editing/spell_words.h"
#include "editing/spelling.h"
#include "platform/spell_engine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>
#include <algorithm>

namespace {

// About 200 KB of paragraphs with formatting, links, non-ASCII text and two
// misspelt words in each.
QString entryOfSize(qsizetype bytes)
{
    QString body;
    for (int i = 0; body.size() < bytes; ++i) {
        body +=
            QStringLiteral("<p>Paragraph %1 of the entry, with <b>bold</b> words, an <i>italic</i> "
                           "phrase, a <a href=\"http://example.com/%1\">link</a> and a "
                           "recieve or two – naïve café text; the wether was fine.</p>\n")
                .arg(i);
    }
    return QStringLiteral("<html><head><title>Bench</title></head><body>") + body +
           QStringLiteral("</body></html>");
}

double msSince(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QString html = entryOfSize(200 * 1024);
    out << QStringLiteral("%1 KB entry\n").arg(html.toUtf8().size() / 1024);

    SpellEngine engine({QStringLiteral("/usr/share/hunspell")}, QStringLiteral("en_US"), QString());
    if (!engine.isLoaded())
        qFatal("the system's en_US dictionary is missing");

    QElapsedTimer timer;
    timer.start();
    const DocumentWords words = documentWords(html);
    out << QStringLiteral("  word walk: %1 ms, %2 words\n")
               .arg(msSince(timer), 0, 'f', 1)
               .arg(words.words.size());

    timer.start();
    SpellPass pass(html, engine);
    const double firstWord = msSince(timer);
    int offered = 0;
    while (!pass.atEnd()) {
        pass.ignore();
        ++offered;
    }
    out << QStringLiteral("  correction pass: first word after %1 ms, all %2 misspelt words "
                          "after %3 ms\n")
               .arg(firstWord, 0, 'f', 1)
               .arg(offered)
               .arg(msSince(timer), 0, 'f', 1);

    HtmlEditor editor;
    editor.resize(800, 600);
    editor.show();
    editor.setDocumentHtml(html);
    QMenu menu;
    Spelling spelling(editor, menu);
    // A tick every 5 ms: the widest gap between two is the longest time the
    // window could not react while the underlines were worked out.
    QElapsedTimer sinceTick;
    double widestGap = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        widestGap = std::max(widestGap, msSince(sinceTick));
        sinceTick.start();
    });
    QEventLoop checking;
    QObject::connect(spelling.underline(), &SpellUnderline::checked, &checking, &QEventLoop::quit);
    timer.start();
    sinceTick.start();
    ticks.start(5);
    spelling.setLanguage(QStringLiteral("en_US"));
    checking.exec();
    ticks.stop();
    out << QStringLiteral("  underlines: all drawn after %1 ms, window held up at most %2 ms\n")
               .arg(msSince(timer), 0, 'f', 1)
               .arg(widestGap, 0, 'f', 1);
    out.flush();
    return 0;
}
