/*
 * Checks that the generator gives a new sequence after each reseed, replays exactly from equal
 * seeds and clock values, and keeps its draws inside the requested range. The clock is passed in
 * as a function, so a test can freeze it or step it and control everything that randomize gets
 * from outside.
 */
#include "platform/rng.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes the generator by reference, so the draws advance the caller's own. With 32 values below a
// million, two different sequences have practically no chance of matching.
std::vector<int> draws(Rng& rng, int n, int count = 32) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(rng.random(n));
    return out;
}

TEST(Rng, ReseedsWithTheSameClockValueNeverRepeatASequence) {
    // A time shift reseeds many times within one clock tick: the clock answers the same.
    Rng rng(1234, [] { return uint64_t{42}; });
    rng.randomize();
    const std::vector<int> first = draws(rng, 1000000);
    rng.randomize();
    const std::vector<int> second = draws(rng, 1000000);
    EXPECT_NE(first, second);

    // Back-to-back reseeds with nothing drawn in between differ as well.
    Rng a(99, [] { return uint64_t{7}; });
    a.randomize();
    const std::vector<int> afterOne = draws(a, 1000000);
    // Same seed and same frozen clock as a, but reseeded twice. If a reseed depended on the clock
    // alone, both would give the same draws.
    Rng b(99, [] { return uint64_t{7}; });
    b.randomize();
    b.randomize();
    EXPECT_NE(afterOne, draws(b, 1000000));
}

TEST(Rng, TheSameSeedAndEntropyReplayTheSameGame) {
    // Each generator has its own counter, so both see the clock values 1, 2, 3 and so on, as long
    // as they ask for it equally often.
    uint64_t tickA = 0, tickB = 0;
    Rng a(5, [&] { return ++tickA; });
    Rng b(5, [&] { return ++tickB; });
    for (int round = 0; round < 5; ++round) {
        a.randomize();
        b.randomize();
        EXPECT_EQ(draws(a, 100), draws(b, 100));
    }
    // Reseeding leaves the recorded starting seed alone.
    EXPECT_EQ(a.initialSeed(), 5u);
}

TEST(Rng, RandomStaysInsideItsRangeAndCoversIt) {
    Rng rng(77);
    for (int n : {2, 3, 7, 10, 16, 100, 2000, 6000, 50000}) {
        std::vector<int> seen(static_cast<std::size_t>(n), 0);
        // Small ranges get 200 draws per value, enough to judge how even they are. Large ones get
        // 20 per value and are checked for range only.
        const int count = n <= 100 ? 200 * n : 20 * n;
        for (int i = 0; i < count; ++i) {
            const int v = rng.random(n);
            // These must be ASSERTs: they end the test before an out-of-range value is used as an
            // index into seen.
            ASSERT_GE(v, 0) << n;
            ASSERT_LT(v, n) << n;
            ++seen[static_cast<std::size_t>(v)];
        }
        if (n <= 100) {
            // Roughly uniform: every value near its share of 200 draws.
            for (int v = 0; v < n; ++v) {
                // The spread around 200 is about 14 at most, so a margin of 80 leaves ample room
                // for chance.
                EXPECT_GT(seen[static_cast<std::size_t>(v)], 120) << n << ": " << v;
                EXPECT_LT(seen[static_cast<std::size_t>(v)], 280) << n << ": " << v;
            }
        }
    }
    // A range of one value or less gives 0.
    for (int n : {1, 0, -5}) EXPECT_EQ(rng.random(n), 0) << n;
}

TEST(Rng, StaysInRangeAfterManyReseeds) {
    Rng rng(3, [] { return uint64_t{0}; });
    for (int i = 0; i < 10000; ++i) {
        rng.randomize();
        const int v = rng.random(3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
    }
}

}  // namespace
