/*
 * Validates and stores a factory's planned output, and counts factories from the same game state;
 * locations and slots both count from 1.
 */
#include "plant/production_rules.h"

#include <algorithm>

ProductionRefusal setDailyOutput(GameState& s, int location, int slot, int output) {
    // Comes first so that the table is written only for a slot that is a factory.
    if (!isFactory(s, location, slot)) return ProductionRefusal::NoSuchFactory;
    if (output < 0 || output > kMaxFactoryFigure) return ProductionRefusal::OutOfRange;
    s.factoryDailyOutput[location][slot] = static_cast<int16_t>(output);
    return ProductionRefusal::None;
}

int factoriesMaking(const GameState& s, int location, int product) {
    // The clamp keeps f inside the slot table even if the count is larger.
    const int n = std::min(factoryCount(s, location), kFactorySlots);
    int count = 0;
    for (int f = 1; f <= n; ++f)
        if (s.factoryProduct[location][f] == product) ++count;
    return count;
}

int totalFactories(const GameState& s) {
    int total = 0;
    for (int l = 1; l <= kLocations; ++l) total += factoryCount(s, l);
    return total;
}
