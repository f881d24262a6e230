#include "services/donations.h"

#include "game.h"

// This screen comes with the services area; until then the entry beeps.
void donationScreen(Game& g) {
    g.ui.beep();
}
