#pragma once

struct Game;

// The three kinds of store whose stock the warehouse menu shows.
enum class StoreClass { RawMaterials, TradeGoods, FinishedProducts };

// LA10/LA20/LA30: stock and capacity of one kind of store at every location.
void warehouseOverview(Game& g, StoreClass kind);
