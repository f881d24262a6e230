#include "services/crisis_areas.h"

#include "game.h"

// This screen comes with the services area; until then the entry beeps.
void crisisAreasScreen(Game& g) {
    g.ui.beep();
}
