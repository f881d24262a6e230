#include "frontends/window/tone_synth.h"

#include <algorithm>

ToneSynth::ToneSynth(int sampleRate)
    : rate_(sampleRate > 0 ? sampleRate : 1), ramp_(std::max(rate_ / 1000, 1)) {}

void ToneSynth::tone(int hz) {
    if (hz <= 0) {
        silence();
        return;
    }
    // A silence that lasted no time at all stopped nothing.
    const bool carriesOn = hz_ > 0 || (stopping_ && !tail_.empty());
    stopping_ = false;
    if (!carriesOn) {
        phase_ = 0;
        risen_ = 0;
    }
    hz_ = std::min(hz, rate_ / 2);
}

void ToneSynth::silence() {
    if (hz_ > 0) stopping_ = true;
    hz_ = 0;
}

void ToneSynth::emitTail(bool falling, std::vector<int16_t>& out) {
    const auto held = static_cast<long long>(tail_.size());
    for (long long i = 0; i < held; ++i) {
        long long value = tail_[static_cast<std::size_t>(i)];
        // The last sample keeps a little of the wave: the tone lasts what it
        // sounds, down to its final sample.
        const long long edge = held - i;
        if (falling && edge < ramp_) value = value * edge / ramp_;
        out.push_back(static_cast<int16_t>(value));
    }
    tail_.clear();
}

void ToneSynth::flush(std::vector<int16_t>& out) {
    emitTail(stopping_, out);
    stopping_ = false;
}

void ToneSynth::wait(int ms, std::vector<int16_t>& out) {
    if (ms <= 0) return;
    const long long total = static_cast<long long>(ms) * rate_ + remainder_;
    const long long count = total / 1000;
    remainder_ = total % 1000;
    if (hz_ <= 0) {
        flush(out);
        out.insert(out.end(), static_cast<std::size_t>(count), int16_t{0});
        return;
    }
    for (long long i = 0; i < count; ++i) {
        long long value = phase_ * 2 < rate_ ? kAmplitude : -kAmplitude;
        ++risen_;
        if (risen_ < ramp_) value = value * risen_ / ramp_;
        tail_.push_back(static_cast<int16_t>(value));
        phase_ += hz_;
        if (phase_ >= rate_) phase_ -= rate_;
    }
    // All but the last millisecond goes out; that one may yet be the fall.
    const std::size_t keep = static_cast<std::size_t>(ramp_);
    if (tail_.size() > keep) {
        const auto ready = static_cast<std::ptrdiff_t>(tail_.size() - keep);
        out.insert(out.end(), tail_.begin(), tail_.begin() + ready);
        tail_.erase(tail_.begin(), tail_.begin() + ready);
    }
}
