#pragma once

struct PublishContext;

// "Change edit post to new post": after the user confirms, the entry in the
// editor is no longer tied to the post or document it came from, so the next
// publish creates a new post. The entry text stays as it is.
void changeToNewPost(const PublishContext& context);
