#pragma once

#include "publishing/account_readiness.h"
#include "publishing/publish_host.h"

#include <QMap>
#include <QStringList>
#include <QWidget>

// A main window stand-in for publishing: it holds the account, the document
// state, the title box and the editor's entry as plain values, and writes
// down every shared command it is asked to run, in order.
class PublishTestHost : public PublishHost, public MainCommands {
public:
    QWidget window;
    QString account = QStringLiteral("Sandbox");
    AccountDetails details;
    DocumentState state;
    QString title;
    QString body;
    bool dirty = true;
    QMap<int, QString> panels;
    QString caption = QStringLiteral("Editing : x");
    bool changeButtonVisible = true;
    bool online = true;
    QStringList calls;

    PublishTestHost()
    {
        details.address = QStringLiteral("127.0.0.1");
        details.path = QStringLiteral("/RPC2");
        details.port = QStringLiteral("1");
        details.username = QStringLiteral("demo");
        details.password = QStringLiteral("demo");
        details.folderName = accountFolderName(account);
    }

    QStringList sounds() const { return calls.filter(QStringLiteral("sound ")); }

    MainCommands& commands() override { return *this; }
    AccountDetails& accountDetails() override { return details; }
    DocumentState& documentState() override { return state; }
    QString titleText() const override { return title; }
    void setTitleText(const QString& text) override { title = text; }
    QString bodyContent() override { return body; }
    void clearDirty() override { dirty = false; }
    void setStatusPanelText(int panel, const QString& text) override { panels[panel] = text; }
    void setCaptionLabel(const QString& text) override { caption = text; }
    void setChangeButtonVisible(bool visible) override { changeButtonVisible = visible; }

    QWidget* dialogParent() override { return &window; }
    void scanarticles() override { calls << QStringLiteral("scanarticles"); }
    void refreshremote() override { calls << QStringLiteral("refreshremote"); }
    void newdocument() override { calls << QStringLiteral("newdocument"); }
    void savedocument() override { calls << QStringLiteral("savedocument"); }
    void setuserdetails(const QString& name) override { calls << "setuserdetails " + name; }
    void accountManager() override { calls << QStringLiteral("accountManager"); }
    bool confirmoffline() override
    {
        calls << QStringLiteral("confirmoffline");
        return online;
    }
    bool accountReady() override { return checkAccountReadiness(account, details, *this); }
    void playeventsound(const QString& event, SoundMode) override { calls << "sound " + event; }
    void readconfig() override { calls << QStringLiteral("readconfig"); }
    void showDocumentState(const QString& panel, const QString& text, bool editPost) override
    {
        panels[PostStatePanel] = panel;
        caption = text;
        changeButtonVisible = editPost;
    }
};
