/*
 * Takes the time, the local zone's offset and seed material from the operating system.
 */
#include "frontends/native/system_clock.h"

#include <chrono>
#include <ctime>
#include <random>

int64_t SystemClock::now() {
    return static_cast<int64_t>(std::time(nullptr));
}

int32_t SystemClock::utcOffsetAt(int64_t secondsSince1970) {
    const auto tt = static_cast<std::time_t>(secondsSince1970);
    std::tm tm{};
    if (localtime_r(&tt, &tm) == nullptr) return 0;
    // Seconds east of UTC at that moment, daylight saving included: 3600 for UTC+1.
    return static_cast<int32_t>(tm.tm_gmtoff);
}

uint64_t systemEntropy() {
    return static_cast<uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

uint64_t systemSeed() {
    std::random_device device;
    return systemEntropy() ^ (static_cast<uint64_t>(device()) << 32) ^ device();
}
