#pragma once

#include <optional>
#include <string>

// What the window edition remembers from one start to the next, in its own
// settings file (not in a saved game): $XDG_CONFIG_HOME/kalmeranto/fenster.conf,
// or ~/.config/kalmeranto/fenster.conf. One "name=value" a line.
struct WindowSettings {
    int scale = 0;  // the scale the player last chose; 0: none yet
};

// Where the file is; nothing without XDG_CONFIG_HOME (absolute) and HOME.
std::optional<std::string> windowSettingsPath();

// What the file says; what it lacks, or cannot say, stays at its default.
WindowSettings readWindowSettings(const std::string& path);

// Writes the file whole (a new file renamed over the old one), making its
// folder. False with the reason in `error` when it cannot.
bool writeWindowSettings(const std::string& path, const WindowSettings& settings,
                         std::string& error);
