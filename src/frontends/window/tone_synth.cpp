#include "frontends/window/tone_synth.h"

#include <algorithm>

ToneSynth::ToneSynth(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : 1) {}

void ToneSynth::tone(int hz) {
    if (hz_ <= 0) phase_ = 0;
    // A change of pitch goes straight on: the wave keeps its phase.
    hz_ = hz > 0 ? std::min(hz, rate_ / 2) : 0;
}

void ToneSynth::wait(int ms, std::vector<int16_t>& out) {
    if (ms <= 0) return;
    const long long total = static_cast<long long>(ms) * rate_ + remainder_;
    const long long count = total / 1000;
    remainder_ = total % 1000;
    if (hz_ <= 0) {
        out.insert(out.end(), static_cast<std::size_t>(count), int16_t{0});
        return;
    }
    // The rise and the fall share a short stretch between them.
    const long long ramp = std::min<long long>(std::max(rate_ / 1000, 1), (count + 1) / 2);
    for (long long i = 0; i < count; ++i) {
        long long value = phase_ * 2 < rate_ ? kAmplitude : -kAmplitude;
        // The first and last samples keep a little of the wave: the tone
        // lasts what it sounds, down to its final sample.
        const long long edge = std::min(i + 1, count - i);
        if (edge < ramp) value = value * edge / ramp;
        out.push_back(static_cast<int16_t>(value));
        phase_ += hz_;
        if (phase_ >= rate_) phase_ -= rate_;
    }
}
