#include "logistics/warehouse_overview.h"

#include "game.h"

// The stock overviews come with the warehouse screens; until then the entries beep.
void warehouseOverview(Game& g, GoodsClass) {
    g.ui.beep();
}
