/*
 * Returns the version string defined by the build header, fixed when the program is compiled.
 */
#include "integration/program_version.h"

#include "build_version.h"

QString programVersion()
{
    return QStringLiteral(QUILLORA_PROGRAM_VERSION);
}
