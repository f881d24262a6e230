#pragma once

#include <SDL.h>

#include <functional>

// Xlib answers a broken display connection (the X server killed, the client
// killed by xkill or a window manager's force-quit) and every protocol error
// (a request on a window destroyed from outside) by ending the program with
// exit code 1, without a word of the game's and without a save. The guard puts
// the window edition's own answers in their place, for the whole process.
namespace x11guard {

// What is done once the display connection is gone for good. It must end the
// program (Xlib goes on no further than that) and must not touch the display.
using DisplayLost = std::function<void(const char* reason)>;

// Puts the handlers in place, before SDL opens the display. Protocol errors
// are passed over; a lost connection ends the program with a word on stderr.
void install();

// The window to watch, when SDL drives it through X11: a lost connection
// calls `lost` first.
void guard(SDL_Window* window, DisplayLost lost);

// Takes in the errors of the window's end and forgets the window and `lost`:
// called after the window is destroyed, before SDL closes the display.
void release();

// Takes note of the window's own DestroyNotify among SDL's events.
void notice(const SDL_Event& ev);

// Whether the window was destroyed by another client (xdotool windowclose,
// XDestroyWindow): told by its DestroyNotify or by an error about the window.
bool windowGone();

}  // namespace x11guard
