#pragma once

#include <SDL.h>

// Gives the window the game's icon (the desktop shows it in its task bar and
// window switcher: _NET_WM_ICON under X).
void setWindowIcon(SDL_Window* window);

// The size the window's icon is given in.
constexpr int kWindowIconSize = 64;
