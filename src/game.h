#pragma once

#include "platform/console.h"
#include "platform/rng.h"
#include "state/game_state.h"
#include "state/save_service.h"
#include "ui/screen_kit.h"

// The one context every screen and routine works on.
struct Game {
    Game(Console& c, Rng& r, SaveService& s) : ui(state, c), console(c), rng(r), saves(s) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GameState state;  // replaced wholesale by startNewGame and by loading
    ScreenKit ui;     // draws into its TextBuffer, reads state's option flags
    Console& console;
    Rng& rng;
    SaveService& saves;  // the slot files in play; the monthly autosave goes there too
    // The DIREKTWAHL window, which ends every chooser as it ends every menu. The menus
    // put it here at program start, so that the areas need not know the menu tree.
    void (*directSelection)(Game&) = nullptr;
};

// Opens DIREKTWAHL where a chooser offers it; nothing where no menu tree was set up.
inline void openDirectSelection(Game& g) {
    if (g.directSelection) g.directSelection(g);
}

// Jumps that do not return. Thrown on the way and caught only by programMain,
// so every screen in between is left properly.
struct JumpToMainMenu {};
struct EndProgram {
    int exitCode = 0;
};
