#pragma once

#include <cstdint>

#include "platform/clock.h"

// The machine's wall clock and its time zone (TZ, /etc/localtime).
class SystemClock : public Clock {
  public:
    int64_t now() override;
    int32_t utcOffsetAt(int64_t secondsSince1970) override;
};

// A seed from the operating system and the clock, and fresh entropy for each
// reseed of the game's generator.
uint64_t systemSeed();
uint64_t systemEntropy();
