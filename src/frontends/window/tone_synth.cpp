#include "frontends/window/tone_synth.h"

#include <algorithm>

ToneSynth::ToneSynth(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : 1) {}

void ToneSynth::release(std::vector<int16_t>& out, bool fadeOut) {
    const auto n = static_cast<int>(held_.size());
    if (fadeOut) {
        for (int k = 0; k < n; ++k) {
            // The last sample keeps a little of the wave: the tone's length is
            // what it sounds, down to its final sample.
            const long long scaled =
                static_cast<long long>(held_[static_cast<std::size_t>(k)]) * (n - k) / n;
            held_[static_cast<std::size_t>(k)] = static_cast<int16_t>(scaled);
        }
    }
    out.insert(out.end(), held_.begin(), held_.end());
    held_.clear();
}

void ToneSynth::tone(int hz, std::vector<int16_t>& out) {
    if (hz <= 0) {
        silence(out);
        return;
    }
    if (hz_ <= 0) {
        phase_ = 0;
        risen_ = 0;
    }
    // A change of pitch goes straight on: the wave keeps its phase.
    release(out, false);
    hz_ = std::min(hz, rate_ / 2);
}

void ToneSynth::silence(std::vector<int16_t>& out) {
    if (hz_ > 0) release(out, true);
    hz_ = 0;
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
    const int ramp = rampSamples();
    for (long long i = 0; i < count; ++i) {
        long long value = phase_ * 2 < rate_ ? kAmplitude : -kAmplitude;
        if (risen_ < ramp) {
            ++risen_;
            value = value * risen_ / ramp;
        }
        held_.push_back(static_cast<int16_t>(value));
        phase_ += hz_;
        if (phase_ >= rate_) phase_ -= rate_;
    }
    if (static_cast<int>(held_.size()) > ramp) {
        const auto settled = held_.size() - static_cast<std::size_t>(ramp);
        out.insert(out.end(), held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(settled));
        held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(settled));
    }
}
