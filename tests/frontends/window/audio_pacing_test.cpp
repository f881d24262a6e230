#include "frontends/window/audio_pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "frontends/window/tone_synth.h"

namespace {

constexpr int kRate = 48000;
constexpr std::size_t kDeviceFrames = 256;

// An audio device as SDL runs one on its own thread: every period it takes a
// buffer from the queue and, should the queue hold less, plays silence for the
// rest. Time is in microseconds of a clock the test moves.
struct Device {
    long long periodUs;
    long long nextPullUs;
    std::deque<int16_t> queue;
    std::vector<int16_t> played;

    void runUntil(long long us) {
        for (; nextPullUs <= us; nextPullUs += periodUs) {
            const std::size_t take = std::min(kDeviceFrames, queue.size());
            played.insert(played.end(), queue.begin(), queue.begin() + static_cast<long>(take));
            queue.erase(queue.begin(), queue.begin() + static_cast<long>(take));
            played.insert(played.end(), kDeviceFrames - take, int16_t{0});
        }
    }
};

// The window's side of a wait as WindowConsole does it, on a machine that
// wakes the game `lateUs` after each deadline and takes `workUs` between waits
// (drawing, the day's sums).
struct PacedGame {
    Device& device;
    long long lateUs;
    long long workUs;
    ToneSynth synth{kRate};
    AudioPacing pacing{kRate};
    long long nowUs = 0;

    void queue(const std::vector<int16_t>& samples, bool& paced) {
        paced = false;
        if (samples.empty()) return;
        const bool quiet =
            std::all_of(samples.begin(), samples.end(), [](int16_t v) { return v == 0; });
        device.runUntil(nowUs);
        if (!pacing.queues(quiet, device.queue.size())) return;
        device.queue.insert(device.queue.end(), samples.begin(), samples.end());
        paced = true;
    }
    void delay(int ms) {
        std::vector<int16_t> samples;
        synth.wait(ms, samples);
        bool paced = false;
        queue(samples, paced);
        const long long start = nowUs;
        for (;;) {
            device.runUntil(nowUs);
            const int elapsed = static_cast<int>((nowUs - start) / 1000);
            const int left = pacing.remainingMs(paced, device.queue.size(), elapsed, ms);
            if (left <= 0) break;
            nowUs += left * 1000LL + lateUs;
        }
        nowUs += workUs;
    }
    // The game waits for a key: what the synth still holds goes out first.
    void keyWait(long long playerUs) {
        std::vector<int16_t> samples;
        synth.flush(samples);
        bool paced = false;
        queue(samples, paced);
        nowUs += playerUs;
        device.runUntil(nowUs);
    }
    void chime() {
        synth.tone(500);
        delay(50);
        synth.tone(1000);
        delay(50);
        synth.silence();
    }
};

struct Sound {
    std::size_t first;
    std::size_t length;
};

// Stretches of sound, split where silence lasts `apartMs` or longer; each
// stretch's gaps (runs of silence inside it) are counted.
std::vector<Sound> soundsApart(const std::vector<int16_t>& s, int apartMs, int& gaps) {
    std::vector<Sound> out;
    const std::size_t apart = static_cast<std::size_t>(kRate) * apartMs / 1000;
    gaps = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == 0) ++i;
        if (i == s.size()) break;
        Sound run{i, 0};
        std::size_t end = i;
        while (i < s.size()) {
            if (s[i] != 0) {
                end = ++i;
                continue;
            }
            std::size_t zeros = i;
            while (zeros < s.size() && s[zeros] == 0) ++zeros;
            if (zeros - i >= apart || zeros == s.size()) break;
            ++gaps;
            i = zeros;
        }
        run.length = end - run.first;
        out.push_back(run);
        i = end;
    }
    return out;
}

std::string caseName(long long periodUs, long long lateUs) {
    return "device period " + std::to_string(periodUs) + " us, game " + std::to_string(lateUs) +
           " us late";
}

TEST(AudioPacing, AChimeNeverFindsTheQueueDryHoweverLateTheGameWakes) {
    // 5000 us: SDL's disk driver, which takes 5.33 ms of samples every 5 ms;
    // 5333 us: a device that plays in real time. The lateness is how long a
    // busy machine leaves the woken game waiting for a core.
    for (const long long periodUs : {5000LL, 5333LL}) {
        for (const long long lateUs : {0LL, 3000LL, 9000LL, 16000LL, 30000LL, 60000LL}) {
            Device device{periodUs, 1700, {}, {}};
            PacedGame game{device, lateUs, lateUs / 2};
            for (int i = 0; i < 20; ++i) {
                // The chime goes into the queue whole before the game waits at all.
                const long long before = game.nowUs;
                game.chime();
                EXPECT_EQ(game.nowUs - before, 2 * game.workUs) << caseName(periodUs, lateUs);
                game.keyWait(300000 + 7919LL * i);  // the player reads, then presses Space
            }
            int gaps = 0;
            const std::vector<Sound> chimes = soundsApart(device.played, 20, gaps);
            const std::string name = caseName(periodUs, lateUs);
            EXPECT_EQ(gaps, 0) << name;
            ASSERT_EQ(chimes.size(), 20u) << name;
            for (const Sound& c : chimes) EXPECT_EQ(c.length, 100u * kRate / 1000) << name;
        }
    }
}

TEST(AudioPacing, APauseInASequenceKeepsItsLengthAndTheGameStaysCloseBehindItsSound) {
    // The day's tick, a pause, the error beep: the beep starts 40 ms after the
    // tick started, as the game's waits say, however the game's wake-ups fall.
    for (const long long lateUs : {0LL, 9000LL}) {
        Device device{5000, 900, {}, {}};
        PacedGame game{device, lateUs, 0};
        game.synth.tone(150);
        game.delay(10);
        game.synth.silence();
        game.delay(30);
        game.synth.tone(2000);
        game.delay(50);
        game.synth.silence();
        const long long gameDoneUs = game.nowUs;
        game.keyWait(500000);
        int gaps = 0;
        const std::vector<Sound> sounds = soundsApart(device.played, 20, gaps);
        ASSERT_EQ(sounds.size(), 2u) << lateUs;
        EXPECT_EQ(sounds[1].first - sounds[0].first, 40u * kRate / 1000) << lateUs;
        EXPECT_EQ(sounds[1].length, 50u * kRate / 1000) << lateUs;
        // The game is done with its waits before its sound is, by at most
        // what the queue keeps, and the sound started within a device buffer.
        const std::size_t lastPull = (sounds[1].first + sounds[1].length) / kDeviceFrames;
        const long long soundEndUs = 900 + static_cast<long long>(lastPull + 1) * device.periodUs;
        EXPECT_LE(soundEndUs - gameDoneUs, (AudioPacing::kKeepMs + 6) * 1000LL) << lateUs;
        EXPECT_LE(sounds[0].first, kDeviceFrames) << lateUs;
    }
}

TEST(AudioPacing, WaitsWithoutSoundOrWithAStuckDeviceLastTheirTimeOnTheClock) {
    const AudioPacing pacing(kRate);
    // Silence on an empty queue is not queued, and goes by the clock.
    EXPECT_FALSE(pacing.queues(true, 0));
    EXPECT_TRUE(pacing.queues(true, 100));
    EXPECT_TRUE(pacing.queues(false, 0));
    EXPECT_EQ(pacing.remainingMs(false, 0, 0, 2000), 2000);
    EXPECT_EQ(pacing.remainingMs(false, 0, 1500, 2000), 500);
    // A device that takes nothing: the wait still ends on time, and the queue
    // stops growing at a second.
    EXPECT_EQ(pacing.remainingMs(true, 48000, 50, 50), 0);
    EXPECT_EQ(pacing.remainingMs(true, 48000, 10, 50), 40);
    EXPECT_FALSE(pacing.queues(false, 48001));
}

}  // namespace
