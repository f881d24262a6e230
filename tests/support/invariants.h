#pragma once

#include <string>
#include <vector>

#include "state/game_state.h"

// What must hold of every game state a player can reach, whatever was typed: each
// violation as a sentence naming the field. Empty when all hold.
std::vector<std::string> invariantViolations(const GameState& s);

// The conservation laws between two states of one game with no day in progress,
// `before` the earlier: goods appear only through deliveries that were due and
// production, and vanish between days only through an emergency sale; orders leave the
// book only when due or cancelled with a fee, transports only on arrival; money rises
// in an action only with something given for it (credit, a sale, shares or facilities
// sold) and over one day of the month only by what the day books as income. A state
// replaced wholesale (a new game, a load) is no such pair.
std::vector<std::string> flowViolations(const GameState& before, const GameState& after);
