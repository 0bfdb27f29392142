#pragma once

#include <QString>

// Servers hand out templates with the angle brackets of their tags escaped;
// both loading and saving put real ones back: every "&lt;" becomes "<", then
// every "&gt;" becomes ">".
QString restoreTemplateBrackets(QString text);

// The text to send for a template loaded as `loaded` and now edited to
// `edited` (the editor's lines joined by "\n"). Without an edit it is the
// loaded text itself, to the byte; otherwise the edited text in the loaded
// text's line endings, with its brackets restored.
QString templateTextToSave(const QString& loaded, const QString& edited);

// True when a server's fault text says it has no template calls at all
// ("requested method blogger.getTemplate does not exist" and the like).
bool lacksTemplateCalls(const QString& faultText);
