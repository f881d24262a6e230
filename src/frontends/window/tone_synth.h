#pragma once

#include <cstdint>
#include <vector>

// The PC speaker as samples: a square wave at the frequency the game asks for,
// sounding from tone() until silence(). Time passes only through wait(), and a
// wait of ms milliseconds is exactly ms x rate / 1000 samples (the fractions
// carried on), so every tone lasts the game's own delay to the sample.
// Like the speaker, a change of pitch goes straight on, wave and loudness
// unbroken (the chime's 500 Hz into its 1000 Hz); only where the sound starts
// it rises within a millisecond, and where it stops it falls within its last,
// so that it neither clicks nor dips. Whether a wait's end is the sound's end
// is known only at the next call, so the last millisecond of a sounding wait
// is held back until then (or until flush()).
// Plain arithmetic, no audio device: the window hands the samples on.
class ToneSynth {
  public:
    static constexpr int16_t kAmplitude = 6000;

    explicit ToneSynth(int sampleRate);

    int sampleRate() const { return rate_; }
    bool sounding() const { return hz_ > 0; }

    // A tone right after silence(), with no wait between, carries the sound on.
    void tone(int hz);
    void silence();
    // Appends the samples of a wait of `ms`: the tone, or silence.
    void wait(int ms, std::vector<int16_t>& out);
    // Appends what is held back: the fall of a tone that was silenced, or the
    // last stretch of one that sounds on.
    void flush(std::vector<int16_t>& out);

  private:
    void emitTail(bool falling, std::vector<int16_t>& out);

    int rate_;
    int ramp_;  // samples of the rise and of the fall
    int hz_ = 0;
    long long phase_ = 0;      // in 1/rate of a period
    long long remainder_ = 0;  // of ms x rate / 1000 not yet given out
    long long risen_ = 0;      // samples since the sound started
    bool stopping_ = false;    // silence() came after the held samples
    std::vector<int16_t> tail_;
};
