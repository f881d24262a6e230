#pragma once

#include <cstdint>

#include "platform/clock.h"
#include "platform/rng.h"

// The browser's clock and its time zone, as the page's Date sees them.
class BrowserClock : public Clock {
  public:
    int64_t now() override;
    int32_t utcOffsetAt(int64_t secondsSince1970) override;
};

// A generator seeded from the browser's cryptographic randomness; every
// reseed draws fresh values the same way.
Rng browserRng();
// The same, in parts, for a recorder to note down.
uint64_t browserSeed();
Rng::EntropySource browserEntropySource();
