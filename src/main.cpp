#include <cstdio>
#include <exception>

#include "game.h"
#include "menus/main_menu.h"
#include "platform/rng.h"
#include "platform/terminal_console.h"
#include "state/save_slots.h"

int main() {
    try {
        // The console is destroyed (and the terminal given back) before any
        // message below is printed.
        TerminalConsole console(kStatusLineRow);
        Rng rng = Rng::fromClock();
        SlotFiles saves;
        Game game(console, rng, saves);
        return programMain(game);
    } catch (const TerminalUnavailable& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "KALMERANTO 1993: %s\n", e.what());
        return 1;
    } catch (...) {
        std::fputs("KALMERANTO 1993: unerwarteter Fehler\n", stderr);
        return 1;
    }
}
