#pragma once

#include <string>
#include <vector>

struct Game;

// The DIREKTWAHL window: jump to any menu or screen by its four-character code.
void directSelection(Game& g);

// Every code the window takes: the menus' own and the two that are no menu entry.
std::vector<std::string> directSelectionCodes();
