/*
 * Copies the game state at quiet key waits and puts that copy back before the autosave is written.
 */
#include "frontends/window/kept_game.h"

#include "menus/lost_terminal.h"

void KeptGame::keep() {
    if (game_ == nullptr || !game_->begun || game_->console.dayInProgress()) return;
    kept_ = game_->state;
}

std::string KeptGame::save(const std::string& why) {
    if (game_ == nullptr || !kept_) return why;
    game_->state = *kept_;
    return saveForLostTerminal(*game_, why);
}
