#pragma once

#include <QString>

// The program's version as the build set it: major, minor, release and build
// number joined by "." (1.4.0.12).
QString programVersion();
