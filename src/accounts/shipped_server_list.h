#pragma once

#include <QString>

// The server-list location a run uses: `serverlistpath` as set, or, when it
// is empty, the update shipped with the program. That one is put into the
// data folder's `serverlist` (rewritten whenever this version ships other
// bytes, so an older servers.ini is offered the services added since) and
// named by its file:// address. Throws FileWriteError when it cannot be put
// there.
QString serverListLocation(const QString& setting);
