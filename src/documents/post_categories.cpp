/*
 * Finds, removes and restores the run of category elements a post keeps at the start of its text.
 * runStart picks where a run may begin, and runSpan measures the run anchored there. The public
 * functions cut, drop or insert at that span, and storedCategoryRun applies the same search to a
 * body file's UTF-8 text.
 */
#include "documents/post_categories.h"

#include <QFile>
#include <QRegularExpression>

namespace {
constexpr auto Options =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;

// Where a category run may begin: after the opening of a body element, or
// after a title element that only blanks precede.
qsizetype runStart(const QString& content)
{
    // A body opening is searched for anywhere and wins over a title. A title counts only when
    // blanks alone precede it; with neither, a run may only begin at offset 0.
    static const QRegularExpression body(QStringLiteral("<body\\b[^>]*>"), Options);
    static const QRegularExpression title(QStringLiteral("^\\s*<title\\b[^>]*>.*?</title\\s*>"),
                                          Options);
    if (const QRegularExpressionMatch match = body.match(content); match.hasMatch())
        return match.capturedEnd();
    const QRegularExpressionMatch match = title.match(content);
    return match.hasMatch() ? match.capturedEnd() : 0;
}

// The run's place in the content: its start and its length.
std::pair<qsizetype, qsizetype> runSpan(const QString& content)
{
    static const QRegularExpression run(
        QStringLiteral("(?:\\s*<category\\b[^>]*>.*?</category\\s*>)+"), Options);
    const qsizetype start = runStart(content);
    // The match is anchored at start, so a category run found later in the text is ignored. For
    // "<title>Hello</title><category>1</category>Welcome" start is 20 and the length is 22. With
    // no run the length is 0, so the cut is empty and the removal changes nothing.
    const QRegularExpressionMatch match = run.match(content, start, QRegularExpression::NormalMatch,
                                                    QRegularExpression::AnchorAtOffsetMatchOption);
    return {start, match.hasMatch() ? match.capturedLength() : 0};
}
} // namespace

QString categoryRun(const QString& content)
{
    const auto [start, length] = runSpan(content);
    return content.mid(start, length);
}

QString withoutCategoryRun(const QString& content)
{
    const auto [start, length] = runSpan(content);
    return QString(content).remove(start, length);
}

QString withCategoryRun(const QString& entry, const QString& run)
{
    return QString(entry).insert(runStart(entry), run);
}

QString storedCategoryRun(const QString& bodyFile)
{
    QFile file(bodyFile);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return categoryRun(QString::fromUtf8(file.readAll()));
}
