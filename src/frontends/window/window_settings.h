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

// Xlib's input method reads the locale's table of composed characters (dead
// keys) at every start, the largest part of the time to the first frame;
// compiled once, it is kept in a cache folder where the player has none:
// $XDG_CACHE_HOME/kalmeranto/compose (or ~/.cache/...), in XCOMPOSECACHE.
void keepComposeTableCompiled();

// SDL connects to the desktop's message bus at its start. Where there is none
// to be found (no DBUS_SESSION_BUS_ADDRESS, no $XDG_RUNTIME_DIR/bus), libdbus
// would start a bus daemon of its own for the display, one that outlives the
// game and serves nothing it uses, and the try alone costs a process start
// before the first frame: the address then names no bus.
void startNoMessageBus();
