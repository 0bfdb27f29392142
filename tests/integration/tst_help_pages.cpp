/*
 * Checks the help pages as installed. installHelpPages gives the folder, and every .html file
 * below it is read along with its name relative to that folder. Attribute values are pulled out
 * with a regular expression. The tests check that the entry pages exist and that every local link
 * leads to a file, and to a matching id when it has a fragment. They also check that every picture
 * is local and present, that every page can be reached from the full manual, and that no page
 * holds scripts.
 */
#include "integration/help_pages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {
struct Page {
    QString name; // relative to the manual's folder
    QString text;
};

QList<Page> installedPages()
{
    const QString folder = installHelpPages();
    QList<Page> pages;
    QDirIterator files(folder, {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            pages.append({file.fileName().mid(folder.size()), QString::fromUtf8(file.readAll())});
    }
    return pages;
}

// Every value of the attribute in the page, in order.
QStringList attributeValues(const QString& text, const QString& attribute)
{
    QStringList values;
    // The leading whitespace keeps data-src from matching src. Only double-quoted values are
    // found.
    const QRegularExpression pattern("\\s" + attribute + "\\s*=\\s*\"([^\"]*)\"",
                                     QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
        values << match.captured(1);
    return values;
}

bool isWebAddress(const QString& target)
{
    // A scheme starting with http also covers https; relative paths have an empty scheme.
    return QUrl(target).scheme().startsWith("http") || target.startsWith("mailto:");
}
} // namespace

// The manual as it is shipped: its links lead somewhere, its pictures exist,
// and it works offline without scripts.
class TestHelpPages : public QObject {
    Q_OBJECT
    QString m_folder;
    QList<Page> m_pages;

private slots:
    void initTestCase()
    {
        m_folder = installHelpPages();
        m_pages = installedPages();
        QVERIFY(m_pages.size() > 10);
    }

    void theEntryPagesExist()
    {
        QVERIFY(QFile::exists(m_folder + helpFileName(HelpFile::StartPage)));
        QVERIFY(QFile::exists(m_folder + helpFileName(HelpFile::FullManual)));
    }

    void everyInternalLinkLeadsToAPageAndPlace()
    {
        QStringList dead;
        for (const Page& page : m_pages) {
            const QString base = QFileInfo(m_folder + page.name).path() + '/';
            for (const QString& target : attributeValues(page.text, "href")) {
                if (isWebAddress(target))
                    continue;
                // Example: "page.html#intro" gives file "page.html" and anchor "intro"; "#intro"
                // gives an empty file, meaning the same page.
                const QString file = target.section('#', 0, 0);
                const QString anchor = target.section('#', 1);
                const QString path = file.isEmpty() ? m_folder + page.name : base + file;
                if (!QFile::exists(path)) {
                    dead << page.name + " -> " + target;
                    continue;
                }
                QFile linked(path);
                // The anchor must appear literally as id="name" in the target's bytes; if the
                // target cannot be opened, nothing is reported.
                if (!anchor.isEmpty() && linked.open(QIODevice::ReadOnly) &&
                    !linked.readAll().contains(QString("id=\"%1\"").arg(anchor).toUtf8()))
                    dead << page.name + " -> " + target + " (no such place)";
            }
        }
        QVERIFY2(dead.isEmpty(), qPrintable(dead.join('\n')));
    }

    void everyPictureIsThere()
    {
        QStringList missing;
        for (const Page& page : m_pages) {
            const QString base = QFileInfo(m_folder + page.name).path() + '/';
            for (const QString& source : attributeValues(page.text, "src")) {
                // Web addresses are allowed for links but not for pictures, since the manual must
                // work offline.
                if (isWebAddress(source))
                    missing << page.name + " -> " + source + " (needs the network)";
                else if (!QFile::exists(base + source))
                    missing << page.name + " -> " + source;
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
    }

    void everyPageCanBeReachedFromTheContents()
    {
        // A breadth-first walk from the full manual; reached doubles as the visited set, so each
        // file is queued once.
        QSet<QString> reached{helpFileName(HelpFile::FullManual)};
        QList<QString> toVisit{helpFileName(HelpFile::FullManual)};
        while (!toVisit.isEmpty()) {
            const QString name = toVisit.takeFirst();
            for (const Page& page : m_pages) {
                if (page.name != name)
                    continue;
                for (const QString& target : attributeValues(page.text, "href")) {
                    // Example: from "sub/a.html", the link "../b.html#x" becomes
                    // cleanPath("sub/../b.html"), which is "b.html".
                    const QString file =
                        QDir::cleanPath(QFileInfo(name).path() + '/' + target.section('#', 0, 0));
                    if (!isWebAddress(target) && file.endsWith(".html") &&
                        !reached.contains(file)) {
                        reached.insert(file);
                        toVisit << file;
                    }
                }
            }
        }
        // Every installed page, including those in subfolders, must have been reached.
        for (const Page& page : m_pages)
            QVERIFY2(reached.contains(page.name), qPrintable(page.name));
    }

    void noPageCarriesScripts()
    {
        // Matches script tags, inline event attributes such as onclick=, and javascript:
        // addresses, regardless of case.
        const QRegularExpression script("<script|\\son[a-z]+\\s*=|javascript:",
                                        QRegularExpression::CaseInsensitiveOption);
        for (const Page& page : m_pages)
            QVERIFY2(!script.match(page.text).hasMatch(), qPrintable(page.name));
    }
};

QTEST_MAIN(TestHelpPages)
#include "tst_help_pages.moc"
