#include "plant/production.h"

#include "game.h"

// The production screens come with the plant area; until then the entries beep.
void productionPlanning(Game& g, int) {
    g.ui.beep();
}
void productionOverview(Game& g) {
    g.ui.beep();
}
