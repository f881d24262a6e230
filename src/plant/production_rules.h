#pragma once

#include "state/game_state.h"

enum class [[nodiscard]] ProductionRefusal{
    None,
    NoSuchFactory,  // the slot is not one of the location's factories
    OutOfRange,     // below 0 or more than the 16-bit output field holds
};

// Plans factory `slot` to make `output` units a day; 0 stops it. Whether the workers,
// machines and raw materials allow it is the day's business, not the plan's.
ProductionRefusal setDailyOutput(GameState& s, int location, int slot, int output);

// Factories at a location that make the product (idle ones too).
int factoriesMaking(const GameState& s, int location, int product);

// Production buildings at every location together.
int totalFactories(const GameState& s);
