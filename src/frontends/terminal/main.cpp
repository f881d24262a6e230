#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>

#include "frontends/native/folder_slot_storage.h"
#include "frontends/native/system_clock.h"
#include "frontends/terminal/terminal_console.h"
#include "game.h"
#include "menus/command_line.h"
#include "menus/main_menu.h"
#include "platform/rng.h"
#include "state/save_slots.h"

namespace {

// After the terminal has been given back: a stop asked for by a signal ends
// the way that signal would have ended the program.
int endOnStopSignal(int exitCode) {
    if (const int sig = TerminalConsole::stopSignal()) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto answered = answerCommandLine(argc, argv, std::cout, std::cerr)) return *answered;
    // A save beyond the file-size limit is then refused by the write like one
    // on a full disk, instead of killing the game in the middle of it.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        // The console is destroyed (and the terminal given back) before any
        // message below is printed.
        TerminalConsole console(kStatusLineRow);
        Rng rng = systemRng();
        FolderSlotStorage storage;
        SystemClock clock;
        SlotFiles saves(storage, clock);
        Game game(console, rng, saves);
        return programMain(game);
    } catch (const TerminalUnavailable& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const TerminalLost& e) {
        std::fprintf(stderr, "KALMERANTO 1993: %s\n", e.what());
        return endOnStopSignal(1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "KALMERANTO 1993: %s\n", e.what());
        return 1;
    } catch (...) {
        std::fputs("KALMERANTO 1993: unerwarteter Fehler\n", stderr);
        return 1;
    }
}
