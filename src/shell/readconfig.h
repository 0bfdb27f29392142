#pragma once

class ConfigTarget;
struct RunConfig;

// Reads the settings into config and applies them to the main window:
// the mode, its captions and toolbar, the font defaults, the accounts menus,
// activeservers.dat, and the start-up timer while the start-up runs.
void readconfig(ConfigTarget& target, RunConfig& config);

// "Toggle mode": flips the mode for this run, shows it, and stores it.
void togglemode(ConfigTarget& target, RunConfig& config);
