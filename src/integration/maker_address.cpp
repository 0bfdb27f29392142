/*
 * Reads the address setting trimmed of surrounding blanks and falls back to a built-in address
 * when nothing is left.
 */
#include "integration/maker_address.h"

#include "shell/settings_store.h"

QString makerAddress()
{
    const QString stored = readSetting(QStringLiteral("makerurl")).trimmed();
    return stored.isEmpty() ? QStringLiteral("https://quillora.org/") : stored;
}
