#pragma once

#include <QStringList>

// The introduction of the "What is a blog?" window, line by line: in full on
// the first run, which leads on to the account setup.
QStringList welcomeLines();
// The form the Help menu shows: the paragraph about the account setup and
// all after it cut, two empty lines in front, "Happy Blogging" at the end.
QStringList shortWelcomeLines();
