#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "../tests/support/busy_company.h"
#include "frontends/native/folder_slot_storage.h"
#include "game.h"
#include "platform/headless_console.h"
#include "sim/day_step.h"
#include "state/calendar.h"
#include "state/save_slots.h"

namespace {

// The closing day autosaves: keep that out of the real home folder.
const bool kPrivateSaveFolder = [] {
    char folder[] = "/tmp/kalmeranto-bench-XXXXXX";
    return mkdtemp(folder) != nullptr && setenv("XDG_DATA_HOME", folder, 1) == 0;
}();

// A busy company on an ordinary day, messages off, as the time shift runs it.
struct BusyGame {
    HeadlessConsole console;
    Rng rng{17};
    Rng player{99};
    FolderSaves saves;
    Game game{console, rng, saves};
    GameState start;

    BusyGame() {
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

void BM_DayStepBusyCompany(benchmark::State& st) {
    BusyGame b;
    for (auto _ : st) {
        st.PauseTiming();
        b.game.state = b.start;
        b.console.clearRecords();
        st.ResumeTiming();
        runDayStep(b.game);
        benchmark::DoNotOptimize(b.game.state.capital);
    }
}
BENCHMARK(BM_DayStepBusyCompany)->Unit(benchmark::kMicrosecond);

// The first of a month: the closing with its six report pages drawn.
void BM_DayStepWithMonthlyClosing(benchmark::State& st) {
    BusyGame b;
    while (dateOfDay(b.game.state.dayNumber + 1).day != 1) b.step();
    const GameState eve = b.game.state;
    for (auto _ : st) {
        st.PauseTiming();
        b.game.state = eve;
        b.console.clearRecords();
        for (int page = 0; page < 6; ++page) b.console.pushByte(' ');
        st.ResumeTiming();
        runDayStep(b.game);
        benchmark::DoNotOptimize(b.game.state.capital);
    }
}
BENCHMARK(BM_DayStepWithMonthlyClosing)->Unit(benchmark::kMicrosecond);

// Ten years of day steps on the busy company, the player keeping it busy every day
// (that top-up is part of the time measured).
void BM_TenYearsOfDaySteps(benchmark::State& st) {
    BusyGame b;
    const int days = dayNumberOfDate({2, 1, 2003}) - b.start.dayNumber;
    for (auto _ : st) {
        st.PauseTiming();
        b.game.state = b.start;
        b.console.clearRecords();
        st.ResumeTiming();
        for (int d = 0; d < days; ++d) {
            b.step();
            busy::keepBusy(b.game.state, b.player);
        }
        benchmark::DoNotOptimize(b.game.state.capital);
    }
    st.counters["days"] = days;
}
BENCHMARK(BM_TenYearsOfDaySteps)->Unit(benchmark::kMillisecond);

}  // namespace
