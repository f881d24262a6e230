#include "plant/personnel.h"

#include "game.h"

// The personnel screens come with the plant area; until then the entries beep.
void hireWorkers(Game& g, int) {
    g.ui.beep();
}
void dismissWorkers(Game& g, int) {
    g.ui.beep();
}
