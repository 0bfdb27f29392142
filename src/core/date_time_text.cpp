#include "core/date_time_text.h"

#include <QRegularExpression>

namespace {
// The long time format without the zone and what joins it to the time: a
// blank, a comma, or brackets around it. Quoted literal text stays as it is.
QString formatWithoutZone(const QString& format)
{
    static const QRegularExpression zone(QStringLiteral("\\s*,?\\s*[(\\[]?t+[)\\]]?"));
    QStringList parts = format.split(QLatin1Char('\''));
    for (qsizetype i = 0; i < parts.size(); i += 2)
        parts[i].remove(zone);
    return parts.join(QLatin1Char('\'')).trimmed();
}
} // namespace

QString longTimeText(const QTime& time, const QLocale& locale)
{
    // A refresh writes thousands of dates in the same locale: the format is
    // worked out again only when the locale's own format changes.
    thread_local QString lastFormat;
    thread_local QString lastWithoutZone;
    const QString format = locale.timeFormat(QLocale::LongFormat);
    if (format != lastFormat) {
        lastWithoutZone = formatWithoutZone(format);
        lastFormat = format;
    }
    return locale.toString(time, lastWithoutZone);
}

QString dateTimeText(const QDateTime& when, const QLocale& locale)
{
    const QString date = locale.toString(when.date(), QLocale::ShortFormat);
    if (when.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + longTimeText(when.time(), locale);
}
