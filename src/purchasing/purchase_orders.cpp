#include "purchasing/purchase_orders.h"

#include "game.h"

// Ordering comes with the purchasing screens; until then the entry beeps.
void orderLocationChooser(Game& g, GoodsClass, int) {
    g.ui.beep();
}
