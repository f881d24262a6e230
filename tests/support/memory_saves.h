#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "state/save_service.h"

// Saves kept in memory, in the same document format as the slot files: a test
// game's autosave never reaches the disk, and a test can read what was saved or
// make every save fail. Its saves are stamped by a clock of its own that moves
// one minute a save, so tests never read the wall clock.
class MemorySaves : public SaveService {
  public:
    std::optional<std::string> unavailableReason() override { return unavailable_; }
    SaveResult save(const GameState& state, int slot) override;
    LoadResult load(int slot) override;
    SlotSummary slotSummary(int slot) override;

    // From now on every save is refused with `reason` (nullopt: saves work again).
    void failSavesWith(std::optional<std::string> reason) { failure_ = std::move(reason); }
    void makeUnavailable(std::string reason) { unavailable_ = std::move(reason); }
    bool holds(int slot) const { return texts_.count(slot) != 0; }
    int savesWritten() const { return written_; }
    // Why each refused save was refused, in order.
    const std::vector<std::string>& refusals() const { return refusals_; }

  private:
    SaveResult write(const GameState& state, int slot);

    int64_t nextStamp_ = 1798000000;  // 23.12.2026 04:26 UTC
    std::map<int, std::string> texts_;
    std::optional<std::string> failure_;
    std::optional<std::string> unavailable_;
    int written_ = 0;
    std::vector<std::string> refusals_;
};
