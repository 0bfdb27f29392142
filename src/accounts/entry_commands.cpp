#include "accounts/entry_commands.h"

#include "accounts/entry_list_model.h"
#include "core/file_write_error.h"
#include "accounts/server_catalogue.h"
#include "platform/prompter.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
bool askYes(const QString& question)
{
    return prompter().message(MessageIcon::Warning, question, MessageButtons::YesNo) == Answer::Yes;
}

// Blanks around a typed name are dropped: the catalogue reads section names
// without them, and an entry written under "Blog " would never be found again.
QString askName(const QString& caption)
{
    return prompter()
        .input(InputRequest{caption, QString(), QString()})
        .value_or(QString())
        .trimmed();
}

void reportError(const GeneralError& error)
{
    prompter().message(MessageIcon::Error, error.message());
}

// Only a web page is ever opened: the catalogue can come from a download, and
// a value naming a program or a local file must not be started from here.
bool isWebAddress(const QUrl& link)
{
    return link.isValid() && !link.host().isEmpty() &&
           (link.scheme() == QLatin1String("http") || link.scheme() == QLatin1String("https"));
}
} // namespace

QString sectionNameFromTyped(const QString& typed)
{
    QString line = typed.trimmed();
    if (!line.startsWith(QLatin1Char('[')))
        line.prepend(QLatin1Char('['));
    if (!line.endsWith(QLatin1Char(']')))
        line.append(QLatin1Char(']'));
    return line.mid(1, line.size() - 2).trimmed();
}

EntryCommands::EntryCommands(ServerCatalogue& catalogue, EntryListModel& entries)
    : m_catalogue(catalogue)
    , m_entries(entries)
{
}

int EntryCommands::addEntry()
{
    const QString name = askName(QStringLiteral("Server name"));
    if (name.isEmpty())
        return -1;
    try {
        m_catalogue.addEntry(name);
    } catch (const FileWriteError& error) {
        reportError(error);
        return -1;
    }
    // servers.ini matches section names without regard to case, so a name
    // that is already listed was written into that entry: no second row.
    const int listed = m_entries.rowOf(name);
    return listed >= 0 ? listed : m_entries.insertEntry(name, m_catalogue);
}

bool EntryCommands::renameEntry(int row)
{
    if (row < 0 || row >= m_entries.rowCount())
        return false;
    if (!askYes(QStringLiteral("Are you sure you want to rename this server?")))
        return false;
    if (m_catalogue.exists()) {
        const QString newName = sectionNameFromTyped(askName(QStringLiteral("New servername")));
        if (newName.isEmpty())
            return false;
        const QString oldName = m_entries.entryAt(row);
        try {
            if (!m_catalogue.renameEntry(oldName, newName)) {
                prompter().message(
                    MessageIcon::Error,
                    QStringLiteral("There is no server named \"%1\" any more.").arg(oldName));
                m_entries.fill(m_catalogue);
                return true;
            }
        } catch (const GeneralError& error) {
            reportError(error);
            return false;
        }
    }
    prompter().message(
        MessageIcon::Warning,
        QStringLiteral("You will have to retrieve your post from this server again."));
    m_entries.fill(m_catalogue);
    return true;
}

bool EntryCommands::deleteEntry(int row)
{
    if (row < 0 || row >= m_entries.rowCount())
        return false;
    if (!askYes(QStringLiteral("Are you sure you want to delete this server?")))
        return false;
    try {
        m_catalogue.eraseEntry(m_entries.entryAt(row));
    } catch (const GeneralError& error) {
        reportError(error);
        return false;
    }
    m_entries.removeEntryAt(row);
    return true;
}

void EntryCommands::signUp(int row)
{
    if (row < 0 || row >= m_entries.rowCount())
        return;
    const QUrl link(m_catalogue.readKey(m_entries.entryAt(row), QStringLiteral("signuplink")),
                    QUrl::StrictMode);
    if (isWebAddress(link))
        QDesktopServices::openUrl(link);
    else
        prompter().message(MessageIcon::Error,
                           QStringLiteral("Sorry, no signup link for this service found!"));
}
