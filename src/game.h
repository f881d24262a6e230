#pragma once

#include "platform/console.h"
#include "platform/rng.h"
#include "state/game_state.h"
#include "state/save_service.h"
#include "ui/screen_kit.h"

// Whoever follows the course of the game from day to day: a recording notes
// where it went, a replay checks that it goes the same way.
class CourseWatcher {
  public:
    virtual ~CourseWatcher() = default;
    // The month's closing is done and the first day of the new month has run.
    virtual void monthClosed(const GameState& state) = 0;
    // A day has run to its end (after a month's closing and its autosave).
    virtual void dayEnded(const GameState& /*state*/) {}
};

// The one context every screen and routine works on.
struct Game {
    Game(Console& c, Rng& r, SaveService& s) : ui(state, c), console(c), rng(r), saves(s) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GameState state;  // replaced wholesale by startNewGame and by loading
    // False until the company name is typed: before that there is no game to save.
    bool begun = false;
    ScreenKit ui;  // draws into its TextBuffer, reads state's option flags
    Console& console;
    Rng& rng;
    SaveService& saves;  // the slot files in play; the monthly autosave goes there too
    CourseWatcher* course = nullptr;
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
