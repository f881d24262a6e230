#include "logistics/transports.h"

#include "game.h"

// Transports come with the logistics screens; until then the entries beep.
void distanceTableScreen(Game& g) {
    g.ui.beep();
}
void openTransportsList(Game& g) {
    g.ui.beep();
}
