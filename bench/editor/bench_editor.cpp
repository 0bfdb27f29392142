// Times the visual editor: how long until a new editor is ready, and getting
// and setting a document of about 200 KB (and one of 3 MB, past the size the
// page takes directly). Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bench/editor/bench_editor [rounds]
#include "editing/html_editor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

// Appends numbered paragraphs until the body holds at least `bytes` UTF-16 characters, so the
// result slightly overshoots the target. Both `%1` in a paragraph take the same number, which
// gives each link its own address.
QString documentOfSize(qsizetype bytes)
{
    QString body;
    for (int i = 0; body.size() < bytes; ++i) {
        body += QStringLiteral("<p>Paragraph %1 of the entry, with <b>bold</b>, <i>italic</i> "
                               "and a <a href=\"http://example.com/%1\">link</a> – ✓.</p>\n")
                    .arg(i);
    }
    return QStringLiteral("<html><head><title>Bench</title></head><body>") + body +
           QStringLiteral("</body></html>");
}

// Collects one timing per round in milliseconds. `summary` sorts in place and takes the element at
// `size / 2` as the median, so for 10 rounds it reports index 5, the upper of the two middle
// values. Every caller passes at least one round, so `samples` is never empty when it is read.
struct Figures {
    std::vector<double> samples;
    void add(const QElapsedTimer& timer) { samples.push_back(timer.nsecsElapsed() / 1e6); }
    QString summary()
    {
        std::sort(samples.begin(), samples.end());
        return QStringLiteral("median %1 ms, min %2 ms, max %3 ms")
            .arg(samples[samples.size() / 2], 0, 'f', 1)
            .arg(samples.front(), 0, 'f', 1)
            .arg(samples.back(), 0, 'f', 1);
    }
};

// Each round times setting the document, then restarts the same timer and times reading it back,
// so each figure covers only its own call.
void timeDocument(QTextStream& out, HtmlEditor& editor, const QString& html, int rounds)
{
    Figures set;
    Figures get;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        editor.setDocumentHtml(html);
        set.add(timer);
        timer.start();
        const QString back = editor.documentHtml();
        get.add(timer);
        // The round trip must keep at least 90% of the input length in integer arithmetic: a
        // 204800-character input must come back with at least 184320.
        if (back.size() < html.size() * 9 / 10)
            qFatal("document came back short: %lld of %lld", qlonglong(back.size()),
                   qlonglong(html.size()));
    }
    // The size is reported in UTF-8 bytes, which is more than the character count because of the
    // dash and check mark in each paragraph.
    out << QStringLiteral("%1 KB document (UTF-8)\n").arg(html.toUtf8().size() / 1024);
    out << "  set document HTML: " << set.summary() << "\n";
    out << "  get document HTML: " << get.summary() << Qt::endl;
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt reads this attribute only if it is set before the application object is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // A non-numeric argument gives 0 from `toInt` and is raised to 1.
    const int rounds = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 10;
    QTextStream out(stdout);

    Figures ready;
    // Each round builds, shows and destroys its own editor, and the timing includes all of that
    // plus the first call.
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        HtmlEditor editor;
        editor.show();
        editor.isDirty(); // the first operation waits until the editor is ready
        ready.add(timer);
    }
    out << "new editor until ready (first one starts the web engine): " << ready.summary()
        << Qt::endl;

    HtmlEditor editor;
    editor.resize(800, 600);
    editor.show();
    timeDocument(out, editor, documentOfSize(200 * 1024), rounds);
    // The 3 MB document runs at most 3 rounds.
    timeDocument(out, editor, documentOfSize(3 * 1000 * 1000), std::min(rounds, 3));
    return 0;
}
