#pragma once

#include "shell/main_commands.h"

#include <QMainWindow>

// The program's only top-level window. It owns the run-time state and
// carries out the shared commands.
class Tfrm_main : public QMainWindow, public MainCommands {
    Q_OBJECT
public:
    explicit Tfrm_main(QWidget* parent = nullptr);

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
};
