#pragma once

#include "state/game_state.h"
#include "state/goods.h"

// What a facility costs, what it holds: the figures the facility screens, the monthly
// closing and the report all take.

// The price of one facility at the day's base price, ECU: what it costs and fetches.
double facilityPrice(const GameState& s, int location, int kind);
// The monthly rent of one facility.
double facilityRent(const GameState& s, int location, int kind);

// The three stores hold goods; offices and production buildings hold none.
bool isStore(int kind);
// The class of goods a store kind holds.
GoodsClass storedClass(int storeKind);
