#pragma once

struct Game;

// AN10-AN40 after the facility-kind chooser (kind 1..6): one action at a location.
void facilityRental(Game& g, int kind);
void rentalTermination(Game& g, int kind);
void facilityPurchase(Game& g, int kind);
void facilitySale(Game& g, int kind);
// AN50: the facilities held at every location.
void facilityOverview(Game& g);
