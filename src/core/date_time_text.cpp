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
    return locale.toString(time, formatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
}

QString dateTimeText(const QDateTime& when, const QLocale& locale)
{
    const QString date = locale.toString(when.date(), QLocale::ShortFormat);
    if (when.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + longTimeText(when.time(), locale);
}
