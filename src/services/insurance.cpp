#include "services/insurance.h"

#include "game.h"

// This screen comes with the services area; until then the entry beeps.
void insuranceScreen(Game& g) {
    g.ui.beep();
}
