#pragma once

#include <cstdint>

#include "plant/facility_rules.h"
#include "state/game_state.h"

// A production building at the location, set straight into the state (rented unless
// told otherwise), and the factory it holds in the next free slot. Returns the slot.
inline int addFactory(GameState& s, int location, int product, int workers = 0, int machines = 0,
                      int output = 0, Tenure tenure = Tenure::Rented) {
    if (tenure == Tenure::Owned)
        ++s.ownedFacilities[location][kProductionBuilding];
    else
        ++s.rentedFacilities[location][kProductionBuilding];
    const int f = factoryCount(s, location);
    s.factoryProduct[location][f] = static_cast<int16_t>(product);
    s.factoryWorkers[location][f] = static_cast<int16_t>(workers);
    s.factoryMachines[location][f] = static_cast<int16_t>(machines);
    s.factoryDailyOutput[location][f] = static_cast<int16_t>(output);
    return f;
}
