#include "shell/readconfig.h"

#include "shell/config_target.h"
#include "shell/run_config.h"
#include "shell/settings_store.h"

namespace {
// The captions, the mode panel and the toolbar for the mode. The toolbar is
// only touched when the user asked for no captions; its design state is
// captions shown on 91 x 52 buttons.
void showModeLook(ConfigTarget& target, const RunConfig& config)
{
    if (config.advanced) {
        target.setToggleModeCaption("Switch to standard mode");
        if (config.noCaptions) {
            target.setToolbarCaptionsShown(false);
            target.setToolbarButtonSize(QSize(48, 48));
        }
        target.setModePanelText("ADV");
    } else {
        target.setToggleModeCaption("Switch to advanced mode");
        target.setModePanelText("STD");
        if (config.noCaptions)
            target.setToolbarCaptionsShown(true);
    }
}

// A stored position that is not a whole number is left alone.
void selectStoredPosition(const QString& stored, void (ConfigTarget::*select)(int),
                          ConfigTarget& target)
{
    if (stored.isEmpty())
        return;
    bool ok = false;
    const int position = stored.toInt(&ok);
    if (ok)
        (target.*select)(position);
}
} // namespace

void readconfig(ConfigTarget& target, RunConfig& config)
{
    config = readRunConfig();
    target.applyMode(config.advanced);
    showModeLook(target, config);
    selectStoredPosition(config.defaultFont, &ConfigTarget::selectFontPosition, target);
    selectStoredPosition(config.defaultSize, &ConfigTarget::selectSizePosition, target);
    target.rebuildAccountsMenus(config.activeServer, config.hideServers);
    target.writeActiveServers();
    if (target.startupPhase())
        target.armStartupTimer();
}

void togglemode(ConfigTarget& target, RunConfig& config)
{
    config.advanced = !config.advanced;
    target.applyMode(config.advanced);
    showModeLook(target, config);
    writeSetting(flagName(Flag::Advanced), config.advanced ? "yes" : "no");
}
