#pragma once

#include <cstdint>
#include <vector>

// The PC speaker as samples: a square wave at the frequency the game asks for,
// sounding from tone() until silence(). Time passes only through wait(), and a
// wait of ms milliseconds is exactly ms x rate / 1000 samples (the fractions
// carried on), so every tone lasts the game's own delay to the sample.
// The game plays each tone as tone, wait, silence (the chime as two tones, one
// wait each), so each wait's stretch of a tone rises within its first
// millisecond and falls within its last: no clicks, and nothing is held back
// that a late silence() could leave the device waiting for.
// Plain arithmetic, no audio device: the window hands the samples on.
class ToneSynth {
  public:
    static constexpr int16_t kAmplitude = 6000;

    explicit ToneSynth(int sampleRate);

    int sampleRate() const { return rate_; }
    bool sounding() const { return hz_ > 0; }

    void tone(int hz);
    void silence() { hz_ = 0; }
    // Appends the samples of a wait of `ms`: the tone, or silence.
    void wait(int ms, std::vector<int16_t>& out);

  private:
    int rate_;
    int hz_ = 0;
    long long phase_ = 0;      // in 1/rate of a period
    long long remainder_ = 0;  // of ms x rate / 1000 not yet given out
};
