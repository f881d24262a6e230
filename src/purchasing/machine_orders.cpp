#include "purchasing/machine_orders.h"

#include "game.h"

// Machine orders come with the purchasing screens; until then the entry beeps.
void machineOrder(Game& g, int) {
    g.ui.beep();
}
