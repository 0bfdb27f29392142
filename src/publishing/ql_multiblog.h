// The crosspost dialog (Tfrm_multiblog).
#pragma once

#include "accounts/preset_list.h"
#include "publishing/crosspost_run.h"

#include <QDialog>
#include <optional>

class PresetRowList;
class QLabel;
class QPushButton;

// "Crosspost": lists the blogs of the preset list, ticked as stored, and posts
// the entry it holds to the ticked ones. Without a preset list it offers to
// create one. It closes once every row was posted to; when a blog list
// cannot be fetched it stays open.
class Tfrm_multiblog : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_multiblog(QWidget* parent = nullptr);

    const CrosspostEntry& entry() const { return m_entry; }
    void setEntry(const CrosspostEntry& entry) { m_entry = entry; }

    // The rows the list shows, ticks included.
    QList<PresetRow> rows() const;
    // How the last run ended; nullopt when none ran.
    const std::optional<CrosspostOutcome>& outcome() const { return m_outcome; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillFromPresetList();
    void setStatus(const QString& text);
    void publishbuttonClick();

    CrosspostEntry m_entry;
    std::optional<CrosspostOutcome> m_outcome;
    bool m_shown = false;

    PresetRowList* bloglist;
    QLabel* statuslabel;
    QPushButton* publishbutton;
};
