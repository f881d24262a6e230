#pragma once

#include <cstdint>

#include "platform/clock.h"
#include "platform/rng.h"

// The machine's wall clock and its time zone (TZ, /etc/localtime).
class SystemClock : public Clock {
  public:
    int64_t now() override;
    int32_t utcOffsetAt(int64_t secondsSince1970) override;
};

// A generator seeded from the operating system and the clock; every reseed draws
// fresh entropy the same way.
Rng systemRng();
