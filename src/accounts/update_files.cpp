/*
 * Fetches one update file with the client's direct settings and keeps working copies of the update
 * under the data folder's temp.
 */
#include "accounts/update_files.h"

#include "core/file_write_error.h"
#include "shell/client_settings_store.h"
#include "shell/data_folder.h"

#include <QDir>

QByteArray downloadUpdateFile(const QString& address,
                              const std::function<void(HttpStage, const QString&)>& stageChanged)
{
    // Timeouts, the answer size cap and the CA file come from the stored client settings; the
    // address and the stage callback pass through unchanged.
    const ClientSettings settings = readDirectClientSettings();
    HttpGetRequest request;
    request.url = address;
    request.connectTimeoutSeconds = settings.connectTimeoutSeconds;
    request.totalTimeoutSeconds = settings.totalTimeoutSeconds;
    request.maxAnswerBytes = settings.maxAnswerBytes;
    request.caFile = settings.caFile;
    request.stageChanged = stageChanged;
    return HttpTransport::get(request);
}

QString workingCopyPath(const QString& name)
{
    return dataFolder() + QStringLiteral("temp/") + name;
}

void saveWorkingCopy(const QString& name, const QByteArray& bytes)
{
    // The same folder that workingCopyPath names, without the trailing slash it adds before the
    // file name.
    const QString folder = dataFolder() + QStringLiteral("temp");
    if (!QDir().mkpath(folder))
        throw FileWriteError(folder, QStringLiteral("The folder could not be made."));
    writeWholeFile(workingCopyPath(name), bytes);
}
