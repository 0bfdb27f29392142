/*
 * Formats a date and time for display in the system locale, dropping the time part when it is
 * exactly midnight.
 */
#include "accounts/date_time_text.h"

#include <QLocale>

QString dateTimeText(const QDateTime& when)
{
    const QLocale locale = QLocale::system();
    const QString date = locale.toString(when.date(), QLocale::ShortFormat);
    if (when.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + locale.toString(when.time(), QLocale::LongFormat);
}
