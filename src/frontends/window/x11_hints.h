#pragma once

#include <SDL.h>

// What SDL 2 cannot tell an X11 window manager or find out from it.
namespace x11hints {

// Tells the window manager (WM_NORMAL_HINTS) the window's smallest and
// largest size and that it grows and shrinks in steps of the smallest, from
// nothing: whole scales of the picture. All in one request: SDL's own calls
// for the two limits wait on the X server a dozen times before the first
// frame. False, and nothing told, when the window is not an X11 one.
bool askForSizes(SDL_Window* window, int smallestWidth, int smallestHeight, int largestWidth,
                 int largestHeight);

// Whether a window manager runs (_NET_SUPPORTING_WM_CHECK on the root
// window); true for a window that is not an X11 one.
bool windowManagerRuns(SDL_Window* window);

}  // namespace x11hints
