/*
 * Test helpers for the Account manager dialog. They replace the `servers.ini` catalogue in the
 * data folder and install a session credential store, then drive a Tfrm_accounts by finding its
 * child widgets by object name and clicking them with QTest. Rows are identified by the entry name
 * in column 2 of the "serverlist" tree, and opening an entry moves the "pages" tab widget from
 * index 0 to index 1.
 */
#pragma once

#include "accounts/ql_accounts.h"
#include "platform/credential_store.h"
#include "platform/session_credential_store.h"
#include "shell/data_folder.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

// The dialog's question texts, matched word for word by the tests.
inline const QString RenameQuestion = "Are you sure you want to rename this server?";
inline const QString RetrieveAgain = "You will have to retrieve your post from this server again.";
inline const QString DeleteQuestion = "Are you sure you want to delete this server?";

// The main window's mode the Account manager starts in.
inline constexpr bool StandardMode = false;
inline constexpr bool AdvancedMode = true;

inline QString cataloguePath()
{
    // The file name is appended directly, so dataFolder() must end with a separator.
    return dataFolder() + QStringLiteral("servers.ini");
}

// A fresh catalogue holding the given text (none when it is empty).
inline void writeCatalogue(const QByteArray& text)
{
    QDir().mkpath(dataFolder());
    // The old file is always removed first, so empty text leaves no catalogue at all rather than
    // an empty file.
    QFile::remove(cataloguePath());
    if (text.isEmpty())
        return;
    QFile file(cataloguePath());
    // On failure QVERIFY records the failure and returns only from this helper, not from the
    // calling test.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A fresh catalogue holding the given text and an empty password store.
inline void useCatalogue(const QByteArray& text)
{
    // The password store is installed before the catalogue is written.
    installCredentialStore(std::make_unique<SessionCredentialStore>());
    writeCatalogue(text);
}

inline QByteArray catalogueBytes()
{
    QFile file(cataloguePath());
    // A missing catalogue reads as empty bytes, the same as one writeCatalogue was given no text
    // for.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template <typename Widget> Widget* control(const Tfrm_accounts& dialog, const char* name)
{
    auto* found = dialog.findChild<Widget*>(QLatin1String(name));
    // A missing control ends the whole test run through qFatal, not just the current test.
    if (!found)
        qFatal("no control %s", name);
    return found;
}

inline void click(const Tfrm_accounts& dialog, const char* button)
{
    // The button is clicked at its centre, QTest's default position.
    QTest::mouseClick(control<QAbstractButton>(dialog, button), Qt::LeftButton);
}

inline QTreeView* entryList(const Tfrm_accounts& dialog)
{
    return control<QTreeView>(dialog, "serverlist");
}

inline QString cell(const Tfrm_accounts& dialog, int row, int column, int role = Qt::DisplayRole)
{
    const QAbstractItemModel* model = entryList(dialog)->model();
    // The value of the given role is converted with toString, so non-text data comes back as its
    // string form or an empty string.
    return model->data(model->index(row, column), role).toString();
}

inline QStringList listedNames(const Tfrm_accounts& dialog)
{
    QStringList names;
    // Column 2 holds the entry names, in model row order.
    for (int row = 0; row < entryList(dialog)->model()->rowCount(); ++row)
        names << cell(dialog, row, 2);
    return names;
}

// Clicks the row as the user would.
inline void clickRow(const Tfrm_accounts& dialog, int row)
{
    QTreeView* view = entryList(dialog);
    // The click lands on the viewport at the centre of the row's column-2 cell, where the view
    // takes its mouse input.
    const QRect rect = view->visualRect(view->model()->index(row, 2));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

inline int currentPage(const Tfrm_accounts& dialog)
{
    return control<QTabWidget>(dialog, "pages")->currentIndex();
}

// Selects the named row and opens it on page 2.
inline void openEntry(const Tfrm_accounts& dialog, const QString& name)
{
    const int row = listedNames(dialog).indexOf(name);
    // QVERIFY2 prints the missing name and returns from the helper.
    QVERIFY2(row >= 0, qPrintable(name));
    clickRow(dialog, row);
    // "selection_next" moves to page 2, which is tab index 1.
    click(dialog, "selection_next");
    QCOMPARE(currentPage(dialog), 1);
}
