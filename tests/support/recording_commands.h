#pragma once

#include "shell/main_commands.h"

#include <QMap>
#include <QStringList>
#include <QWidget>
#include <functional>

// The main window's commands for tests: every command is written down by
// name, in order; the checks answer what the test sets, and scanarticles,
// refreshremote and the readiness check run what the test hands in. The
// display commands keep what they were last told.
class RecordingCommands : public MainCommands {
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
        return onAccountReady ? onAccountReady() : ready;
    }
    void playeventsound(const QString& event, SoundMode) override { calls << "sound " + event; }
    void readconfig() override { calls << "readconfig"; }

    void showDocumentState(const QString& panel, const QString& text, bool editPost) override
    {
        panels[PostStatePanel] = panel;
        caption = text;
        editPostControls = editPost;
    }
    void setStatusPanelText(int panel, const QString& text) override { panels[panel] = text; }

    int count(const QString& call) const { return int(calls.count(call)); }
    QStringList sounds() const { return calls.filter(QStringLiteral("sound ")); }

    QWidget window;
    bool online = true;
    bool ready = true;
    std::function<void()> onScan;
    std::function<void()> onRefresh;
    // When set, answers the readiness check instead of `ready`.
    std::function<bool()> onAccountReady;
    QStringList calls;
    QMap<int, QString> panels;
    QString caption;
    bool editPostControls = false;

private:
    void record(const QString& name, const std::function<void()>& action)
    {
        calls << name;
        if (action)
            action();
    }
};
