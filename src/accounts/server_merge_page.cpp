/*
 * Builds the merge page's three lists and its buttons, and turns their clicks into changes of
 * servers.ini through the page's own catalogue. Moving a new service appends its section from the
 * downloaded services, and deleting a withdrawn one erases the user's entry after a confirmation.
 * Double-clicking a withdrawn one shows the reason from the withdrawal list. A GeneralError from
 * either change is shown as an error message and leaves the lists as they were, so the lists keep
 * matching the file.
 */
#include "accounts/server_merge_page.h"

#include "platform/general_error.h"
#include "platform/prompter.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
QListWidget* nameList(const char* name, const QStringList& names, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->addItems(names);
    return list;
}

QPushButton* button(const QString& text, const char* name, const QString& hint, QWidget* parent)
{
    auto* pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(QLatin1String(name));
    pushButton->setToolTip(hint);
    return pushButton;
}

QLabel* label(const QString& text, QWidget* parent)
{
    auto* caption = new QLabel(text, parent);
    caption->setTextFormat(Qt::PlainText);
    return caption;
}

void reportError(const GeneralError& error)
{
    prompter().message(MessageIcon::Error, error.message());
}
} // namespace

ServerMergePage::ServerMergePage(const UpdateLists& lists, const IniFile& services,
                                 const IniFile& withdrawals, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_withdrawals(withdrawals)
{
    setObjectName(QStringLiteral("mergepage"));
    build(lists);
}

void ServerMergePage::build(const UpdateLists& lists)
{
    newlist = nameList("newlist", lists.newServices, this);
    existinglist = nameList("existinglist", lists.existingServices, this);
    deletelist = nameList("deletelist", lists.toBeDeleted, this);
    deletelist->setToolTip(QStringLiteral("Double click server to see reason for deletion"));
    auto* move = button(QStringLiteral(">>"), "movebutton",
                        QStringLiteral("Move new server to your already existing list"), this);
    // Wide enough for the glyphs of " >> " with its blanks, plus 16 pixels of room.
    move->setFixedWidth(move->fontMetrics().horizontalAdvance(QStringLiteral(" >> ")) + 16);
    auto* erase = button(QString(), "deletebutton",
                         QStringLiteral("Delete servers from your server list"), this);
    erase->setIcon(QIcon(QStringLiteral(":/icons/accounts/delete.svg")));
    auto* finish = button(QStringLiteral("&Done"), "donebutton",
                          QStringLiteral("Close wizard and return to accounts manager"), this);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(label(QStringLiteral("New updated list"), this), 0, 0);
    grid->addWidget(label(QStringLiteral("Existing serverlist"), this), 0, 2);
    grid->addWidget(label(QStringLiteral("To be deleted"), this), 0, 3);
    grid->addWidget(newlist, 1, 0);
    grid->addWidget(move, 1, 1, Qt::AlignVCenter);
    grid->addWidget(existinglist, 1, 2);
    grid->addWidget(deletelist, 1, 3);
    // The delete and Done buttons share the cell at row 2, column 3, held apart by their
    // alignments: delete at the left edge, Done at the right.
    grid->addWidget(erase, 2, 3, Qt::AlignLeft);
    grid->addWidget(finish, 2, 3, Qt::AlignRight);

    connect(move, &QPushButton::clicked, this, &ServerMergePage::moveSelected);
    connect(erase, &QPushButton::clicked, this, &ServerMergePage::deleteSelected);
    // The double-clicked item is turned into its row, which showReason looks up again in the same
    // list.
    connect(deletelist, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { showReason(deletelist->row(item)); });
    connect(finish, &QPushButton::clicked, this, &ServerMergePage::done);
}

void ServerMergePage::moveSelected()
{
    QListWidgetItem* item = newlist->currentItem();
    if (!item)
        return;
    const QString name = item->text();
    try {
        // The name joins the existing list only when the section was appended; a false result
        // still takes it off the new list below, while a GeneralError returns first and keeps it
        // there.
        if (appendAnnouncedService(m_catalogue, m_services, name))
            existinglist->addItem(name);
    } catch (const GeneralError& error) {
        reportError(error);
        return;
    }
    // takeItem only unlinks the item from the list, so it is deleted here.
    delete newlist->takeItem(newlist->row(item));
}

void ServerMergePage::deleteSelected()
{
    QListWidgetItem* item = deletelist->currentItem();
    if (!item)
        return;
    const Answer answer = prompter().message(
        MessageIcon::Warning,
        QStringLiteral("Deleting this server is permanent and cannot be reversed.\n\n"
                       "Do you want to continue and delete it?"),
        MessageButtons::YesNo);
    if (answer != Answer::Yes)
        return;
    try {
        // With no servers.ini there is no entry to erase, yet the item still leaves the list
        // below.
        if (m_catalogue.exists())
            m_catalogue.eraseEntry(item->text());
    } catch (const GeneralError& error) {
        reportError(error);
        return;
    }
    delete deletelist->takeItem(deletelist->row(item));
}

void ServerMergePage::showReason(int row)
{
    const QListWidgetItem* item = deletelist->item(row);
    if (!item)
        return;
    // The reason is the `reason` key of the withdrawal list's section named like the service, or
    // "None given" when the list has no such value.
    prompter().message(
        MessageIcon::Information,
        m_withdrawals.value(item->text(), QStringLiteral("reason"), QStringLiteral("None given")));
}
