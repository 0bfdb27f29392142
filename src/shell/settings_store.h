#pragma once

#include <QString>

// The per-user settings store: a flat map of named text values. An absent
// value reads as the empty text.
QString readSetting(const QString& name);
void writeSetting(const QString& name, const QString& value);
