#pragma once

#include "platform/console.h"
#include "platform/rng.h"
#include "state/game_state.h"
#include "ui/screen_kit.h"

// The one context every screen and routine works on.
struct Game {
    Game(Console& c, Rng& r) : ui(state, c), console(c), rng(r) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GameState state;  // replaced wholesale by startNewGame and by loading
    ScreenKit ui;     // draws into its TextBuffer, reads state's option flags
    Console& console;
    Rng& rng;
};

// Jumps that do not return. Thrown on the way and caught only by programMain,
// so every screen in between is left properly.
struct JumpToMainMenu {};
struct EndProgram {
    int exitCode = 0;
};
