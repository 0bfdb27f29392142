/*
 * An unmodified entry closes without a question; otherwise the answer and `save` decide.
 */
#include "ui/close_question.h"

#include "documents/unsaved_entry_question.h"

bool confirmClose(bool modified, const std::function<bool()>& save)
{
    return !modified ||
           askToSaveEntry(
               {QStringLiteral("Do you want to save the entry you are currently editting?"),
                MessageIcon::Warning},
               save);
}
