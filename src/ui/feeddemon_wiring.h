#pragma once

class MainCommands;
class MainMenu;

// Binds Tools › "Add to FeedDemon" to adding this program, as FeedDemon
// under Wine starts it, to FeedDemon's "blog this" list.
void connectFeedDemonCommand(MainMenu& menu, MainCommands& commands);
