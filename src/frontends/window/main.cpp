#include <SDL.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <variant>

#include "frontends/native/play.h"
#include "frontends/native/recording_file.h"
#include "frontends/window/kept_game.h"
#include "frontends/window/window_console.h"
#include "frontends/window/window_options.h"

namespace {

// What a lost window ends with, as a lost terminal does in the terminal edition.
constexpr int kLostExitCode = 1;

}  // namespace

int main(int argc, char** argv) {
    const auto options = windowCommandLine(argc, argv, std::cout, std::cerr);
    if (const int* exitCode = std::get_if<int>(&options)) return *exitCode;
    const WindowOptions& chosen = std::get<WindowOptions>(options);
    FileRecordSink sink;
    if (!chosen.recordTo.empty()) {
        std::string error;
        if (!sink.open(chosen.recordTo, error)) {
            std::fprintf(stderr, "KALMERANTO 1993: Aufzeichnung nicht möglich: %s\n",
                         error.c_str());
            return 1;
        }
    }
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "KALMERANTO 1993: %s\n", SDL_GetError());
        return 1;
    }
    // A display that went away must not end the game through a write to it.
    std::signal(SIGPIPE, SIG_IGN);
    int status = kLostExitCode;
    KeptGame kept;
    try {
        // The window is gone before any message below is printed.
        WindowConsole console(chosen, [&kept](const char* reason) {
            const std::string told = kept.save(reason);
            std::fprintf(stderr, "KALMERANTO 1993: %s\n", told.c_str());
            ::_exit(kLostExitCode);
        });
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
    return status;
}
