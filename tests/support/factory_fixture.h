#pragma once

#include <cstdint>

#include "plant/facility_rules.h"
#include "state/game_state.h"

// A factory in the next slot at a location, with the production building it stands in.
inline void addFactory(GameState& s, int location, Tenure tenure, int product, int workers,
                       int machines, int output = 0) {
    if (tenure == Tenure::Owned)
        ++s.ownedFacilities[location][kProductionBuilding];
    else
        ++s.rentedFacilities[location][kProductionBuilding];
    const int f = factoryCount(s, location);
    s.factoryProduct[location][f] = static_cast<int16_t>(product);
    s.factoryWorkers[location][f] = static_cast<int16_t>(workers);
    s.factoryMachines[location][f] = static_cast<int16_t>(machines);
    s.factoryDailyOutput[location][f] = static_cast<int16_t>(output);
}
