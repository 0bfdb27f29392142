#pragma once

#include "accounts/preset_list.h"
#include "publishing/crosspost_summary.h"

#include <QList>
#include <QString>
#include <functional>

// What a crosspost sends: the editor's body content, and the title that goes
// into it as a title line on accounts that keep titles inside the content.
struct CrosspostEntry {
    QString text;
    QString title;
};

// What the crosspost dialog shows while a run goes on.
struct CrosspostProgress {
    std::function<void(int row)> rowStarted;
    std::function<void(const QString&)> status;
};

struct CrosspostRun {
    CrosspostOutcome outcome;
    // False when a row's blog list could not be fetched, which ends the run.
    bool completed = true;
};

// Posts the entry to the rows' blogs, row by row. Each row's account is read
// from servers.ini now (its password asked for, for this row only, when none
// is stored), its blog list fetched once, and every blog of the row's name
// gets the entry as a new published post. A blog refusing it is reported and
// the run goes on; a blog list that cannot be fetched is reported in an error
// box and ends the run.
CrosspostRun crosspost(const QList<PresetRow>& rows, const CrosspostEntry& entry,
                       const CrosspostProgress& progress);
