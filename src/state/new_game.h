#pragma once

#include "platform/rng.h"
#include "state/game_state.h"

// Fills the state with the world of a new game on 2 January 1993.
// companyName is the caller's and is kept.
void startNewGame(GameState& state, Rng& rng);
