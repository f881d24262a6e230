#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/slot_storage.h"

// Slot files in memory, for games that must not touch the disk.
class MemoryStorage : public SlotStorage {
  public:
    std::optional<std::string> unavailableReason() override { return std::nullopt; }
    ReadResult read(const std::string& fileName, std::size_t /*maxBytes*/) override {
        ReadResult r;
        const auto it = files.find(fileName);
        if (it == files.end()) return r;
        r.status = ReadResult::Status::Read;
        r.bytes = it->second;
        return r;
    }
    WriteResult write(const std::string& fileName, std::string_view bytes) override {
        if (failWith) return {false, *failWith};
        files[fileName] = std::string(bytes);
        return {true, {}};
    }
    std::optional<std::string> location() override { return "/speicher"; }

    std::map<std::string, std::string> files;
    std::optional<std::string> failWith;
};

// A clock that moves on a minute with every reading, in a time zone an hour
// ahead of UTC.
class SteppingClock : public Clock {
  public:
    int64_t now() override { return at_ += 60; }
    int32_t utcOffsetAt(int64_t /*secondsSince1970*/) override { return 3600; }

  private:
    int64_t at_ = 1798000000;
};
