/*
 * Takes on and gives up facilities, rented or owned, and settles the money that goes with them.
 * The functions that acquire or give up run their refusal checks before the first write, so a
 * refused call leaves the state as it was. A purchase becomes a payable, while a sale is credited
 * at the location. A production building also fills a factory slot, so openFactory and
 * closeFactory must keep the building count and the slot arrays in step.
 */
#include "plant/facility_rules.h"

#include "plant/personnel_rules.h"
#include "state/facilities.h"
#include "state/goods.h"
#include "state/money.h"

namespace {

// Returns a reference, so callers write straight into the count of the chosen tenure;
// heldFacilities is the reading counterpart for a const state.
int8_t& held(GameState& s, Tenure tenure, int location, int kind) {
    return tenure == Tenure::Owned ? s.ownedFacilities[location][kind]
                                   : s.rentedFacilities[location][kind];
}

// A facility purchase is paid like any supplier invoice: 2 % skonto for ten days,
// due after thirty.
void bookFacilityInvoice(GameState& s, int location, double ecu) {
    // Does not look for a free payable slot itself: callers must have passed acquisitionRefusal
    // first.
    appendRecord(s.payables, s.payableCount,
                 supplierInvoice(s, kPayableFacility, location, toLocal(s, location, ecu), 2.0));
}

// Without a sales office there is nowhere to lower the budget, and it would go on
// being charged every day.
void stopAdvertisingWithoutSalesOffice(GameState& s, int location) {
    // Reads the count afresh, so it has to run after the new one is written.
    if (facilityCount(s, location, kSalesOffice) <= 0) s.advertisingBudget[location] = 0;
}

}  // namespace

int heldFacilities(const GameState& s, Tenure tenure, int location, int kind) {
    return tenure == Tenure::Owned ? s.ownedFacilities[location][kind]
                                   : s.rentedFacilities[location][kind];
}

int facilityRoom(const GameState& s, Tenure tenure, int location, int kind) {
    // Each tenure has its own limit: 120 rented leave room for 7 more, however many are owned.
    const int room = kMostFacilities - heldFacilities(s, tenure, location, kind);
    return room < 0 ? 0 : room;
}

FacilityRefusal acquisitionRefusal(const GameState& s, Tenure tenure, int location, int kind,
                                   int quantity) {
    if (tenure == Tenure::Owned && !payableSlotFree(s)) return FacilityRefusal::PayablesFull;
    if (kind == kProductionBuilding && factoryCount(s, location) >= kFactorySlots)
        return FacilityRefusal::NoFactorySlot;
    // A quantity of 0, passed before the player has named a number, gets through even at a full
    // count; acquireFacilities tests the real number later.
    if (quantity > facilityRoom(s, tenure, location, kind)) return FacilityRefusal::CountFull;
    return FacilityRefusal::None;
}

FacilityRefusal acquireFacilities(GameState& s, Tenure tenure, int location, int kind,
                                  int quantity) {
    // Comes before the refusal check, so an empty entry ends without a message.
    if (quantity <= 0) return FacilityRefusal::None;
    const FacilityRefusal refusal = acquisitionRefusal(s, tenure, location, kind, quantity);
    if (refusal != FacilityRefusal::None) return refusal;
    int8_t& count = held(s, tenure, location, kind);
    // The narrowing cannot overflow, as the quantity was checked against the room left: 120 + 7
    // gives 127 at most.
    count = static_cast<int8_t>(count + quantity);
    if (tenure == Tenure::Owned)
        bookFacilityInvoice(s, location, quantity * facilityPrice(s, location, kind));
    return FacilityRefusal::None;
}

FacilityRefusal openFactory(GameState& s, Tenure tenure, int location, int product) {
    const FacilityRefusal refusal = acquisitionRefusal(s, tenure, location, kProductionBuilding, 1);
    if (refusal != FacilityRefusal::None) return refusal;
    ++held(s, tenure, location, kProductionBuilding);
    // Read after the building count went up, so the result is the new factory's slot: with two
    // factories before, slot 3.
    const int slot = factoryCount(s, location);
    s.factoryProduct[location][slot] = static_cast<int16_t>(product);
    s.factoryDailyOutput[location][slot] = 0;
    s.factoryWorkers[location][slot] = 0;
    s.factoryMachines[location][slot] = 0;
    if (tenure == Tenure::Owned)
        bookFacilityInvoice(s, location, facilityPrice(s, location, kProductionBuilding));
    return FacilityRefusal::None;
}

FacilityRefusal givingUpRefusal(const GameState& s, Tenure tenure, int location, int kind) {
    return heldFacilities(s, tenure, location, kind) <= 0 ? FacilityRefusal::NoneHeld
                                                          : FacilityRefusal::None;
}

// For stores, each one that remains covers 1000 units. Giving up 1 of 3 leaves 2000, so a stock of
// 2000 passes and 2001 is refused.
FacilityRefusal giveUpFacilities(GameState& s, Tenure tenure, int location, int kind,
                                 int quantity) {
    const FacilityRefusal refusal = givingUpRefusal(s, tenure, location, kind);
    if (refusal != FacilityRefusal::None) return refusal;
    if (quantity <= 0) return FacilityRefusal::None;
    const int count = heldFacilities(s, tenure, location, kind);
    if (quantity > count) return FacilityRefusal::MoreThanHeld;
    // Only the stores of the same tenure that remain count: the goods may not rely on
    // the others.
    if (isStore(kind) &&
        int64_t{count - quantity} * 1000 < totalStock(s, storedClass(kind), location))
        return FacilityRefusal::StockTooHigh;
    held(s, tenure, location, kind) = static_cast<int8_t>(count - quantity);
    if (tenure == Tenure::Owned)
        creditAtLocation(s, location, quantity * facilityPrice(s, location, kind));
    if (kind == kSalesOffice) stopAdvertisingWithoutSalesOffice(s, location);
    return FacilityRefusal::None;
}

// The slot's workers, product and machines must be read before removeFactorySlot overwrites them.
// Slots do not record a tenure; `tenure` alone decides which building count drops and whether the
// building brings in money.
FacilityRefusal closeFactory(GameState& s, Tenure tenure, int location, int slot) {
    const FacilityRefusal refusal = givingUpRefusal(s, tenure, location, kProductionBuilding);
    if (refusal != FacilityRefusal::None) return refusal;
    if (slot < 1 || slot > factoryCount(s, location) || slot > kFactorySlots)
        return FacilityRefusal::NoSuchFactory;
    // Paid off like a dismissal.
    payStaffChange(s, s.factoryWorkers[location][slot]);
    const int product = s.factoryProduct[location][slot];
    // Machines are credited for rented buildings too. The product indexes machinePrice, so one
    // outside 1..kProducts adds nothing.
    double proceeds = 0;
    if (product >= 1 && product <= kProducts)
        proceeds += s.factoryMachines[location][slot] * s.machinePrice[product];
    if (tenure == Tenure::Owned) proceeds += facilityPrice(s, location, kProductionBuilding);
    creditAtLocation(s, location, proceeds);
    removeFactorySlot(s, location, slot);
    --held(s, tenure, location, kProductionBuilding);
    return FacilityRefusal::None;
}

void removeFactorySlot(GameState& s, int location, int slot) {
    // Copies upwards from the gap, so no figure is overwritten before it has moved: removing slot
    // 2 puts 3 into 2, then 4 into 3. For the last slot the loop does not run and only the
    // clearing below applies.
    for (int f = slot; f < kFactorySlots; ++f) {
        s.factoryProduct[location][f] = s.factoryProduct[location][f + 1];
        s.factoryDailyOutput[location][f] = s.factoryDailyOutput[location][f + 1];
        s.factoryWorkers[location][f] = s.factoryWorkers[location][f + 1];
        s.factoryMachines[location][f] = s.factoryMachines[location][f + 1];
    }
    s.factoryProduct[location][kFactorySlots] = 0;
    s.factoryDailyOutput[location][kFactorySlots] = 0;
    s.factoryWorkers[location][kFactorySlots] = 0;
    s.factoryMachines[location][kFactorySlots] = 0;
}
