// Reads arbitrary bytes as an INI file, then reads and changes every section
// the way the catalogue and the document records do.
#include "core/ini_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto quotes = data[0] & 1 ? IniFile::Quotes::Strip : IniFile::Quotes::Keep;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    IniFile file = IniFile::fromBytes(bytes, quotes);
    const QStringList sections = file.sections();
    for (const QString& section : sections) {
        file.hasSection(section);
        file.sectionText(section);
        file.value(section, "title", "");
        file.value(section, "url");
    }
    if (!sections.isEmpty()) {
        const QString& first = sections.first();
        file.setValue(first, "title", "new title\r\nsecond line");
        file.removeKey(first, "url");
        file.renameSection(first, first + " renamed");
        file.eraseSection(sections.last());
    }
    file.setValue("added", "key", " value ");
    file.appendText(bytes.left(64));
    IniFile::fromBytes(file.bytes(), quotes).sections();
    return 0;
}
