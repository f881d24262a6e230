#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/console.h"
#include "platform/dos_key.h"

// What the window does itself with a key instead of passing it to the game.
enum class WindowCommand { None, ToggleFullScreen, ToggleSound };

// Alt+Return switches full screen, Ctrl+T the sound.
WindowCommand windowCommandOf(const SDL_KeyboardEvent& key);
// The same keys as the game's key help lists them.
std::vector<OwnKey> windowCommandKeys();

// The keys that come as key events: Return, Escape, Backspace, Tab, Space, F1 to
// F12, the arrows and the block above them, the keypad's Enter and, while Num
// Lock is off, its arrows, Pos1, Ende, Bild auf/ab, Einfg and Entf, and Ctrl
// with a letter as its control code (Ctrl-C is 3, an ordinary key). Characters,
// the keypad's digits with Num Lock on among them, come as text input.
std::optional<DosKey> dosKeyFromKeyDown(const SDL_KeyboardEvent& key);

// The characters of a text input event (UTF-8) as CP437 keys; a space comes
// as its key event instead, characters CP437 lacks give nothing.
std::vector<DosKey> dosKeysFromText(const char* utf8);
