#pragma once

#include "integration/help_pages.h"

#include <QObject>

class QWidget;

// The program's help: the manual's pages opened in the system's browser.
// Help requests open the start page until the user has asked for the full
// manual once (Help › "Help"); from then on they open the full manual. F1 in
// any window but the main one (whose menu has its own F1) is a help request.
class ProgramHelp : public QObject {
    Q_OBJECT
public:
    explicit ProgramHelp(QWidget* mainWindow);

    HelpFile helpFile() const { return m_helpFile; }
    // Help › "Help".
    void openFullManual();
    // Every other help request.
    void openHelp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open(HelpFile file);

    QWidget* m_mainWindow;
    HelpFile m_helpFile = HelpFile::StartPage;
};
