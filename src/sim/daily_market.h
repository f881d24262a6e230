#pragma once

#include "platform/rng.h"
#include "state/game_state.h"

// Moves supplies, share prices, exchange rates and prices by one day.
void updateDailyMarket(GameState& state, Rng& rng);

// The pieces of the day's move, in the order updateDailyMarket runs them.
// Each reseeds where the day's move does, so they can be driven on their own.

// Two random offers get a supply shock; the offers are then recomputed.
void applySupplyShocks(GameState& state, Rng& rng);
// One shock of a supply: direction 1 rises, 2 falls; the result stays at least 100.
int32_t shockedSupply(int32_t supply, int direction, Rng& rng);
// All sixteen share prices move together by 1 to 2 or 1 to 3 percent, never below 20.
void moveSharePrices(GameState& state, Rng& rng);
// The six foreign rates drift inside their bands.
void moveExchangeRates(GameState& state, Rng& rng);
// First of the month: inflation corrections and a fresh supply at every supplier.
void applyMonthStartMarket(GameState& state, Rng& rng);

constexpr double kSharePriceFloor = 20.0;
// A share price never falls below the floor, whatever moves it down.
void applyShareFloor(double& price);
