#pragma once

#include <string>
#include <vector>

#include "state/game_state.h"

// What must hold of every game state a player can reach, whatever was typed: each
// violation as a sentence naming the field. Empty when all hold.
std::vector<std::string> invariantViolations(const GameState& s);
