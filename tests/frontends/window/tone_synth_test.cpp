#include "frontends/window/tone_synth.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kRate = 48000;

// A stretch of the output where the wave sounds (every sample non-zero).
struct Sounded {
    std::size_t first = 0;
    std::size_t length = 0;
    std::vector<std::size_t> crossings;  // offsets where the sign flips
};

std::vector<Sounded> soundedStretches(const std::vector<int16_t>& s) {
    std::vector<Sounded> out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == 0) {
            ++i;
            continue;
        }
        Sounded run;
        run.first = i;
        while (i < s.size() && s[i] != 0) {
            if (i > run.first && (s[i] > 0) != (s[i - 1] > 0)) run.crossings.push_back(i);
            ++i;
        }
        run.length = i - run.first;
        out.push_back(run);
    }
    return out;
}

double msOf(std::size_t samples) {
    return static_cast<double>(samples) * 1000.0 / kRate;
}

// The frequency between two sign flips: half a period each.
double hzBetween(const Sounded& run, std::size_t from, std::size_t to) {
    const auto flips = static_cast<double>(to - from);
    const auto samples = static_cast<double>(run.crossings[to] - run.crossings[from]);
    return flips * kRate / (2.0 * samples);
}

// The sequences the game plays: the tick of a day, the chime of a news message
// and the error beep, as ScreenKit plays them, with pauses in between.
std::vector<int16_t> gameSounds(ToneSynth& synth) {
    std::vector<int16_t> out;
    synth.tone(150);  // the day's tick
    synth.wait(10, out);
    synth.silence();
    synth.wait(30, out);
    synth.tone(500);  // a news message
    synth.wait(50, out);
    synth.tone(1000);
    synth.wait(50, out);
    synth.silence();
    synth.wait(25, out);
    synth.tone(2000);  // the error beep
    synth.wait(50, out);
    synth.silence();
    synth.wait(5, out);
    return out;
}

TEST(ToneSynth, TheGamesTonesLastTheirDelaysToTheSampleAtTheirFrequencies) {
    ToneSynth synth(kRate);
    const std::vector<int16_t> out = gameSounds(synth);
    // Every millisecond of the game's waits is in the output, none more.
    EXPECT_EQ(out.size(), static_cast<std::size_t>(220 * kRate / 1000));
    const auto runs = soundedStretches(out);
    ASSERT_EQ(runs.size(), 3u);

    const Sounded& tick = runs[0];
    EXPECT_EQ(tick.first, 0u);
    EXPECT_NEAR(msOf(tick.length), 10.0, 1.0);
    ASSERT_GE(tick.crossings.size(), 2u);  // 1.5 periods in 10 ms
    EXPECT_NEAR(hzBetween(tick, 0, tick.crossings.size() - 1), 150.0, 1.0);

    // The chime: 500 Hz for 50 ms straight into 1000 Hz for 50 ms.
    const Sounded& chime = runs[1];
    EXPECT_NEAR(msOf(chime.first), 40.0, 1.0);
    EXPECT_NEAR(msOf(chime.length), 100.0, 1.0);
    const std::size_t change = chime.first + 50 * kRate / 1000;
    std::size_t lastLow = 0;
    while (lastLow + 1 < chime.crossings.size() && chime.crossings[lastLow + 1] < change) ++lastLow;
    EXPECT_NEAR(hzBetween(chime, 0, lastLow), 500.0, 2.0);
    EXPECT_NEAR(hzBetween(chime, lastLow + 1, chime.crossings.size() - 1), 1000.0, 4.0);
    EXPECT_NEAR(static_cast<double>(lastLow + 1), 49.0, 1.0);  // the flips of 25 periods

    const Sounded& beep = runs[2];
    EXPECT_NEAR(msOf(beep.first), 165.0, 1.0);
    EXPECT_NEAR(msOf(beep.length), 50.0, 1.0);
    EXPECT_NEAR(hzBetween(beep, 0, beep.crossings.size() - 1), 2000.0, 10.0);
    EXPECT_NEAR(static_cast<double>(beep.crossings.size()), 200.0, 2.0);

    // Between the tones nothing but silence, and silence after the last.
    for (std::size_t i = tick.first + tick.length; i < chime.first; ++i) ASSERT_EQ(out[i], 0);
    for (std::size_t i = chime.first + chime.length; i < beep.first; ++i) ASSERT_EQ(out[i], 0);
    for (std::size_t i = beep.first + beep.length; i < out.size(); ++i) ASSERT_EQ(out[i], 0);
}

TEST(ToneSynth, TonesRiseWhereTheSoundStartsFallWhereItStopsAndSoundFullBetween) {
    ToneSynth synth(kRate);
    const std::vector<int16_t> out = gameSounds(synth);
    const auto runs = soundedStretches(out);
    ASSERT_EQ(runs.size(), 3u);
    const std::size_t ramp = kRate / 1000;
    for (const Sounded& run : runs) {
        // Only where the sound starts and where it stops: the chime's change
        // of pitch halfway is no edge.
        for (std::size_t k = 0; k < run.length; ++k) {
            const int level = std::abs(out[run.first + k]);
            if (k < ramp || k + ramp >= run.length) {
                ASSERT_LE(level, ToneSynth::kAmplitude);
            } else {
                ASSERT_EQ(level, ToneSynth::kAmplitude) << "sample " << k << " of " << run.length;
            }
        }
        // The first and last samples are quiet, so the tone starts and stops without a click.
        EXPECT_LE(std::abs(out[run.first]), ToneSynth::kAmplitude / 20);
        EXPECT_LE(std::abs(out[run.first + run.length - 1]), ToneSynth::kAmplitude / 20);
        // The rise climbs step by step, the fall comes down step by step.
        for (std::size_t k = 1; k < ramp; ++k) {
            ASSERT_GE(std::abs(out[run.first + k]), std::abs(out[run.first + k - 1]));
            const std::size_t end = run.first + run.length;
            ASSERT_LE(std::abs(out[end - ramp + k]), std::abs(out[end - ramp + k - 1]));
        }
    }
}

TEST(ToneSynth, TheChimeChangesPitchWithoutADip) {
    ToneSynth synth(kRate);
    std::vector<int16_t> out;
    synth.tone(500);
    synth.wait(50, out);
    synth.tone(1000);
    synth.wait(50, out);
    synth.silence();
    synth.flush(out);  // the game waits for a key after the chime
    ASSERT_EQ(out.size(), 100u * kRate / 1000);
    const std::size_t change = 50 * kRate / 1000;
    const std::size_t ramp = kRate / 1000;
    // Full loudness across the change, over two milliseconds on either side.
    for (std::size_t i = change - 2 * ramp; i < change + 2 * ramp; ++i) {
        ASSERT_EQ(std::abs(out[i]), ToneSynth::kAmplitude) << "sample " << i;
    }
    // 500 Hz is 48 samples a half period, 1000 Hz 24: the wave goes straight on.
    EXPECT_EQ(out[change - 1], -ToneSynth::kAmplitude);
    EXPECT_EQ(out[change], ToneSynth::kAmplitude);
    EXPECT_EQ(out[change + 23], ToneSynth::kAmplitude);
    EXPECT_EQ(out[change + 24], -ToneSynth::kAmplitude);
}

TEST(ToneSynth, TheLastMillisecondWaitsForWhatComesNext) {
    const std::size_t ramp = kRate / 1000;
    struct Case {
        const char* name;
        void (*next)(ToneSynth&, std::vector<int16_t>&);
        bool falls;
    };
    const Case cases[] = {
        {"silence and a wait: the tone stops",
         [](ToneSynth& s, std::vector<int16_t>& out) {
             s.silence();
             s.wait(5, out);
         },
         true},
        {"silence and a key wait: the tone stops",
         [](ToneSynth& s, std::vector<int16_t>& out) {
             s.silence();
             s.flush(out);
         },
         true},
        {"another pitch: the sound goes on",
         [](ToneSynth& s, std::vector<int16_t>& out) {
             s.tone(700);
             s.wait(5, out);
         },
         false},
        {"a silence of no time and a tone: the sound goes on",
         [](ToneSynth& s, std::vector<int16_t>& out) {
             s.silence();
             s.tone(500);
             s.wait(5, out);
         },
         false},
    };
    for (const Case& c : cases) {
        ToneSynth synth(kRate);
        std::vector<int16_t> out;
        synth.tone(500);
        synth.wait(10, out);
        EXPECT_EQ(out.size(), 10 * ramp - ramp) << c.name;
        c.next(synth, out);
        ASSERT_GE(out.size(), 10 * ramp) << c.name;
        const int last = std::abs(out[10 * ramp - 1]);
        if (c.falls) {
            EXPECT_LE(last, ToneSynth::kAmplitude / 20) << c.name;
        } else {
            EXPECT_EQ(last, ToneSynth::kAmplitude) << c.name;
        }
        for (std::size_t i = ramp; i < 9 * ramp; ++i) {
            ASSERT_EQ(std::abs(out[i]), ToneSynth::kAmplitude) << c.name << " sample " << i;
        }
    }
}

TEST(ToneSynth, OddRatesCarryTheFractionsSoNoWaitIsLostOrAdded) {
    // 44.1 samples a millisecond: a thousand 1 ms ticks are still exactly a second.
    ToneSynth synth(44100);
    std::vector<int16_t> out;
    synth.tone(150);
    for (int i = 0; i < 1000; ++i) synth.wait(1, out);
    synth.silence();
    synth.flush(out);
    EXPECT_EQ(out.size(), 44100u);
    out.clear();
    synth.wait(7, out);
    EXPECT_EQ(out.size(), 308u);  // 7 x 44.1 = 308.7: the rest waits for the next wait
    synth.wait(3, out);
    EXPECT_EQ(out.size(), 441u);
}

TEST(ToneSynth, NothingSoundsWithoutATone) {
    ToneSynth synth(kRate);
    std::vector<int16_t> out;
    synth.silence();
    synth.wait(20, out);
    synth.tone(0);
    synth.wait(20, out);
    EXPECT_EQ(out.size(), 1920u);
    for (int16_t s : out) ASSERT_EQ(s, 0);
    EXPECT_FALSE(synth.sounding());
}

}  // namespace
