#include "frontends/web/game_keeper.h"

#include "state/save_document.h"

uint32_t keptChecksum(const GameState& state) {
    GameState copy = state;
    copy.mainMenuSelection = 1;
    return stateChecksum(copy);
}

GameKeeper::Outcome GameKeeper::keep(const GameState& state) {
    const uint32_t now = keptChecksum(state);
    if (!lastKept_) {
        // The first wait of a game the page founded: as it was founded.
        lastKept_ = now;
        return {};
    }
    if (*lastKept_ == now) return {};
    lastKept_ = now;
    if (loadedFromSlot_ == now) {
        // The game loaded from the autosave slot, unchanged: the slot has it.
        holdsTheGame_ = true;
        return {};
    }  // a failed write is told once, not at every key
    if (auto why = keeping_.unavailableReason()) {
        holdsTheGame_ = false;
        return {Kept::NotPossible, *why};
    }
    const SaveResult saved = keeping_.save(state, kAutosaveSlot);
    holdsTheGame_ = saved.ok;
    if (!saved.ok) return {Kept::Failed, saved.error};
    return {Kept::Written, ""};
}

std::optional<GameState> GameKeeper::keptGame() {
    LoadResult loaded = keeping_.load(kAutosaveSlot);
    if (loaded.state) {
        lastKept_ = keptChecksum(*loaded.state);
        holdsTheGame_ = true;
    }
    return std::move(loaded.state);
}

SaveResult GameKeeper::save(const GameState& state, int slot) {
    SaveResult saved = slots_.save(state, slot);
    if (slot == kAutosaveSlot) {
        // The month's closing: the slot holds the game now, or no longer.
        holdsTheGame_ = saved.ok;
        if (saved.ok) lastKept_ = keptChecksum(state);
    }
    return saved;
}

LoadResult GameKeeper::load(int slot) {
    LoadResult loaded = slots_.load(slot);
    // Loaded is not yet taken: the player may still say no. Taken and
    // unchanged, it need not be written back.
    if (slot == kAutosaveSlot && loaded.state) loadedFromSlot_ = keptChecksum(*loaded.state);
    return loaded;
}
