#pragma once

struct PublishContext;

// "Use preset blogs": shows the crosspost dialog with the entry in the
// editor, unless the connection check stops it or the entry is empty.
// Afterwards the account's posts are fetched again and the editor starts a
// new entry, except after a run that left a blog without the entry: the
// entry then stays in the editor as it was, still marked as not saved.
void crosspostCommand(const PublishContext& context);
