#pragma once

#include <functional>
#include <string>

#include "platform/rng.h"
#include "state/game_state.h"

// Where the events' news go: the news message in play, a list in tests. CP437 texts,
// reported at the moment the event announces them.
using NewsSink = std::function<void(const std::string&)>;

// The day's events: draws which ones happen, applies them in their fixed order and, on
// the first of a month, the tax, central-bank and wage changes.
void drawDailyEvents(GameState& state, Rng& rng, const NewsSink& news);

// Each event on its own. Every one checks its own precondition and does nothing
// (and draws nothing more) when it does not hold.
void crashStockMarket(GameState& state, Rng& rng, const NewsSink& news);
void boomStockMarket(GameState& state, Rng& rng, const NewsSink& news);
void reportCompanyNews(GameState& state, Rng& rng, const NewsSink& news);
void endCrisis(GameState& state, Rng& rng, const NewsSink& news);
void beginCrisis(GameState& state, Rng& rng, const NewsSink& news);
void checkArmsExports(GameState& state, const NewsSink& news);
void grantSubsidy(GameState& state, Rng& rng, const NewsSink& news);
void stealGoods(GameState& state, Rng& rng, const NewsSink& news);
void burnStore(GameState& state, Rng& rng, const NewsSink& news);
void damageTransport(GameState& state, Rng& rng, const NewsSink& news);
// r2 is the day's second number, 1..10.
void applyMonthlyEvents(GameState& state, Rng& rng, int r2, const NewsSink& news);

// The saleable good whose export into a crisis area is forbidden.
constexpr int kArmsGoods = 3;
constexpr double kArmsExportFine = 1000000.0;

// True when (location, town) is listed as a crisis area.
bool isCrisisArea(const GameState& state, int location, int town);
