#pragma once

#include "state/goods.h"

struct Game;

// LA10/LA20/LA30: stock and capacity of one class of goods at every location.
void warehouseOverview(Game& g, GoodsClass kind);
