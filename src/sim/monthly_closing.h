#pragma once

#include "state/game_state.h"

struct Game;

// The first of every month: the month's fixed costs, the six report pages, the
// booking into capital and a fresh set of month accumulators.
void runMonthlyClosing(Game& g);

// Rent, wages, insurance and space costs of the facilities held now, and the month's
// income total.
void computeMonthlyCosts(GameState& s);

// Moves the month's interest and charged costs into capital.
void bookMonthlyClosing(GameState& s);

// Starts the new month's accumulators at zero.
void clearMonthAccumulators(GameState& s);
