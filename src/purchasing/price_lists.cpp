#include "purchasing/price_lists.h"

#include "game.h"

// The price lists come with the purchasing screens; until then the entries beep.
void rawPriceList(Game& g) {
    g.ui.beep();
}
void tradePriceList(Game& g) {
    g.ui.beep();
}
void machinePriceList(Game& g) {
    g.ui.beep();
}
