#include "sales/emergency_sale.h"

#include "game.h"

// The emergency sale comes with the sales screens; until then the entry beeps.
void emergencySale(Game& g, int) {
    g.ui.beep();
}
