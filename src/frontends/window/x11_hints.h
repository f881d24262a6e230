#pragma once

#include <SDL.h>

// What SDL 2 cannot tell an X11 window manager or find out from it.
namespace x11hints {

// Tells the window manager (WM_NORMAL_HINTS) that the window grows and
// shrinks in steps of `width` x `height`, from nothing: whole scales of the
// picture. Nothing when the window is not an X11 one.
void askForSizeSteps(SDL_Window* window, int width, int height);

// Whether a window manager runs (_NET_SUPPORTING_WM_CHECK on the root
// window); true for a window that is not an X11 one.
bool windowManagerRuns(SDL_Window* window);

}  // namespace x11hints
