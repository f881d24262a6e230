#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "state/game_state.h"

// A player who types anything: the real game from program start on a console whose
// keys come from a seeded generator that looks at the screen the way a player does
// (a field takes digits, a pause takes Space, a question J or N, a menu the cursor
// keys and Return), now and then a direct-selection code, a time shift, a new game,
// a save or a load, and now and then any key at all; from the main menu it often
// runs its company's errands (rent, order, staff and feed a factory, ship, sell,
// pay) through the screens. After every key and every simulated day the game
// state must keep every invariant.
struct MonkeyOptions {
    uint64_t seed = 1;
    long keys = 10000;  // keystrokes to type before stopping
    // Replays these bytes instead of generating keys (a kept failure); stops at their end.
    const std::vector<uint8_t>* replay = nullptr;
    // Console calls (draws, tones, delays) allowed between two key reads.
    long stepBudget = 5'000'000;
    // Records each program start's game, so the report holds the one the run ended in.
    bool record = false;
    // Breaks the game on purpose before each check made between two days, to show that
    // the monkey notices.
    std::function<void(GameState&)> sabotage;
};

struct MonkeyReport {
    long keys = 0;        // keystrokes typed
    long days = 0;        // days the calendar moved, over all games
    long checks = 0;      // invariant checks made
    long flowChecks = 0;  // of them, conservation checks between two days
    // What the conservation checks saw the company do between two of their states.
    long orders = 0;                      // purchase orders placed
    long transports = 0;                  // transports sent
    long productions = 0;                 // days on which the factories added to the finished goods
    long sales = 0;                       // sales booked as revenue
    long payments = 0;                    // supplier invoices paid
    long games = 0;                       // program starts
    std::map<std::string, long> screens;  // screen title -> times entered
    std::optional<std::string> violation;
    long violationKey = -1;      // the keystroke after which it was found
    std::vector<uint8_t> bytes;  // everything typed, for a replay
    // With `record`: the recording of the last program start, the game the run ended in.
    std::string recording;
};

// Runs the game under the monkey. Saved games go to the folder in XDG_DATA_HOME,
// which the caller points at a private folder.
MonkeyReport runMonkey(const MonkeyOptions& options);

// The shortest byte script found that still breaks an invariant (greedy removal of
// ever smaller chunks), given one that does. `runs` bounds the replays tried, and so
// does a time budget: a long script is cut as far as two minutes allow.
std::vector<uint8_t> minimisedFailure(const MonkeyOptions& options, std::vector<uint8_t> bytes,
                                      int runs);
