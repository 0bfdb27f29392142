/*
 * Turns the run-time settings into the main window's mode look and parses stored list positions.
 * It also writes the chosen mode back under the advanced flag.
 */
#include "shell/readconfig.h"

#include "shell/run_config.h"
#include "shell/settings_store.h"

ModeLook modeLook(const RunConfig& config)
{
    ModeLook look;
    if (config.advanced) {
        look.toggleModeCaption = QStringLiteral("Switch to standard mode");
        look.modePanelText = QStringLiteral("ADV");
        // In advanced mode, no captions means hidden captions on 48 x 48 buttons.
        if (config.noCaptions) {
            look.toolbarCaptionsShown = false;
            look.toolbarButtonSize = QSize(48, 48);
        }
    } else {
        look.toggleModeCaption = QStringLiteral("Switch to advanced mode");
        look.modePanelText = QStringLiteral("STD");
        // In standard mode, captions are shown again but the button size is left as it is. Without
        // nocaptions, both toolbar fields stay empty.
        if (config.noCaptions)
            look.toolbarCaptionsShown = true;
    }
    return look;
}

std::optional<int> storedPosition(const QString& stored)
{
    bool ok = false;
    // "3" gives 3, and "-1" gives -1, so negative positions pass through. "" or "3a" fail and give
    // no position.
    const int position = stored.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return position;
}

void storeMode(bool advanced)
{
    writeSetting(flagName(Flag::Advanced), advanced ? "yes" : "no");
}
