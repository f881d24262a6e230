/*
 * Hires and dismisses workers of one factory slot, checking slot and count before anything
 * changes, then updating the worker figure and charging the cost through payStaffChange.
 */
#include "plant/personnel_rules.h"

// Three workers cost 1500, taken from capital and added to the month's costs alike. The company
// image is left to the caller.
void payStaffChange(GameState& s, int count) {
    const double cost = kStaffChangeCost * count;
    s.monthOtherPersonnelCost += cost;
    s.capital -= cost;
}

int workerRoom(const GameState& s, int location, int slot) {
    return kMaxFactoryFigure - s.factoryWorkers[location][slot];
}

PersonnelRefusal hireFactoryWorkers(GameState& s, int location, int slot, int count) {
    if (!isFactory(s, location, slot)) return PersonnelRefusal::NoSuchFactory;
    if (count < 0) return PersonnelRefusal::NegativeCount;
    // Comparing with the room left keeps the sum below within the field. A count of 0 passes and
    // costs nothing.
    if (count > workerRoom(s, location, slot)) return PersonnelRefusal::TooManyWorkers;
    s.factoryWorkers[location][slot] =
        static_cast<int16_t>(s.factoryWorkers[location][slot] + count);
    payStaffChange(s, count);
    return PersonnelRefusal::None;
}

PersonnelRefusal dismissFactoryWorkers(GameState& s, int location, int slot, int count) {
    if (!isFactory(s, location, slot)) return PersonnelRefusal::NoSuchFactory;
    if (count < 0) return PersonnelRefusal::NegativeCount;
    if (count > s.factoryWorkers[location][slot]) return PersonnelRefusal::MoreThanEmployed;
    // Nobody dismissed, nothing for the papers to report.
    if (count == 0) return PersonnelRefusal::None;
    // One point per call, whether 1 or 50 workers go.
    changeCompanyImage(s, -1);
    s.factoryWorkers[location][slot] =
        static_cast<int16_t>(s.factoryWorkers[location][slot] - count);
    payStaffChange(s, count);
    return PersonnelRefusal::None;
}
