/*
 * Builds the about box's lines, with blank strings as spacer lines, from the program's version and
 * the maker's address, both read each time the lines are asked for.
 */
#include "integration/about_text.h"

#include "integration/maker_address.h"
#include "integration/program_version.h"

QStringList aboutLines()
{
    return {
        "",
        "Quillora " + programVersion(),
        "",
        "Made by ferrovane and the Quillora developers.",
        "",
        "",
        "For more information goto " + makerAddress(),
    };
}
