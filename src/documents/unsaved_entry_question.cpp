/*
 * Turns the Yes/No/Cancel answer into whether the caller may let the unsaved entry go.
 */
#include "documents/unsaved_entry_question.h"

bool askToSaveEntry(const UnsavedEntryQuestion& question, const std::function<bool()>& save)
{
    switch (prompter().message(question.icon, question.text, MessageButtons::YesNoCancel)) {
    case Answer::No:
        return true;
    case Answer::Yes:
        return save();
    // Cancel, a closed box or any other answer keeps the entry.
    default:
        return false;
    }
}
