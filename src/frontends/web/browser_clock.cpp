/*
 * Reads the time, the time zone and random words through JavaScript and hands them to the game's
 * clock and generator.
 */
#include "frontends/web/browser_clock.h"

#include <emscripten.h>

// clang-format off
EM_JS(double, kal_now_ms, (), { return Date.now(); });
// JavaScript counts minutes from local time to UTC, so the sign flips: two hours ahead gives -120,
// hence 7200 seconds.
EM_JS(int, kal_utc_offset_at, (double ms), { return -new Date(ms).getTimezoneOffset() * 60; });
EM_JS(uint32_t, kal_random32, (), {
    const word = new Uint32Array(1);
    crypto.getRandomValues(word);
    return word[0];
});
// clang-format on

int64_t BrowserClock::now() {
    return static_cast<int64_t>(kal_now_ms() / 1000);
}

int32_t BrowserClock::utcOffsetAt(int64_t secondsSince1970) {
    return kal_utc_offset_at(static_cast<double>(secondsSince1970) * 1000);
}

namespace {

uint64_t browserEntropy() {
    // One random word fills each half; the time is only mixed in.
    return (uint64_t{kal_random32()} << 32) ^ kal_random32() ^ static_cast<uint64_t>(kal_now_ms());
}

}  // namespace

Rng browserRng() {
    return Rng(browserEntropy(), browserEntropy);
}

uint64_t browserSeed() {
    return browserEntropy();
}

Rng::EntropySource browserEntropySource() {
    return browserEntropy;
}
