#pragma once

#include "ui/main_timers.h"
#include "ui/startup_host.h"

#include <QMainWindow>
#include <QStringList>

class QPlainTextEdit;
class StartupSequence;

// The program's only top-level window. It owns the run-time state and
// carries out the shared commands.
class Tfrm_main : public QMainWindow, public StartupHost {
    Q_OBJECT
public:
    // `arguments` is the command line without the program itself.
    explicit Tfrm_main(const QStringList& arguments, QWidget* parent = nullptr);
    ~Tfrm_main() override;

    QWidget* dialogParent() override { return this; }
    void scanarticles() override {}
    void refreshremote() override {}
    void newdocument() override {}
    void savedocument() override {}
    void setuserdetails(const QString&) override {}
    void accountManager() override {}
    bool confirmoffline() override { return true; }
    bool accountReady() override { return false; }
    void playeventsound(const QString&, SoundMode) override {}

    void readconfig() override;
    void fillFontLists() override {}
    QPlainTextEdit& sourceBuffer() override { return *txt_editor; }
    void setDocumentHtml(const QString&) override {}
    void newEmptyDocument() override { m_modified = false; }
    void loadDocumentAddress(const QString&) override {}
    void setTitleText(const QString&) override {}
    void showWelcome() override {}

    // Whether the entry in the editing area has unsaved changes; the editor
    // reports them here.
    bool documentModified() const { return m_modified; }
    void setDocumentModified(bool modified) { m_modified = modified; }

    StartupSequence& startup() { return *m_startup; }
    MainTimers& timers() { return m_timers; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    MainTimers m_timers;
    QPlainTextEdit* txt_editor;
    StartupSequence* m_startup;
    bool m_shown = false;
    bool m_modified = false;
};
