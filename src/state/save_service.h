#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "state/save_document.h"

// Slots 1..9 are the player's, slot 0 is the autosave.
constexpr int kSaveSlots = 9;
constexpr int kAutosaveSlot = 0;

// What a slot list shows about one slot.
struct SlotSummary {
    enum class Status { Free, Used, Damaged };
    Status status = Status::Free;
    ScreenText companyName;
    int dayNumber = 0;
    double capital = 0;
    int64_t savedAt = 0;
    int32_t utcOffset = 0;  // of the player's local time when it was saved, in seconds
    std::string error;      // for a damaged slot: why it cannot be loaded
};

// Where the game keeps its saves. The game holds one (the slot files in play, a
// private store in tests), so nothing in the simulation reaches the file system.
class SaveService {
  public:
    virtual ~SaveService() = default;

    // Why no save can be kept or read at all (no place for them), or nullopt.
    virtual std::optional<std::string> unavailableReason() = 0;
    // Stamped with the time of the clock. The old save of the slot stays unless this succeeds.
    virtual SaveResult save(const GameState& state, int slot) = 0;
    // A free slot answers "Dieser Platz ist frei."
    virtual LoadResult load(int slot) = 0;
    virtual SlotSummary slotSummary(int slot) = 0;
    // The folder the saves go to, for messages; nothing where they live elsewhere.
    virtual std::optional<std::string> folder() { return std::nullopt; }

    // The monthly safety net: never throws; the caller tells the player when it failed.
    SaveResult autosave(const GameState& state) noexcept;
};

bool validSlot(int slot);

// The summary of a slot from what loading it gave; `free` when nothing is stored there.
SlotSummary summaryOf(LoadResult loaded, bool free);
