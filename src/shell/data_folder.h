#pragma once

#include <QString>

// The folder that holds everything the program keeps on disk: servers.ini,
// posts, drafts, temp, presetlist.slv, activeservers.dat, dictionaries.
// $QUILLORA_HOME when set, else the per-user application data folder.
// Always ends with a "/".
QString dataFolder();

// Creates the data folder when missing and seeds it with the shipped
// servers.ini on first start. Removes the temporary files a killed run left
// behind. False when the folder cannot be made.
bool prepareDataFolder();
