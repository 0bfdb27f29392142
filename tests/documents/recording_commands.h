/*
 * A test double for both the main window's commands and the retrieval host. Each call appends its
 * name to the public calls list, with some carrying an argument, and count tallies those entries.
 * confirmoffline and accountReady return the online and ready flags the test sets. scanarticles
 * and refreshremote also run onScan or onRefresh when one is set, so a refresh can write files and
 * rescan.
 */
#pragma once

#include "core/account_details.h"
#include "documents/retrieval_host.h"
#include "shell/main_commands.h"

#include <QStringList>
#include <QWidget>
#include <functional>

// The main window's commands and active account for tests: every command is
// written down by name; the checks answer what the test sets, and
// scanarticles / refreshremote run what the test hands in.
class RecordingCommands : public MainCommands, public RetrievalHost {
public:
    QWidget* dialogParent() override { return &window; }
    void scanarticles() override { record("scanarticles", onScan); }
    void refreshremote() override { record("refreshremote", onRefresh); }
    void newdocument() override { calls << "newdocument"; }
    void savedocument() override { calls << "savedocument"; }
    void setuserdetails(const QString& account) override { calls << "setuserdetails " + account; }
    void accountManager() override { calls << "accountManager"; }
    bool confirmoffline() override
    {
        calls << "confirmoffline";
        return online;
    }
    bool accountReady() override
    {
        calls << "accountReady";
        return ready;
    }
    void playeventsound(const QString& event, SoundMode) override { calls << "sound " + event; }
    void readconfig() override {}
    void showDocumentState(const QString&, const QString&, bool) override {}
    void setStatusPanelText(int, const QString&) override {}

    QString activeAccountName() const override { return account; }
    AccountDetails& accountDetails() override { return details; }
    void setCurrentBlogAddress(const QString& address) override
    {
        calls << "blog address " + address;
    }

    // Matches whole entries only, so calls stored with an argument, such as "sound x", must be
    // counted by their full text.
    int count(const QString& call) const { return int(calls.count(call)); }

    QWidget window;
    QString account = QStringLiteral("My blog.example");
    AccountDetails details;
    bool online = true;
    bool ready = true;
    std::function<void()> onScan;
    std::function<void()> onRefresh;
    QStringList calls;

private:
    void record(const QString& name, const std::function<void()>& action)
    {
        // The name is stored before the action runs, so commands a callback triggers are listed
        // after it.
        calls << name;
        if (action)
            action();
    }
};
