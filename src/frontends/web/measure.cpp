// How long one busy day step and a ten-year time shift take in this browser:
// the same company and the same days as the native benchmarks
// (bench/day_step_bench.cpp, bench/save_bench.cpp), for comparing the two.
#include <emscripten.h>

#include <cstdio>

#include "../bench/busy_game.h"
#include "../tests/support/busy_company.h"
#include "game.h"
#include "platform/headless_console.h"
#include "sim/day_step.h"
#include "sim/time_shift.h"
#include "state/calendar.h"
#include "state/save_slots.h"

namespace {

// The measured days are no closing days; nothing is saved.
class NoStorage : public SlotStorage {
  public:
    std::optional<std::string> unavailableReason() override {
        return "keine Spielstände beim Messen";
    }
    ReadResult read(const std::string&, std::size_t) override { return {}; }
    WriteResult write(const std::string&, std::string_view) override {
        return {false, "beim Messen"};
    }
    std::optional<std::string> location() override { return std::nullopt; }
};

class FixedClock : public Clock {
  public:
    int64_t now() override { return 0; }
    int32_t utcOffsetAt(int64_t) override { return 0; }
};

}  // namespace

// The mean time of one day step in microseconds, over `steps` runs of the same day.
extern "C" EMSCRIPTEN_KEEPALIVE double kal_measure_day_step(int steps) {
    HeadlessConsole console;
    Rng rng{17};
    Rng player{99};
    NoStorage storage;
    FixedClock clock;
    SlotFiles saves(storage, clock);
    Game game{console, rng, saves};
    busy::setUpBusyCompany(game.state, player);
    for (int i = 0; i < 10; ++i) runDayStep(game);
    const GameState start = game.state;
    // The page's clock is coarse (0.1 ms without cross-origin isolation): all
    // the steps are timed as one, less the copies of the state between them.
    const double began = emscripten_get_now();
    for (int i = 0; i < steps; ++i) {
        game.state = start;
        console.clearRecords();
        runDayStep(game);
    }
    const double stepped = emscripten_get_now();
    for (int i = 0; i < steps; ++i) {
        game.state = start;
        console.clearRecords();
    }
    const double copied = emscripten_get_now();
    return ((stepped - began) - (copied - stepped)) * 1000 / steps;
}

// The mean time of a ten-year time shift of the busy company in milliseconds,
// over `runs` shifts: the typed date, Space for each report page, nothing saved.
extern "C" EMSCRIPTEN_KEEPALIVE double kal_measure_time_shift(int runs) {
    NoSaves saves;
    BusyGame b(saves);
    const Date from = dateOfDay(b.start.dayNumber);
    char target[16];
    std::snprintf(target, sizeof target, "%02d%02d%04d", from.day, from.month, from.year + 10);
    double spent = 0;
    for (int i = 0; i < runs; ++i) {
        b.game.state = b.start;
        b.console.clearRecords();
        b.console.pushText(target);
        b.console.pushByte('\r');
        for (int page = 0; page < 6 * 121; ++page) b.console.pushByte(' ');
        const double began = emscripten_get_now();
        timeShift(b.game);
        spent += emscripten_get_now() - began;
    }
    return spent / runs;
}
