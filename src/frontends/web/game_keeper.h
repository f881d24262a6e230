#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "state/game_state.h"
#include "state/save_service.h"

// A page can be closed, reloaded, frozen in the back/forward cache or thrown
// away at any moment, and a browser tells it too late or not at all (a closed
// tab in Firefox, a browser that quits). So the page does not wait to be told:
// whenever the game waits for a key between two days and the game has changed
// since it was last kept, the autosave slot gets it as it stands. A leave then
// loses at most the keys of a screen not finished.
//
// It stands between the game and its slot files, so that it knows what went
// into the autosave slot or came out of it by the game's own saves and loads.
class GameKeeper : public SaveService {
  public:
    explicit GameKeeper(SaveService& slots) : slots_(slots), keeping_(slots) {}
    // The keeping writes go to `keeping` instead: a recorded game must not see
    // them, since its replay has no page that keeps it.
    GameKeeper(SaveService& slots, SaveService& keeping) : slots_(slots), keeping_(keeping) {}

    enum class Kept { Unchanged, Written, Failed, NotPossible };
    struct Outcome {
        Kept kept = Kept::Unchanged;
        std::string error;  // for Failed and NotPossible
    };

    // At a key wait between two days, with the game in play. A game the player
    // has only founded is not worth a write: it would take the place of the game
    // the player means to load from the autosave slot.
    Outcome keep(const GameState& state);
    // True once the autosave slot holds this game as it was last kept.
    bool holdsTheGame() const { return holdsTheGame_; }

    // The game the autosave slot holds, to continue with, when it loads.
    std::optional<GameState> keptGame();

    std::optional<std::string> unavailableReason() override { return slots_.unavailableReason(); }
    SaveResult save(const GameState& state, int slot) override;
    LoadResult load(int slot) override;
    SlotSummary slotSummary(int slot) override { return slots_.slotSummary(slot); }
    std::optional<std::string> folder() override { return slots_.folder(); }

  private:
    SaveService& slots_;
    SaveService& keeping_;
    std::optional<uint32_t> lastKept_;        // what the autosave slot has of the game
    std::optional<uint32_t> loadedFromSlot_;  // the game last read from the autosave slot
    bool holdsTheGame_ = false;
};

// What tells two games apart for keeping: the state's checksum, without the
// main menu's selection, which every move of the menu changes.
uint32_t keptChecksum(const GameState& state);
