#pragma once

#include <QString>

// Where FeedDemon keeps its "blog this" list. FeedDemon runs under Wine here,
// so the list is looked for in the Wine prefix ($WINEPREFIX, else ~/.wine):
// under each user profile of drive_c/users, in the older "Local
// Settings/Application Data" and the newer "AppData/Local" form, with any
// vendor folder before "FeedDemon/1.0/BlogThisApps.xml". Names are matched
// without regard to case, as Windows would. Setting `feeddemonlist`, when
// not empty, names the file instead.
//
// When no list exists, the answer is the place looked at, with "*" for the
// vendor folder, so that the failure to open it names where it was sought.
QString feedDemonListFile();

// The program's path as FeedDemon under Wine starts it: through Wine's
// drive Z:, which is the root of the Unix file system.
QString programPathForWine(const QString& unixPath);
