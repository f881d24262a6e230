#pragma once

#include <cstdint>
#include <vector>

// The PC speaker as samples: a square wave at the frequency the game asks for,
// sounding from tone() until silence(). Time passes only through wait(), and a
// wait of ms milliseconds is exactly ms x rate / 1000 samples (the fractions
// carried on), so every tone lasts the game's own delay to the sample.
// A tone that starts out of silence rises within a millisecond and one that
// stops falls within a millisecond, so neither clicks. The last millisecond of
// a tone is held back until it is known whether it stops or goes on.
// Plain arithmetic, no audio device: the window hands the samples on.
class ToneSynth {
  public:
    static constexpr int16_t kAmplitude = 6000;

    explicit ToneSynth(int sampleRate);

    int sampleRate() const { return rate_; }
    bool sounding() const { return hz_ > 0; }

    // Each appends the samples that are settled to `out`.
    void tone(int hz, std::vector<int16_t>& out);
    void silence(std::vector<int16_t>& out);
    void wait(int ms, std::vector<int16_t>& out);

  private:
    int rampSamples() const { return rate_ / 1000 > 0 ? rate_ / 1000 : 1; }
    void release(std::vector<int16_t>& out, bool fadeOut);

    int rate_;
    int hz_ = 0;
    long long phase_ = 0;        // in 1/rate of a period
    long long remainder_ = 0;    // of ms x rate / 1000 not yet given out
    int risen_ = 0;              // samples of the current tone's rise so far
    std::vector<int16_t> held_;  // the tail of the sounding tone
};
