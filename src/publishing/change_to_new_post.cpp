#include "publishing/change_to_new_post.h"

#include "platform/prompter.h"
#include "publishing/publish_host.h"

void changeToNewPost(PublishHost& host)
{
    const Answer answer =
        prompter().message(MessageIcon::Warning,
                           QStringLiteral("Are you sure you want to change this post from edit "
                                          "status to \r\nnew status?"),
                           MessageButtons::YesNo);
    if (answer != Answer::Yes)
        return;
    DocumentState& state = host.documentState();
    state.postMode = PostMode::NewPost;
    state.currentDocument.clear();
    const QString newPost = QStringLiteral("New post");
    host.setCaptionLabel(newPost);
    host.setStatusPanelText(PostStatePanel, newPost);
    host.setChangeButtonVisible(false);
}
