/*
 * Detaches the editor's entry from its post once the user answers Yes in a warning box. The
 * session's post mode becomes NewPost and its current document is cleared, then the shell shows
 * "New post".
 */
#include "publishing/change_to_new_post.h"

#include "platform/prompter.h"
#include "publishing/publish_context.h"

void changeToNewPost(const PublishContext& context)
{
    const Answer answer =
        prompter().message(MessageIcon::Warning,
                           QStringLiteral("Are you sure you want to change this post from edit "
                                          "status to \r\nnew status?"),
                           MessageButtons::YesNo);
    // Any answer other than Yes, including closing the box, leaves the entry tied to its post.
    if (answer != Answer::Yes)
        return;
    DocumentState& state = context.session.document;
    state.postMode = PostMode::NewPost;
    state.currentDocument.clear();
    const QString newPost = QStringLiteral("New post");
    context.commands.showDocumentState(newPost, newPost, false);
}
