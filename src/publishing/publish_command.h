#pragma once

#include "publishing/ql_publish.h"

struct PublishContext;

// The publish command: checks the connection and the account, writes the
// title into the record of the document opened from the tree, and shows the
// publish dialog with the entry in the editor (with its title line when the
// account keeps titles inside the content). Afterwards, whatever happened in
// the dialog, the tree is rebuilt, the account's posts are fetched again and
// the editor starts a new entry.
void publish(const PublishContext& context, PublishMode mode);

// The toolbar button "Save document": asks whether to publish the entry or
// save it locally.
void saveDocumentCommand(const PublishContext& context);
