#pragma once

#include "state/goods.h"

struct Game;

// EI21/EI22 after the item chooser: the offers of every location for one item
// (raw material 1..8 or trade good 1..4); the player picks where to order.
void orderLocationChooser(Game& g, GoodsClass kind, int item);

// The quantity, the order form in the supplier's currency and J/N; on J the order is
// booked. The caller has checked for a purchasing office at the location.
void purchaseOrderDialog(Game& g, GoodsClass kind, int item, int location);
