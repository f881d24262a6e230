#pragma once

#include "state/goods.h"

struct Game;

// EI41/EI42: the purchase orders of one kind still on their way.
void openOrderList(Game& g, GoodsClass kind);
// EI31/EI32: pick one open order of the kind and cancel it.
void orderCancellation(Game& g, GoodsClass kind);
