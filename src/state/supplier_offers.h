#pragma once

#include "state/game_state.h"

// Derives every supplier's prices and delivery times from the supplies.
// Every writer of a supply calls it before returning.
void recomputeSupplierOffers(GameState& state);

// The offer formula for one cell, for callers that check a single offer.
struct Offer {
    double price;
    int days;
};
Offer rawOffer(int supply, int basePrice, int baseDays);
Offer tradeOffer(int supply, int basePrice, int baseDays);
