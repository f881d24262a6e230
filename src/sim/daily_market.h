#pragma once

#include "platform/rng.h"
#include "state/game_state.h"

// Moves supplies, share prices, exchange rates and prices by one day.
void updateDailyMarket(GameState& state, Rng& rng);
