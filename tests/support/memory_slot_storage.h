#pragma once

// Slot files kept in memory, and a clock that stands still: the slot files of a
// game without a disk, for tests and benchmarks. Header-only: the benchmarks use it too.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/slot_storage.h"

class MemorySlotStorage : public SlotStorage {
  public:
    std::optional<std::string> unavailableReason() override { return std::nullopt; }
    ReadResult read(const std::string& fileName, std::size_t maxBytes) override {
        ReadResult r;
        const auto it = files_.find(fileName);
        if (it == files_.end()) return r;
        if (it->second.size() > maxBytes) {
            r.status = ReadResult::Status::Failed;
            r.error = "Die Datei ist zu groß für einen Spielstand.";
            return r;
        }
        r.status = ReadResult::Status::Read;
        r.bytes = it->second;
        ++reads_;
        return r;
    }
    WriteResult write(const std::string& fileName, std::string_view bytes) override {
        files_[fileName] = std::string(bytes);
        return {true, {}};
    }
    std::optional<std::string> location() override { return std::nullopt; }

    std::map<std::string, std::string>& files() { return files_; }
    int reads() const { return reads_; }

  private:
    std::map<std::string, std::string> files_;
    int reads_ = 0;
};

class FixedClock : public Clock {
  public:
    explicit FixedClock(int64_t now) : now_(now) {}
    int64_t now() override { return now_; }
    int32_t utcOffsetAt(int64_t) override { return 3600; }

  private:
    int64_t now_;
};
