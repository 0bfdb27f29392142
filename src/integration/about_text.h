#pragma once

#include <QStringList>

// The lines of the about box: the program with its version, the maker's
// notice and where to read more.
QStringList aboutLines();
