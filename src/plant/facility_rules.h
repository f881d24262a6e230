#pragma once

#include <cstdint>

#include "state/facilities.h"
#include "state/game_state.h"

// A facility is held one of two ways: rented (monthly rent, nothing paid now) or
// owned (bought on invoice, sold again at the day's price).
enum class Tenure { Rented, Owned };

// Counts are signed 8-bit fields: no count passes this.
constexpr int kMostFacilities = 127;

// Why a facility action is refused. The state is unchanged whenever it is not None.
enum class [[nodiscard]] FacilityRefusal{
    None,
    PayablesFull,   // a purchase needs a free invoice slot
    NoFactorySlot,  // the location has all its factory slots in use
    CountFull,      // the count would pass kMostFacilities
    NoneHeld,       // nothing of the kind is held that way at the location
    MoreThanHeld,   // the quantity passes the count held
    StockTooHigh,   // the stores that remain could not hold the goods in store
    NoSuchFactory,  // the slot is not one of the location's factories
};

int heldFacilities(const GameState& s, Tenure tenure, int location, int kind);
// How many more of the kind can still be taken that way at the location.
int facilityRoom(const GameState& s, Tenure tenure, int location, int kind);

// Whether `quantity` more facilities (a production building: one) could be taken.
// Checked before anything is asked, so a purchase that could not be invoiced is
// refused before the player has chosen anything for it.
FacilityRefusal acquisitionRefusal(const GameState& s, Tenure tenure, int location, int kind,
                                   int quantity);

// Rents or buys `quantity` facilities of kinds 1..5. A purchase books one invoice in
// the location's currency. A quantity of 0 changes nothing.
FacilityRefusal acquireFacilities(GameState& s, Tenure tenure, int location, int kind,
                                  int quantity);

// Rents or buys a production building making `product`: the next factory slot starts
// with no workers, no machines and no output.
FacilityRefusal openFactory(GameState& s, Tenure tenure, int location, int product);

// Whether the kind is held that way at the location at all.
FacilityRefusal givingUpRefusal(const GameState& s, Tenure tenure, int location, int kind);

// Ends the rental of, or sells, `quantity` facilities of kinds 1..5. Stores may go
// only while the ones of the same tenure that remain hold all goods of their kind.
// Proceeds of a sale go to the location's money. A quantity of 0 changes nothing.
FacilityRefusal giveUpFacilities(GameState& s, Tenure tenure, int location, int kind, int quantity);

// Closes factory `slot` and gives up one production building of the tenure: the
// workers are paid off, the machines sold back at the machine price, and a sold
// building fetches its price.
FacilityRefusal closeFactory(GameState& s, Tenure tenure, int location, int slot);

// Removes a factory slot; the later factories move up by one with everything they
// hold. The building counts are the caller's.
void removeFactorySlot(GameState& s, int location, int slot);
