/*
 * Finds, reads and replaces a small text file that holds the window's scale, and prepares two
 * environment variables for the display libraries. Reading reports no failure: a missing file or a
 * bad value leaves the default scale of 0. Writing goes to a file of its own first and gives the
 * reason for a failure in `error`. The last two functions leave a value they find in place and act
 * only through setenv(), so they have to run before Xlib and SDL read those variables.
 */
#include "frontends/window/window_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace {

constexpr std::string_view kScaleKey = "skalierung=";
// As many as the command line takes.
constexpr int kLargestScale = 8;

}  // namespace

std::optional<std::string> windowSettingsPath() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid and is to be ignored.
    if (configHome != nullptr && configHome[0] == '/')
        return std::string(configHome) + "/kalmeranto/fenster.conf";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return std::nullopt;
    return std::string(home) + "/.config/kalmeranto/fenster.conf";
}

WindowSettings readWindowSettings(const std::string& path) {
    WindowSettings settings;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with(kScaleKey)) continue;
        const std::string_view value = std::string_view(line).substr(kScaleKey.size());
        int scale = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), scale);
        // The whole value has to be a number from 1 to 8: "3" is taken, while "3x", "3 " and "9"
        // are passed over. Of several good lines the last one counts.
        if (ec == std::errc{} && end == value.data() + value.size() && scale >= 1 &&
            scale <= kLargestScale) {
            settings.scale = scale;
        }
    }
    return settings;
}

bool writeWindowSettings(const std::string& path, const WindowSettings& settings,
                         std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // In the same folder, so that the rename stays within one file system and swaps the file in a
    // single step; the process number keeps two running games from writing into one file.
    const std::string fresh = path + ".neu." + std::to_string(::getpid());
    {
        std::ofstream out(fresh, std::ios::trunc);
        out << kScaleKey << settings.scale << "\n";
        // Brings a write error, such as a full disk, to light before the stream is tested.
        out.flush();
        if (!out) {
            error = std::strerror(errno);
            fs::remove(fresh, ec);
            return false;
        }
    }
    fs::rename(fresh, path, ec);
    if (ec) {
        // Read before remove(), which overwrites ec.
        error = ec.message();
        fs::remove(fresh, ec);
        return false;
    }
    return true;
}

void keepComposeTableCompiled() {
    const char* given = std::getenv("XCOMPOSECACHE");
    const char* home = std::getenv("HOME");
    if (given != nullptr || home == nullptr || home[0] == '\0') return;
    struct stat st {};
    // Xlib's own per-user cache folder serves when the player made one.
    if (::stat((std::string(home) + "/.compose-cache").c_str(), &st) == 0) return;
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    const std::string base = cacheHome != nullptr && cacheHome[0] == '/'
                                 ? std::string(cacheHome)
                                 : std::string(home) + "/.cache";
    const std::string dir = base + "/kalmeranto/compose";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Xlib writes its cache only into a folder of the player's alone.
    if (ec || ::chmod(dir.c_str(), 0700) != 0) return;
    ::setenv("XCOMPOSECACHE", dir.c_str(), 1);
}

void startNoMessageBus() {
    const char* given = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (given != nullptr && given[0] != '\0') return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    if (runtime != nullptr && runtime[0] == '/' &&
        ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0) {
        return;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}
