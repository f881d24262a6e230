#pragma once

struct Game;

// The DIREKTWAHL window: jump to any menu or screen by its four-character code.
void directSelection(Game& g);
