#pragma once

#include <QDateTime>
#include <QString>

// Date and time as display text: the user's regional short-date format, a
// blank and the long-time format; only the date when the time is exactly
// midnight. Never parsed back.
QString dateTimeText(const QDateTime& when);
