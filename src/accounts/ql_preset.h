// The preset list dialog (Tfrm_preset).
#pragma once

#include "accounts/preset_list.h"

#include <QDialog>
#include <QStringList>

class PresetRowList;
class QLabel;
class QPushButton;
class QTimer;

// "Publish preset": scans the given accounts for their blogs, lets the user
// tick the ones crossposting may post to and saves them as the preset list.
// Once drawn it shows the stored list, or scans when there is none yet.
class Tfrm_preset : public QDialog {
    Q_OBJECT
public:
    // `accounts` are scanned in this order.
    explicit Tfrm_preset(const QStringList& accounts, QWidget* parent = nullptr);

    // The rows the list shows, ticks included.
    QList<PresetRow> rows() const;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildButtons();
    void setStatus(const QString& text);
    void setScanning(bool scanning);

    void opentimerTimer();
    void scanbuttonClick();
    void hidebuttonClick();
    void savebuttonClick();

    const QStringList m_accounts;
    bool m_cancelFlag = false;
    bool m_shown = false;

    PresetRowList* bloglist;
    QLabel* statuslabel;
    QPushButton* scanbutton;
    QPushButton* cancelbutton;
    QPushButton* hidebutton;
    QPushButton* savebutton;
    QTimer* opentimer;
};

// "Create new presets": the preset dialog over the usable accounts, modal.
void showPresetDialog(QWidget* parent);
