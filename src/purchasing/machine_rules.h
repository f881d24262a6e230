#pragma once

#include "state/game_state.h"

enum class [[nodiscard]] MachineRefusal{
    None,
    PayablesFull,   // no room for the invoice
    NoSuchFactory,  // the slot is not one of the location's factories
    NegativeCount,
    TooManyMachines,  // the count would pass what the field can hold
};

// What `count` machines for the factory cost, in the location's currency.
double machineInvoiceAmount(const GameState& s, int location, int slot, int count);

// How many more machines the factory's field can take.
int machineRoom(const GameState& s, int location, int slot);

// Orders `count` machines for factory `slot`: they stand in the factory at once and
// are invoiced in the location's currency (2 % skonto for 10 days, due in 30). No
// machines, no invoice. The invoice is booked first: machines never arrive unbilled.
MachineRefusal orderMachines(GameState& s, int location, int slot, int count);
