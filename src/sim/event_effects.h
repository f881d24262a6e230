#pragma once

#include "platform/rng.h"
#include "sim/news.h"
#include "state/game_state.h"

// The day's events: draws which ones happen, applies them in their fixed order and, on
// the first of a month, the tax, central-bank and wage changes.
void drawDailyEvents(GameState& state, Rng& rng, News& news);

// Each event on its own. Every one checks its own precondition and does nothing
// (and draws nothing more) when it does not hold.
void crashStockMarket(GameState& state, Rng& rng, News& news);
void boomStockMarket(GameState& state, Rng& rng, News& news);
void reportCompanyNews(GameState& state, Rng& rng, News& news);
void endCrisis(GameState& state, Rng& rng, News& news);
void beginCrisis(GameState& state, Rng& rng, News& news);
void checkArmsExports(GameState& state, News& news);
void grantSubsidy(GameState& state, Rng& rng, News& news);
void stealGoods(GameState& state, Rng& rng, News& news);
void burnStore(GameState& state, Rng& rng, News& news);
void damageTransport(GameState& state, Rng& rng, News& news);
// r2 is the day's second number, 1..10.
void applyMonthlyEvents(GameState& state, Rng& rng, int r2, News& news);

// The saleable good whose export into a crisis area is forbidden.
constexpr int kArmsGoods = 3;
constexpr double kArmsExportFine = 1000000.0;

// True when (location, town) is listed as a crisis area.
bool isCrisisArea(const GameState& state, int location, int town);
