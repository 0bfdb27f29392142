#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// Date and time as display text: the user's regional short-date format, a
// blank and the long time; only the date when the time is exactly midnight.
// Never parsed back.
QString dateTimeText(const QDateTime& when, const QLocale& locale = QLocale::system());

// The time in the locale's long time format without its time-zone name: the
// zone is not part of a stored time, and on a desktop it is spelled out long.
QString longTimeText(const QTime& time, const QLocale& locale = QLocale::system());
