#pragma once

#include <optional>
#include <string>

#include "game.h"

// The game as it stood when it last waited for a key between two of the
// player's actions. A display that is gone for good leaves no way back into
// the game to finish a day or to save it as a closed window does: this copy
// is what goes into the autosave slot then.
class KeptGame {
  public:
    void follow(Game& game) { game_ = &game; }
    // The game waits for a key: keeps it, unless a day is under way or no
    // company has been founded yet.
    void keep();
    // Saves the kept game into the autosave slot; what the player is told
    // (UTF-8), `why` first.
    std::string save(const std::string& why);

  private:
    Game* game_ = nullptr;
    std::optional<GameState> kept_;
};
