#pragma once

#include <optional>
#include <string>

#include "state/calendar.h"
#include "state/game_state.h"

struct Game;

// SO10: runs the day step day by day up to a target date the player enters.
void timeShift(Game& g);

// The date typed as TTMMJJJJ, when the time shift can reach it from today: a real
// calendar date after today and not past the last day the calendar holds.
std::optional<Date> timeShiftTarget(const std::string& entry, const GameState& s);
