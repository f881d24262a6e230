#pragma once

#include <string>

// What the window's title says: the game's name; while a game runs, the
// company and the day's date, as on the status line; and the sound's state
// while it is off ("Ton aus") or just after Ctrl+T switched it.
std::string windowTitle(const std::string& company, const std::string& date,
                        const std::string& soundNote);

// The sound's part of the title: a notice just after a switch, or "Ton aus"
// for as long as the sound is off.
std::string soundNote(bool muted, const char* notice);
