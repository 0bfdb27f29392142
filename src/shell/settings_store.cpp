/*
 * Keeps the program's settings in the platform's per-user store, as flat named text values. It
 * also reads each yes/no flag by the rule in its table. A flag's name and rule are looked up by a
 * linear search of that table, which has one entry for each Flag value.
 */
#include "shell/settings_store.h"

#include <QSettings>

namespace {
QSettings store()
{
    // A fresh QSettings is made on each call. Objects of one process that point at the same store
    // share their changes, so a write shows in the next read.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "ferrovane", "quillora");
}

enum class Rule { Exactly, UpperCased, AnythingBut, UpperCasedAnythingBut };

struct FlagRule {
    Flag flag;
    const char* name;
    Rule rule;
    const char* word;
};

constexpr FlagRule flagRules[] = {
    {Flag::FirstInstall, "1stinstall", Rule::Exactly, "1"},
    {Flag::Advanced, "advanced", Rule::Exactly, "yes"},
    {Flag::NoCaptions, "nocaptions", Rule::Exactly, "true"},
    {Flag::UseProxy, "useproxy", Rule::UpperCased, "YES"},
    {Flag::HideServers, "hideservers", Rule::Exactly, "yes"},
    {Flag::Sounds, "sounds", Rule::UpperCasedAnythingBut, "NO"},
    {Flag::NoConnectionAsk, "noconnectionask", Rule::UpperCasedAnythingBut, "NO"},
    {Flag::AskScan, "askscan", Rule::AnythingBut, "no"},
};

const FlagRule& ruleOf(Flag flag)
{
    for (const FlagRule& rule : flagRules) {
        if (rule.flag == flag)
            return rule;
    }
    // Reached only for a Flag value that has no row in flagRules.
    Q_UNREACHABLE();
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

void removeSetting(const QString& name)
{
    store().remove(name);
}

bool holdsSetting(const QString& name)
{
    return store().contains(name);
}

QString flagName(Flag flag)
{
    return QString::fromLatin1(ruleOf(flag).name);
}

bool flagIsOn(Flag flag, const QString& stored)
{
    const FlagRule& rule = ruleOf(flag);
    const QLatin1String word(rule.word);
    switch (rule.rule) {
    case Rule::Exactly:
        // Empty text is off under the two "exactly" rules and on under the two "anything but"
        // rules. So an absent sounds or askscan reads as on. For useproxy, "yes" upper-cases to
        // "YES" and is on. For sounds, "No" upper-cases to "NO" and is off. For askscan, "No" is
        // not exactly "no", so it stays on.
        return stored == word;
    case Rule::UpperCased:
        return stored.toUpper() == word;
    case Rule::AnythingBut:
        return stored != word;
    case Rule::UpperCasedAnythingBut:
        return stored.toUpper() != word;
    }
    Q_UNREACHABLE();
}

bool readFlag(Flag flag)
{
    return flagIsOn(flag, readSetting(flagName(flag)));
}
