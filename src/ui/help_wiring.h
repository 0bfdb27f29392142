#pragma once

class MainMenu;
class StartupSequence;
class QWidget;

// Binds Help › "Help", "What is a Blog?" and "About", shows the first run's
// welcome window when the start-up asks for it, and sends the program's other
// help requests to the manual.
void connectHelpCommands(MainMenu& menu, StartupSequence& startup, QWidget* window);
