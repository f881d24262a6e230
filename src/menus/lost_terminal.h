#pragma once

#include <string>

struct Game;

// No key can come any more (`why` says why): the running game goes into the
// autosave slot through the ordinary save, unless a day had to be left half
// done. Returns what the player is told once the terminal is given back (UTF-8).
std::string saveForLostTerminal(Game& g, const std::string& why);
