#include "shell/settings_store.h"

#include <QSettings>

namespace {
QSettings store()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "ferrovane", "quillora");
}
} // namespace

QString readSetting(const QString& name)
{
    return store().value(name).toString();
}

void writeSetting(const QString& name, const QString& value)
{
    store().setValue(name, value);
}
