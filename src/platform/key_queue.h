#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/dos_key.h"

// The PC's keyboard buffer as every front end keeps it: keys typed ahead of the
// game wait here, fifteen at most, later ones are lost; a paste of a whole
// file costs the game fifteen keys' work instead of hours of error beeps. An
// extended key leaves it as two bytes of the key stream, 0 and its scan code.
class KeyQueue {
  public:
    static constexpr std::size_t kTypeAheadKeys = 15;

    // False when the buffer is full and the key is lost.
    bool push(DosKey key);

    // A byte of the key stream can be read at once.
    bool ready() const { return scanCodeDue_.has_value() || !keys_.empty(); }
    // The 0 of an extended key was read and its scan code has not been.
    bool midKey() const { return scanCodeDue_.has_value(); }
    // Only when ready(): the next byte of the key stream.
    uint8_t nextByte();

    // The next whole key, taken from the game; none while a scan code is due.
    std::optional<DosKey> takeKey();

    std::size_t waiting() const { return keys_.size(); }

  private:
    std::deque<DosKey> keys_;
    std::optional<uint8_t> scanCodeDue_;
};
