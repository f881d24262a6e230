#pragma once

#include <string>

struct Game;

// "?" in the main menu: the keys that matter on one screen; any key returns.
void keyHelpScreen(Game& g);

// The same keys as plain UTF-8 lines, for the command line's help.
std::string keyHelpText();
