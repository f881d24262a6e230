#include "frontends/window/audio_pacing.h"

#include <algorithm>

AudioPacing::AudioPacing(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : 1) {}

bool AudioPacing::queues(bool quiet, std::size_t queued) const {
    if (queued > static_cast<std::size_t>(rate_) * kMostQueuedMs / 1000) return false;
    return !quiet || queued > 0;
}

int AudioPacing::remainingMs(bool paced, std::size_t queued, int elapsedMs, int ms) const {
    const int onTheClock = std::max(ms - elapsedMs, 0);
    if (!paced) return onTheClock;
    const std::size_t keep = static_cast<std::size_t>(rate_) * kKeepMs / 1000;
    if (queued <= keep) return 0;
    // Rounded up: a wake-up a little early would only ask again.
    const std::size_t toPlay = queued - keep;
    const std::size_t rate = static_cast<std::size_t>(rate_);
    const auto untilKept = static_cast<long long>((toPlay * 1000 + rate - 1) / rate);
    // Never longer than the game asked for: a device slower than the clock
    // lets the queue grow a little instead.
    return static_cast<int>(std::min<long long>(untilKept, onTheClock));
}
