#pragma once

#include "platform/rng.h"
#include "state/game_state.h"

// Replaces the customer inquiries with the day's new ones: customers at locations with a sales
// office ask on one day in three, more of them with advertising and a good image.
void generateInquiries(GameState& s, Rng& rng);
