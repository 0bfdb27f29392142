#pragma once

#include <QSize>
#include <QString>
#include <optional>

struct RunConfig;

// What the mode shows in the main window besides its advanced controls. The
// toolbar is only touched when the user asked for no captions; its design
// state is captions shown on 91 x 52 buttons.
struct ModeLook {
    QString toggleModeCaption; // the View menu's "Toggle mode" item
    QString modePanelText;     // the seventh status-bar panel
    std::optional<bool> toolbarCaptionsShown;
    std::optional<QSize> toolbarButtonSize;
};

ModeLook modeLook(const RunConfig& config);

// A stored font or size position (`def_font`, `def_size`); none when the
// setting is empty or not a whole number, which leaves the list alone.
std::optional<int> storedPosition(const QString& stored);

// "Toggle mode" keeps the mode it switched to for the next start.
void storeMode(bool advanced);
