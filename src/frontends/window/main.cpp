#include <SDL.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <variant>

#include "frontends/native/play.h"
#include "frontends/native/recording_file.h"
#include "frontends/window/kept_game.h"
#include "frontends/window/window_console.h"
#include "frontends/window/window_options.h"
#include "frontends/window/window_settings.h"

namespace {

// What a lost window ends with, as a lost terminal does in the terminal edition.
constexpr int kLostExitCode = 1;

// Notes the window's scale as the game leaves it, on every way out.
struct ScaleAtTheEnd {
    const WindowConsole& console;
    int& scale;
    ~ScaleAtTheEnd() { scale = console.scale(); }
};

// The scale the window had is the one it opens with next time.
void rememberScale(const std::optional<std::string>& path, WindowSettings settings, int scale) {
    if (!path || scale <= 0 || scale == settings.scale) return;
    settings.scale = scale;
    std::string error;
    if (!writeWindowSettings(*path, settings, error)) {
        std::fprintf(stderr,
                     "KALMERANTO 1993: Die Einstellungen ließen sich nicht sichern (%s): %s\n",
                     path->c_str(), error.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = windowCommandLine(argc, argv, std::cout, std::cerr);
    if (const int* exitCode = std::get_if<int>(&options)) return *exitCode;
    WindowOptions chosen = std::get<WindowOptions>(options);
    const auto settingsPath = windowSettingsPath();
    const WindowSettings settings =
        settingsPath ? readWindowSettings(*settingsPath) : WindowSettings{};
    if (chosen.scale == 0) chosen.scale = settings.scale;
    FileRecordSink sink;
    if (!chosen.recordTo.empty()) {
        std::string error;
        if (!sink.open(chosen.recordTo, error)) {
            std::fprintf(stderr, "KALMERANTO 1993: Aufzeichnung nicht möglich: %s\n",
                         error.c_str());
            return 1;
        }
    }
    keepComposeTableCompiled();
    startNoMessageBus();
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "KALMERANTO 1993: %s\n", SDL_GetError());
        return 1;
    }
    // A display that went away must not end the game through a write to it.
    std::signal(SIGPIPE, SIG_IGN);
    int status = kLostExitCode;
    int lastScale = 0;
    KeptGame kept;
    try {
        // The window is gone before any message below is printed.
        WindowConsole console(chosen, [&kept](const char* reason) {
            const std::string told = kept.save(reason);
            std::fprintf(stderr, "KALMERANTO 1993: %s\n", told.c_str());
            ::_exit(kLostExitCode);
        });
        const ScaleAtTheEnd noted{console, lastScale};
        status =
            playOnThisMachine(console, chosen.recordTo.empty() ? nullptr : &sink, [&](Game& game) {
                kept.follow(game);
                console.onKeyWait([&kept] { kept.keep(); });
            });
    } catch (const WindowUnavailable& e) {
        std::fprintf(stderr, "KALMERANTO 1993: %s\n", e.what());
    } catch (const TerminalLost& e) {
        std::fprintf(stderr, "KALMERANTO 1993: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "KALMERANTO 1993: %s\n", e.what());
    } catch (...) {
        std::fputs("KALMERANTO 1993: unerwarteter Fehler\n", stderr);
    }
    SDL_Quit();
    rememberScale(settingsPath, settings, lastScale);
    return status;
}
