#pragma once

#include <cstdint>

#include "state/game_state.h"

// What a worker hired, dismissed or paid off when a factory closes costs at once, in ECU.
constexpr double kStaffChangeCost = 500.0;

// Pays for `count` workers hired, dismissed or paid off: from capital at once, and
// shown in the month's other personnel costs.
void payStaffChange(GameState& s, int count);

enum class [[nodiscard]] PersonnelRefusal{
    None,
    NoSuchFactory,  // the slot is not one of the location's factories
    NegativeCount,
    TooManyWorkers,    // the count would pass what the field can hold
    MoreThanEmployed,  // more dismissed than the factory has
};

// How many more workers the factory's field can take.
int workerRoom(const GameState& s, int location, int slot);

// Hires `count` workers into factory `slot`: each costs kStaffChangeCost from capital,
// booked as other personnel costs of the month.
PersonnelRefusal hireFactoryWorkers(GameState& s, int location, int slot, int count);

// Dismisses `count` workers: the same cost per worker, and the company's image drops by
// one for a dismissal of at least one worker.
PersonnelRefusal dismissFactoryWorkers(GameState& s, int location, int slot, int count);
