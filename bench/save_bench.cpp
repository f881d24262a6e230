#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "../tests/support/memory_storage.h"
#include "busy_game.h"
#include "sim/time_shift.h"
#include "state/save_slots.h"

// What a save costs beside what the JSON library needs for the same document, the
// slot lists with every slot full, and the time shift with and without its
// monthly autosave.

namespace {

constexpr int64_t kSavedAt = 1798000000;

GameState busyState() {
    NoSaves none;
    BusyGame b(none);
    return b.start;
}

GameState newGameState() {
    GameState s;
    Rng rng(5);
    startNewGame(s, rng);
    return s;
}

std::string textOf(const GameState& s) {
    std::string error;
    return saveText(s, kSavedAt, error).value();
}

void saveOf(benchmark::State& st, const GameState& s) {
    std::string error;
    for (auto _ : st) {
        auto text = saveText(s, kSavedAt, error);
        benchmark::DoNotOptimize(text);
    }
    st.counters["bytes"] = static_cast<double>(textOf(s).size());
}

// The reference: the library's dump of the same document, and a CRC over it.
void dumpOf(benchmark::State& st, const GameState& s) {
    const auto doc = nlohmann::ordered_json::parse(textOf(s));
    for (auto _ : st) {
        std::string text = doc.dump(1);
        benchmark::DoNotOptimize(crc32(text));
        benchmark::DoNotOptimize(text);
    }
}

void BM_SaveBusyCompany(benchmark::State& st) {
    saveOf(st, busyState());
}
BENCHMARK(BM_SaveBusyCompany)->Unit(benchmark::kMicrosecond);

void BM_ReferenceDumpAndCrcBusyCompany(benchmark::State& st) {
    dumpOf(st, busyState());
}
BENCHMARK(BM_ReferenceDumpAndCrcBusyCompany)->Unit(benchmark::kMicrosecond);

void BM_SaveNewGame(benchmark::State& st) {
    saveOf(st, newGameState());
}
BENCHMARK(BM_SaveNewGame)->Unit(benchmark::kMicrosecond);

void BM_ReferenceDumpAndCrcNewGame(benchmark::State& st) {
    dumpOf(st, newGameState());
}
BENCHMARK(BM_ReferenceDumpAndCrcNewGame)->Unit(benchmark::kMicrosecond);

void BM_LoadBusyCompany(benchmark::State& st) {
    const std::string text = textOf(busyState());
    for (auto _ : st) {
        LoadResult r = parseSaveText(text);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_LoadBusyCompany)->Unit(benchmark::kMicrosecond);

// Nine full slots and the autosave, each a busy company.
struct FullSlots {
    MemoryStorage storage;
    SteppingClock clock;
    FullSlots() {
        const GameState s = busyState();
        SlotFiles writer(storage, clock);
        for (int slot = kAutosaveSlot; slot <= kSaveSlots; ++slot) writer.save(s, slot);
    }
};

void openSlotList(SlotFiles& files) {
    for (int slot = 1; slot <= kSaveSlots; ++slot)
        benchmark::DoNotOptimize(files.slotSummary(slot));
    benchmark::DoNotOptimize(files.slotSummary(kAutosaveSlot));
}

// The first opening in a game that has not seen these files yet.
void BM_SlotListFirstOpening(benchmark::State& st) {
    FullSlots full;
    for (auto _ : st) {
        SlotFiles files(full.storage, full.clock);
        openSlotList(files);
    }
}
BENCHMARK(BM_SlotListFirstOpening)->Unit(benchmark::kMillisecond);

// Every later opening, the files unchanged or written by this game.
void BM_SlotListOpening(benchmark::State& st) {
    FullSlots full;
    SlotFiles files(full.storage, full.clock);
    openSlotList(files);
    for (auto _ : st) openSlotList(files);
}
BENCHMARK(BM_SlotListOpening)->Unit(benchmark::kMillisecond);

// Ten years of the busy company through the time shift, headless: typed date,
// Space for each page of the monthly reports.
void timeShiftTenYears(benchmark::State& st, SaveService& saves) {
    BusyGame b(saves);
    const Date from = dateOfDay(b.start.dayNumber);
    char target[16];
    std::snprintf(target, sizeof target, "%02d%02d%04d", from.day, from.month, from.year + 10);
    int months = 0;
    for (auto _ : st) {
        st.PauseTiming();
        b.game.state = b.start;
        b.console.clearRecords();
        b.console.pushText(target);
        b.console.pushByte('\r');
        for (int page = 0; page < 6 * 121; ++page) b.console.pushByte(' ');
        const int startDay = b.game.state.dayNumber;
        st.ResumeTiming();
        timeShift(b.game);
        st.PauseTiming();
        months = 0;
        for (int d = startDay + 1; d <= b.game.state.dayNumber; ++d)
            if (dateOfDay(d).day == 1) ++months;
        st.ResumeTiming();
    }
    st.counters["autosaves"] = months;
}

void BM_TimeShiftTenYearsWithAutosaves(benchmark::State& st) {
    MemoryStorage storage;
    SteppingClock clock;
    SlotFiles saves(storage, clock);
    timeShiftTenYears(st, saves);
}
BENCHMARK(BM_TimeShiftTenYearsWithAutosaves)->Unit(benchmark::kMillisecond);

void BM_TimeShiftTenYearsWithoutSaving(benchmark::State& st) {
    NoSaves saves;
    timeShiftTenYears(st, saves);
}
BENCHMARK(BM_TimeShiftTenYearsWithoutSaving)->Unit(benchmark::kMillisecond);

}  // namespace
