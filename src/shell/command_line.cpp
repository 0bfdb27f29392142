/*
 * Reads the program's command line. It decodes browser escapes, picks out page address and title
 * arguments and ".POS" file names, expands bookmarklet links and prepares what a later start hands
 * over. expandSchemeLinks writes "/url:" and "/title:" arguments that pageArguments later finds
 * and decodes with urlunescape.
 */
#include "shell/command_line.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>
#include <array>
#include <utility>

namespace {
// The markers are matched anywhere in an argument, not only at its start, and every occurrence is
// removed.
constexpr auto kAddressMarker = "/url:";
constexpr auto kTitleMarker = "/title:";
constexpr auto kLinkScheme = "quillora";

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
    // A later argument with the same marker overwrites an earlier one; one argument with both
    // markers, such as "/url:a/title:b", gives the address "a/title:b" and the title "ab".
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

namespace {
bool carriesPage(const QString& argument)
{
    return argument.contains(QLatin1String(kAddressMarker)) ||
           argument.contains(QLatin1String(kTitleMarker));
}

bool namesPosFile(const QString& argument)
{
    // The suffix is what follows the last dot of the file name, so "Notes.POS" counts and
    // "notes.pos.txt" does not.
    return !carriesPage(argument) &&
           QFileInfo(argument).suffix().compare(QLatin1String("pos"), Qt::CaseInsensitive) == 0;
}

// Writes a link's decoded text so that urlunescape gives it back: its percent
// signs escaped, and its slashes too, so that no marker of another argument
// can hide in it.
QString escapedForUnescape(QString text)
{
    // For example "50% off/sale" becomes "50%25 off%2Fsale", which urlunescape turns back into
    // "50% off/sale".
    return text.replace('%', QLatin1String("%25")).replace('/', QLatin1String("%2F"));
}

bool isWebAddress(const QString& address)
{
    // A text without a scheme parses with an empty scheme, so it is not taken as a web address.
    const QString scheme = QUrl(address).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QStringList linkArguments(const QUrl& link)
{
    const QUrlQuery query(link);
    // FullyDecoded removes the link's own percent escapes, which is why escapedForUnescape writes
    // the needed ones again.
    const QString address = query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded);
    const QString title = query.queryItemValue(QStringLiteral("title"), QUrl::FullyDecoded);
    QStringList arguments;
    // A missing or non-web url item adds no address argument and an empty title adds no title
    // argument, so a link can expand to nothing at all.
    if (isWebAddress(address))
        arguments << QLatin1String(kAddressMarker) + escapedForUnescape(address);
    if (!title.isEmpty())
        arguments << QLatin1String(kTitleMarker) + escapedForUnescape(title);
    return arguments;
}
} // namespace

QStringList posFiles(const QStringList& arguments)
{
    QStringList files;
    for (const QString& argument : arguments) {
        if (namesPosFile(argument))
            files << argument;
    }
    return files;
}

bool asksForVersion(const QStringList& arguments)
{
    return arguments.contains(QLatin1String("--version"));
}

QStringList expandSchemeLinks(const QStringList& arguments)
{
    QStringList expanded;
    for (const QString& argument : arguments) {
        // StrictMode makes malformed text invalid, and such text is kept as an ordinary argument;
        // the scheme comparison ignores case, so "QUILLORA:" links expand too.
        const QUrl link(argument, QUrl::StrictMode);
        if (link.isValid() &&
            link.scheme().compare(QLatin1String(kLinkScheme), Qt::CaseInsensitive) == 0)
            expanded << linkArguments(link);
        else
            expanded << argument;
    }
    return expanded;
}

QStringList handoverArguments(const QStringList& arguments, const QString& workingFolder)
{
    QStringList handed;
    for (const QString& argument : arguments) {
        // Arguments that are neither a page argument nor a ".POS" file, such as "/NOSPLASH" or
        // "--version", are dropped from the handover.
        if (carriesPage(argument))
            handed << argument;
        else if (namesPosFile(argument))
            handed << QDir(workingFolder).absoluteFilePath(argument);
    }
    return handed;
}
