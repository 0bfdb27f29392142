// Reads arbitrary bytes as a command line, one argument per line, and hands
// it to every reader of the command line.
#include "shell/command_line.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    urlunescape(text);
    const QStringList arguments = expandSchemeLinks(text.split('\n'));
    showsSplash(arguments);
    pageArguments(arguments);
    posFiles(arguments);
    asksForVersion(arguments);
    handoverArguments(arguments, "/home/user/blog");
    return 0;
}
