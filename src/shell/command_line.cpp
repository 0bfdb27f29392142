#include "shell/command_line.h"

#include <QFileInfo>
#include <array>
#include <utility>

namespace {
constexpr auto kAddressMarker = "/url:";
constexpr auto kTitleMarker = "/title:";

// The order matters: "%25" comes early, so an escaped percent sign followed
// by the code of a later row decodes twice.
const std::array<std::pair<const char*, QChar>, 19> kEscapes{{
    {"%20", ' '}, {"%22", '"'},  {"%3C", '<'}, {"%3E", '>'}, {"%23", '#'},
    {"%25", '%'}, {"%5E", '^'},  {"%7E", '~'}, {"%3D", '='}, {"%2B", '+'},
    {"%2C", ','}, {"%2F", '/'},  {"%3F", '?'}, {"%40", '@'}, {"%3A", ':'},
    {"%26", '&'}, {"%0d", '\r'}, {"%28", '('}, {"%29", ')'},
}};
} // namespace

QString urlunescape(const QString& text)
{
    QString result = text;
    for (const auto& [escape, character] : kEscapes)
        result.replace(QLatin1String(escape), QString(character), Qt::CaseSensitive);
    return result;
}

bool showsSplash(const QStringList& arguments)
{
    return arguments.isEmpty() || arguments.first() != QLatin1String("/NOSPLASH");
}

PageArguments pageArguments(const QStringList& arguments)
{
    PageArguments page;
    for (QString argument : arguments) {
        if (argument.contains(QLatin1String(kAddressMarker))) {
            argument.remove(QLatin1String(kAddressMarker));
            page.address = urlunescape(argument);
        }
        if (argument.contains(QLatin1String(kTitleMarker))) {
            argument.remove(QLatin1String(kTitleMarker));
            page.title = urlunescape(argument);
        }
    }
    return page;
}

QStringList posFiles(const QStringList& arguments)
{
    QStringList files;
    for (const QString& argument : arguments) {
        if (QFileInfo(argument).suffix().compare(QLatin1String("pos"), Qt::CaseInsensitive) == 0)
            files << argument;
    }
    return files;
}
