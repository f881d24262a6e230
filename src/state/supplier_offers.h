#pragma once

#include "platform/rng.h"
#include "state/game_state.h"

// Derives every supplier's prices and delivery times from the supplies.
// Every writer of a supply calls it before returning.
void recomputeSupplierOffers(GameState& state);

// Gives every supplier a fresh supply in the new-game ranges (raw 5000..10999, trade
// 3000..6999; per location the raw materials, then the trade goods) and recomputes the offers.
void drawFreshSupplies(GameState& state, Rng& rng);

// The offer formula for one cell, for callers that check a single offer.
struct Offer {
    double price;
    int days;
};
Offer rawOffer(int supply, int basePrice, int baseDays);
Offer tradeOffer(int supply, int basePrice, int baseDays);
