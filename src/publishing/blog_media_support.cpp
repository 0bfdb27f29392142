#include "publishing/blog_media_support.h"

#include "platform/general_error.h"
#include "protocol/tblogger.h"
#include "shell/blogger_client_setup.h"
#include "shell/session.h"

#include <QHash>

bool blogStoresPictures(const Session& session)
{
    // The answers of this run, by account and the address it was asked at,
    // so an account pointed at another server is asked again.
    static QHash<QString, bool> answers;
    const AccountDetails& account = session.details;
    const QString key =
        QStringList{session.accountName, account.address, account.port, account.path}.join('\n');
    const auto known = answers.constFind(key);
    if (known != answers.cend())
        return *known;
    bool stores = false;
    try {
        const std::unique_ptr<TBlogger> client =
            setUpBloggerClient(account.address, account.port, account.path);
        stores = client->ListMethods().contains(QStringLiteral("metaWeblog.newMediaObject"));
    } catch (const GeneralError&) {
        // Many servers answer system.listMethods with a fault or not at all.
    }
    answers.insert(key, stores);
    return stores;
}
