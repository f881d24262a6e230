#include "support/monkey.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "plant/facility_rules.h"
#include "purchasing/purchase_rules.h"
#include "replay/replay.h"
#include "state/goods.h"
#include "support/invariants.h"
#include "support/save_fixtures.h"

namespace {

// A failing run is cut down to the shortest script found, and the game it ends in is
// kept as a recording in the test's own temporary folder, for a regression case.
void reportFailure(const MonkeyOptions& o, const MonkeyReport& r) {
    const uint64_t seed = o.seed;
    std::fprintf(stderr, "seed %llu, key %ld: %s\n", static_cast<unsigned long long>(seed),
                 r.violationKey, r.violation->c_str());
    const std::vector<uint8_t> shortest = minimisedFailure(o, r.bytes, 400);
    if (shortest.empty()) {
        ADD_FAILURE() << "seed " << seed << ": " << *r.violation
                      << " (it fails without a single key: the failure does not depend on what "
                         "is typed)";
        return;
    }
    MonkeyOptions again = o;
    again.replay = &shortest;
    again.record = true;
    const MonkeyReport kept = runMonkey(again);
    const std::string path =
        ::testing::TempDir() + "kalmeranto-monkey-seed" + std::to_string(seed) + ".aufzeichnung";
    std::ofstream(path) << kept.recording;
    std::fprintf(stderr, "kept as %s (copy it to tests/data/monkey/)\n", path.c_str());
    ADD_FAILURE() << "seed " << seed << ", key " << r.violationKey << ": " << *r.violation
                  << " (shortest script: " << shortest.size() << " bytes, recorded in " << path
                  << ")";
}

void printReport(uint64_t seed, const MonkeyReport& r, double seconds) {
    std::printf(
        "seed %llu: %ld keys, %ld days, %ld games, %ld checks (%ld between days), %ld orders, "
        "%ld transports, %ld production days, %ld sales, %ld payments, %zu screens, %.1f s\n",
        static_cast<unsigned long long>(seed), r.keys, r.days, r.games, r.checks, r.flowChecks,
        r.orders, r.transports, r.productions, r.sales, r.payments, r.screens.size(), seconds);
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
    EXPECT_GE(r.keys, o.keys);  // an errand's keys may go past the last one
    // An honest monkey gets around: the calendar moves and many screens are seen.
    EXPECT_GT(r.days, 100);
    EXPECT_GT(r.screens.size(), 20u);
    // And it runs a business, each step of which the conservation laws saw.
    EXPECT_GT(r.orders, 0);
    EXPECT_GT(r.transports, 0);
    EXPECT_GT(r.productions, 0);
    EXPECT_GT(r.sales, 0);
    EXPECT_GT(r.payments, 0);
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
    o.seed = 29;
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
        {"a transport the monkey sent that left its goods at their origin",
         [] {
             return [last = std::optional<GameState>()](GameState& s) mutable {
                 if (last && s.transportCount == last->transportCount + 1) {
                     const Transport& t = s.transports[s.transportCount];
                     for (const GoodsClass cls :
                          {GoodsClass::RawMaterial, GoodsClass::TradeGood, GoodsClass::Product}) {
                         if (goodsKindOf(cls) != t.goodsKind) continue;
                         for (int l = 1; l <= kLocations; ++l)
                             if (stockOf(*last, cls, l, t.item) - stockOf(s, cls, l, t.item) ==
                                 t.quantity)
                                 stockOf(s, cls, l, t.item) += t.quantity;
                     }
                 }
                 last = s;
             };
         },
         " Einheiten mehr"},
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

// A recorded game checked the way the monkey checks: every invariant before each key
// and at the end, and the conservation laws from one state between two days to the
// next, unless a new game or a load replaced the state in between.
class InvariantWatch : public ReplayPacer {
  public:
    bool beforeKey(const GameState& s, bool inADay) override {
        check(s, inADay);
        return true;
    }
    void atEnd(const GameState& s, bool inADay) override { check(s, inADay); }
    std::vector<std::string> found;

  private:
    void check(const GameState& s, bool inADay) {
        // Before the first new game (title page, company name) there is no game yet.
        if (s.locationName[1].empty()) return;
        for (std::string& v : invariantViolations(s)) found.push_back(std::move(v));
        if (inADay) return;
        const bool sameGame = settled_ && settled_->companyName == s.companyName &&
                              s.dayNumber >= settled_->dayNumber &&
                              s.dayNumber <= settled_->dayNumber + 1;
        if (sameGame)
            for (std::string& v : flowViolations(*settled_, s)) found.push_back(std::move(v));
        settled_ = s;
    }
    std::optional<GameState> settled_;
};

// Failures found once and fixed since: each is the recording of the game a minimised
// run ended in, replayed as every recording is.
TEST(MonkeyRegressions, KeptFailuresStayFixed) {
    const std::filesystem::path dir = std::filesystem::path(KALMERANTO_TEST_DATA) / "monkey";
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".aufzeichnung") continue;
        ++kept;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        InvariantWatch watch;
        const ReplayOutcome outcome = replayRecording(text, nullptr, &watch);
        EXPECT_EQ(outcome.status, ReplayOutcome::Status::Finished)
            << entry.path().filename() << ": " << outcome.message;
        EXPECT_TRUE(watch.found.empty())
            << entry.path().filename() << ": " << (watch.found.empty() ? "" : watch.found.front());
    }
    // A folder without a kept failure would make this a test that cannot fail.
    EXPECT_GT(kept, 0) << "no kept failure in " << dir;
}

// The monkey's recording of a run is the game the program played: replayed, it ends
// where the run ended, with the same state.
TEST(MonkeyRegressions, ARunsRecordingReplaysToItsEnd) {
    TempSaveHome home;
    MonkeyOptions o;
    o.seed = 3;
    o.keys = 3000;
    o.record = true;
    const MonkeyReport r = runMonkey(o);
    ASSERT_FALSE(r.violation) << *r.violation;
    ASSERT_FALSE(r.recording.empty());
    InvariantWatch watch;
    const ReplayOutcome outcome = replayRecording(r.recording, nullptr, &watch);
    EXPECT_EQ(outcome.status, ReplayOutcome::Status::Finished) << outcome.message;
    EXPECT_TRUE(watch.found.empty());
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
