#pragma once

#include "plant/facility_rules.h"

struct Game;

// AN10-AN40 after the facility-kind chooser (kind 1..6): one action at a location.
void facilityRental(Game& g, int kind);
void rentalTermination(Game& g, int kind);
void facilityPurchase(Game& g, int kind);
void facilitySale(Game& g, int kind);
// AN50: the facilities held at every location, rented on one page and owned on the next.
void facilityOverview(Game& g);

// Asks which product a new production building at the location makes and opens the
// factory, rented or bought. False when the player left the product menu.
bool productChoice(Game& g, int location, Tenure tenure);
