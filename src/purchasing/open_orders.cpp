#include "purchasing/open_orders.h"

#include "game.h"

// Open orders come with the purchasing screens; until then the entries beep.
void openOrderList(Game& g, GoodsClass) {
    g.ui.beep();
}
void orderCancellation(Game& g, GoodsClass) {
    g.ui.beep();
}
