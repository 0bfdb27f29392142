#pragma once

#include <QString>

// The user manual's pages as the browser opens them: the ones shipped inside
// the program, put into the folder "help" of the data folder. Pages already
// there are brought up to date, so a newer program never shows an older
// manual. Returns the folder (ending with "/"). Throws FileWriteError.
QString installHelpPages();

// The manual's two entry pages: the start page that the program's help
// requests open, and the manual's full table of contents.
enum class HelpFile { StartPage, FullManual };
QString helpFileName(HelpFile file);
