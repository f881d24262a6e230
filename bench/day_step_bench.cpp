#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>

#include "busy_game.h"
#include "frontends/native/folder_slot_storage.h"
#include "state/domains.h"

namespace {

// The closing day autosaves: keep that out of the real home folder.
const bool kPrivateSaveFolder = [] {
    char folder[] = "/tmp/kalmeranto-bench-XXXXXX";
    return mkdtemp(folder) != nullptr && setenv("XDG_DATA_HOME", folder, 1) == 0;
}();

struct BusyFolderGame {
    FolderSaves saves;
    BusyGame busy{saves};
};

void BM_DayStepBusyCompany(benchmark::State& st) {
    BusyFolderGame folder;
    BusyGame& b = folder.busy;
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

// The same day timed as the browser edition times it (web/measure.cpp): many
// steps as one, less the copies of the state between them, so neither figure
// carries the cost of pausing a clock (each iteration reports one step).
void BM_DayStepBusyCompanyBatched(benchmark::State& st) {
    BusyFolderGame folder;
    BusyGame& b = folder.busy;
    constexpr int kSteps = 3000;
    for (auto _ : st) {
        const auto began = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) {
            b.game.state = b.start;
            b.console.clearRecords();
            runDayStep(b.game);
            benchmark::DoNotOptimize(b.game.state.capital);
        }
        const auto stepped = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) {
            b.game.state = b.start;
            b.console.clearRecords();
            benchmark::DoNotOptimize(b.game.state.capital);
        }
        const auto copied = std::chrono::steady_clock::now();
        st.SetIterationTime(
            std::chrono::duration<double>((stepped - began) - (copied - stepped)).count() / kSteps);
    }
}
BENCHMARK(BM_DayStepBusyCompanyBatched)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

// The day's end check that keeps every number within the save's domains, on the
// busy company: part of every day step above.
void BM_KeepWithinDomainsBusyCompany(benchmark::State& st) {
    BusyFolderGame folder;
    GameState s = folder.busy.start;
    for (auto _ : st) {
        keepWithinDomains(s);
        benchmark::DoNotOptimize(s.capital);
    }
}
BENCHMARK(BM_KeepWithinDomainsBusyCompany)->Unit(benchmark::kMicrosecond);

// The first of a month: the closing with its six report pages drawn.
void BM_DayStepWithMonthlyClosing(benchmark::State& st) {
    BusyFolderGame folder;
    BusyGame& b = folder.busy;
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
    BusyFolderGame folder;
    BusyGame& b = folder.busy;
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
