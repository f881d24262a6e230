#pragma once

#include <array>
#include <cstdint>
#include <optional>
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
    // The summary of bytes read or written before: the slot lists are opened
    // often, and a slot unchanged since then need not be parsed again. Kept by
    // the bytes themselves, so a file changed by anyone is read anew.
    struct Known {
        std::string bytes;
        SlotSummary summary;  // without the local time's offset, asked each time
    };

    std::optional<std::string> readBytes(int slot, LoadResult& failed, bool& free);
    void remember(int slot, std::string bytes, const LoadResult& loaded);

    SlotStorage& storage_;
    Clock& clock_;
    std::array<std::optional<Known>, kSaveSlots + 1> known_;
};
