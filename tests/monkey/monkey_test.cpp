#include "support/monkey.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "plant/facility_rules.h"
#include "purchasing/purchase_rules.h"
#include "support/save_fixtures.h"

namespace {

// A kept failure: the seed of the game and the bytes that broke it, one per number.
struct KeptRun {
    uint64_t seed = 0;
    std::vector<uint8_t> bytes;
};

KeptRun readKeptRun(const std::filesystem::path& file) {
    std::ifstream in(file);
    KeptRun run;
    std::string word;
    in >> word >> run.seed;
    int b = 0;
    while (in >> b) run.bytes.push_back(static_cast<uint8_t>(b));
    return run;
}

void keepRun(uint64_t seed, const std::vector<uint8_t>& bytes) {
    const std::string name = "monkey-seed" + std::to_string(seed) + ".keys";
    std::ofstream out(name);
    out << "seed " << seed << "\n";
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out << int{bytes[i]} << (i % 20 == 19 ? "\n" : " ");
    out << "\n";
    std::fprintf(stderr, "kept as %s (copy it to tests/data/monkey/)\n", name.c_str());
}

// A failing run is cut down to the shortest script found and kept for a regression case.
void reportFailure(const MonkeyOptions& o, const MonkeyReport& r) {
    const uint64_t seed = o.seed;
    std::fprintf(stderr, "seed %llu, key %ld: %s\n", static_cast<unsigned long long>(seed),
                 r.violationKey, r.violation->c_str());
    const std::vector<uint8_t> shortest = minimisedFailure(o, r.bytes, 400);
    keepRun(seed, shortest);
    ADD_FAILURE() << "seed " << seed << ", key " << r.violationKey << ": " << *r.violation
                  << " (shortest script: " << shortest.size() << " bytes)";
}

void printReport(uint64_t seed, const MonkeyReport& r, double seconds) {
    std::printf(
        "seed %llu: %ld keys, %ld days, %ld games, %ld checks (%ld between days), %ld transports "
        "sent, %zu screens, %.1f s\n",
        static_cast<unsigned long long>(seed), r.keys, r.days, r.games, r.checks, r.flowChecks,
        r.transports, r.screens.size(), seconds);
}

// The short run of the test suite: a few seeds, each a long game of anything. Each
// seed is a suite of its own, so the runs share the machine's cores.
void playSeed(uint64_t seed) {
    TempSaveHome home;
    MonkeyOptions o;
    o.seed = seed;
    o.keys = 60000;
    const auto start = std::chrono::steady_clock::now();
    const MonkeyReport r = runMonkey(o);
    printReport(seed, r,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (r.violation) reportFailure(o, r);
    EXPECT_EQ(r.keys, o.keys);
    // An honest monkey gets around: the calendar moves and many screens are seen.
    EXPECT_GT(r.days, 100);
    EXPECT_GT(r.screens.size(), 20u);
}

TEST(MonkeySeed1, KeepsEveryInvariantWhateverIsTyped) {
    playSeed(1);
}
TEST(MonkeySeed2, KeepsEveryInvariantWhateverIsTyped) {
    playSeed(2);
}
TEST(MonkeySeed3, KeepsEveryInvariantWhateverIsTyped) {
    playSeed(3);
}
TEST(MonkeySeed4, KeepsEveryInvariantWhateverIsTyped) {
    playSeed(4);
}
TEST(MonkeySeed5, KeepsEveryInvariantWhateverIsTyped) {
    playSeed(5);
}
TEST(MonkeySeed6, KeepsEveryInvariantWhateverIsTyped) {
    playSeed(6);
}
TEST(MonkeySeed7, KeepsEveryInvariantWhateverIsTyped) {
    playSeed(7);
}
TEST(MonkeySeed8, KeepsEveryInvariantWhateverIsTyped) {
    playSeed(8);
}

// The monkey is only worth its runs if it fails when the game breaks: a state that
// turns its capital into no number on one day of January 1993 is found, and
// the script is cut down to what reaches that day.
TEST(MonkeyHonesty, ABrokenInvariantStopsTheRunAndIsMinimised) {
    TempSaveHome home;
    MonkeyOptions o;
    o.seed = 11;
    o.keys = 20000;
    o.sabotage = [](GameState& s) {
        if (s.dayNumber == 20) s.capital = std::numeric_limits<double>::quiet_NaN();
    };
    const MonkeyReport r = runMonkey(o);
    ASSERT_TRUE(r.violation);
    EXPECT_NE(r.violation->find("capital"), std::string::npos) << *r.violation;
    EXPECT_LT(r.keys, o.keys);
    const std::vector<uint8_t> shortest = minimisedFailure(o, r.bytes, 40);
    EXPECT_LT(shortest.size(), r.bytes.size());
    MonkeyOptions replay = o;
    replay.replay = &shortest;
    EXPECT_TRUE(runMonkey(replay).violation);
}

// The conservation laws catch what no single state shows: each sabotage is found, and
// before the run ends.
TEST(MonkeyHonesty, GoodsAndMoneyThatComeFromNowhereOrVanishAreFound) {
    struct Case {
        const char* what;
        std::function<std::function<void(GameState&)>()> sabotage;
        const char* named;
    };
    const Case cases[] = {
        {"a transport of goods that never left a store",
         [] {
             return [done = false](GameState& s) mutable {
                 if (done || s.dayNumber < 20) return;
                 Transport t;
                 t.destination = 2;
                 t.goodsKind = kTransportRaw;
                 t.item = 1;
                 t.quantity = 100;
                 t.arrivalDay = static_cast<DayNumber>(s.dayNumber + 5);
                 done = appendRecord(s.transports, s.transportCount, t);
             };
         },
         "Rohstoff 1"},
        {"an order placed and then lost",
         [] {
             return [placed = false, lost = false](GameState& s) mutable {
                 if (lost || s.dayNumber < 20) return;
                 if (placed) {
                     removeRecord(s.rawOrders, s.rawOrderCount, s.rawOrderCount);
                     lost = true;
                     return;
                 }
                 // A real order through the rules, so that only its loss breaks a law.
                 if (acquireFacilities(s, Tenure::Rented, 1, kPurchasingOffice, 1) !=
                     FacilityRefusal::None)
                     return;
                 placed =
                     placePurchaseOrder(s, GoodsClass::RawMaterial, 1, 1, 10) == OrderRefusal::None;
             };
         },
         "Bestellung"},
        {"money from nowhere, a little every time",
         [] {
             return [](GameState& s) {
                 if (s.dayNumber >= 20) s.capital += 1000;
             };
         },
         "Geld aus dem Nichts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempSaveHome home;
        MonkeyOptions o;
        o.seed = 11;
        o.keys = 20000;
        o.sabotage = c.sabotage();
        const MonkeyReport r = runMonkey(o);
        ASSERT_TRUE(r.violation);
        EXPECT_NE(r.violation->find(c.named), std::string::npos) << *r.violation;
        EXPECT_LT(r.keys, o.keys);
    }
}

// Failures found once and fixed since: each replays its shortest script. A folder
// without any would make this a test that cannot fail, so that fails too.
TEST(MonkeyRegressions, KeptFailuresStayFixed) {
    TempSaveHome home;
    const std::filesystem::path dir = std::filesystem::path(KALMERANTO_TEST_DATA) / "monkey";
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".keys") continue;
        ++kept;
        const KeptRun run = readKeptRun(entry.path());
        ASSERT_FALSE(run.bytes.empty()) << entry.path().filename() << " holds no keys";
        MonkeyOptions o;
        o.seed = run.seed;
        o.replay = &run.bytes;
        const MonkeyReport r = runMonkey(o);
        EXPECT_FALSE(r.violation) << entry.path().filename() << ": " << r.violation.value_or("");
        EXPECT_EQ(r.keys, static_cast<long>(run.bytes.size())) << entry.path().filename();
    }
    EXPECT_GT(kept, 0) << "no kept failure (*.keys) in " << dir;
}

// The long run, outside the suite: KALMERANTO_MONKEY_KEYS=10000000 with an optional
// KALMERANTO_MONKEY_SEED; prints the figures and every screen with its count.
TEST(MonkeyLongRun, ReportsItsFigures) {
    const char* keys = std::getenv("KALMERANTO_MONKEY_KEYS");
    if (!keys) GTEST_SKIP() << "set KALMERANTO_MONKEY_KEYS for the long run";
    TempSaveHome home;
    const char* seedText = std::getenv("KALMERANTO_MONKEY_SEED");
    const uint64_t seed = seedText ? std::strtoull(seedText, nullptr, 10) : 1993;
    MonkeyOptions o;
    o.seed = seed;
    o.keys = std::strtol(keys, nullptr, 10);
    const auto start = std::chrono::steady_clock::now();
    const MonkeyReport r = runMonkey(o);
    printReport(seed, r,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    for (const auto& [title, count] : r.screens) std::printf("  %8ld  %s\n", count, title.c_str());
    if (r.violation) reportFailure(o, r);
}

}  // namespace
