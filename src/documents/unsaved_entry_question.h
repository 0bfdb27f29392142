#pragma once

#include "platform/prompter.h"

#include <QString>
#include <functional>

// The question that comes before an entry with unsaved changes would be
// replaced or dropped.
struct UnsavedEntryQuestion {
    QString text;
    MessageIcon icon;
};

// Asks the question (Yes, No, Cancel) and runs `save` on Yes. True when the
// caller may go on and let the entry go: the user answered No, or Yes and
// `save` reports the entry saved. Cancel, a closed box and a save that did not
// happen (its dialog cancelled, its write failed) keep the entry.
bool askToSaveEntry(const UnsavedEntryQuestion& question, const std::function<bool()>& save);
