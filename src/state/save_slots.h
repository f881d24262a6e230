#pragma once

#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "platform/slot_storage.h"
#include "state/game_state.h"
#include "state/save_service.h"

// Saved games as slot files: one file per slot, named by its number, so nothing
// the player types reaches a name. The document, its checksum and every check
// are the game's own; only where the bytes go is the machine's.

std::string slotFileName(int slot);  // "spielstand1.json" .. "spielstand9.json", "autosave.json"

class SlotFiles : public SaveService {
  public:
    SlotFiles(SlotStorage& storage, Clock& clock) : storage_(storage), clock_(clock) {}

    std::optional<std::string> unavailableReason() override;
    SaveResult save(const GameState& state, int slot) override;
    SaveResult save(const GameState& state, int slot, int64_t savedAt);
    LoadResult load(int slot) override;
    SlotSummary slotSummary(int slot) override;
    std::optional<std::string> folder() override;

  private:
    LoadResult read(int slot, bool& free);

    SlotStorage& storage_;
    Clock& clock_;
};
