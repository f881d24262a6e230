#pragma once

#include <cstdint>

// The wall clock, as the machine's front end reads it. The game asks it only
// when it stamps a save and when it shows when a save was made; both readings
// come from outside the game and are recorded with it.
class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 00:00 UTC.
    virtual int64_t now() = 0;
    // How far the player's local time is ahead of UTC at that moment, in seconds.
    virtual int32_t utcOffsetAt(int64_t secondsSince1970) = 0;
};
