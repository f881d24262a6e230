#pragma once

#include <stdlib.h>

#include "../tests/support/busy_company.h"
#include "game.h"
#include "platform/headless_console.h"
#include "sim/day_step.h"
#include "state/calendar.h"
#include "state/save_service.h"

// A service that keeps nothing: the same run as with the slot files, without saving.
class NoSaves : public SaveService {
  public:
    std::optional<std::string> unavailableReason() override { return std::nullopt; }
    SaveResult save(const GameState&, int) override { return {true, {}}; }
    LoadResult load(int) override { return {}; }
    SlotSummary slotSummary(int) override { return {}; }
};

// A busy company on an ordinary day, messages off, as the time shift runs it.
struct BusyGame {
    HeadlessConsole console;
    Rng rng{17};
    Rng player{99};
    Game game;
    GameState start;

    explicit BusyGame(SaveService& saves) : game(console, rng, saves) {
        busy::setUpBusyCompany(game.state, player);
        // Run into the month so every list is in its working shape.
        for (int i = 0; i < 10; ++i) step();
        start = game.state;
    }

    void step() {
        if (dateOfDay(game.state.dayNumber + 1).day == 1)
            for (int page = 0; page < 6; ++page) console.pushByte(' ');
        runDayStep(game);
    }
};
