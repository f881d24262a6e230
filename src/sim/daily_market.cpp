#include "sim/daily_market.h"

void updateDailyMarket(GameState&, Rng&) {}
