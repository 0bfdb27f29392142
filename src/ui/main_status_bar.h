#pragma once

#include <QStatusBar>

class QLabel;
class QTime;

// The main window's status bar: eight fixed panels, numbered from 1 as the
// rest of the program refers to them.
//   1 clock, 2 modified indicator, 3 active account, 4 post mode,
//   5 last message of a long operation, 6 online state, 7 mode, 8 unused.
class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    enum Panel {
        Clock = 1,
        Modified,
        Account,
        PostMode,
        Message,
        Connection,
        Mode,
        Spare,
    };

    explicit MainStatusBar(QWidget* parent = nullptr);

    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);

    // Panel 1: the time in the user's long time format, without the zone name.
    void showTime(const QTime& time);
    // Panel 6: "Online" or "Offline".
    void showOnline(bool online);

private:
    QLabel* label(int panel) const;

    QList<QLabel*> m_panels;
};
