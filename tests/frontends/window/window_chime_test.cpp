// The news chime as the audio device gets it: SDL's disk driver writes every
// sample the device plays into a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontends/window/disk_audio.h"
#include "frontends/window/sdl_test_env.h"
#include "frontends/window/tone_synth.h"
#include "frontends/window/window_console.h"

namespace {

TEST(WindowChime, TheDeviceGetsTheChimeWholeWithoutAGapOrADipWhereThePitchChanges) {
    const std::string file =
        ::testing::TempDir() + "kalmeranto_window_chime_" + std::to_string(::getpid()) + ".raw";
    std::remove(file.c_str());
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    constexpr int kChimes = 5;
    {
        DummySdl sdl("disk");
        WindowConsole console{WindowOptions{}};
        ASSERT_TRUE(console.hasSound()) << SDL_GetError();
        for (int i = 0; i < kChimes; ++i) {
            // As ScreenKit plays it before a news message, which then waits for Space.
            console.tone(500);
            console.delay(50);
            console.tone(1000);
            console.delay(50);
            console.silence();
            pushText("x");
            EXPECT_EQ(console.readByte(), 'x');
            console.delay(100);
        }
        console.delay(100);  // the device plays the rest
    }
    const std::vector<int16_t> played = playedSamples(file);
    std::remove(file.c_str());
    const std::size_t ramp = 48;
    const std::size_t length = 100 * 48;
    int found = 0;
    for (std::size_t i = 0; i < played.size();) {
        if (played[i] == 0) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < played.size() && played[end] != 0) ++end;
        ++found;
        ASSERT_EQ(end - i, length) << "chime " << found << " at sample " << i;
        for (std::size_t k = ramp; k + ramp < length; ++k) {
            ASSERT_EQ(std::abs(played[i + k]), ToneSynth::kAmplitude)
                << "chime " << found << ", " << k << " samples in";
        }
        i = end;
    }
    EXPECT_EQ(found, kChimes);
}

}  // namespace
