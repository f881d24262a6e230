#pragma once

#include <cstdint>

#include "state/game_state.h"

// The three classes of goods: what the suppliers sell (raw materials, trade goods) and
// what the factories make (products). Stocks, stores, transports and the saleable goods
// of the sales side all speak in these terms.
enum class GoodsClass { RawMaterial, TradeGood, Product };

constexpr GoodsClass kGoodsClasses[] = {GoodsClass::RawMaterial, GoodsClass::TradeGood,
                                        GoodsClass::Product};

// Items of a class: 8 raw materials, 4 trade goods, 4 products.
int itemCount(GoodsClass cls);

int32_t& stockOf(GameState& s, GoodsClass cls, int location, int item);
int32_t stockOf(const GameState& s, GoodsClass cls, int location, int item);
// All items of the class in store at a location: what the stores of that kind hold.
int64_t totalStock(const GameState& s, GoodsClass cls, int location);

const ScreenText& itemName(const GameState& s, GoodsClass cls, int item);

// The facility kind whose stores hold the class (raw-material, trade-goods or
// finished-goods store).
int storeKindOf(GoodsClass cls);

// Saleable goods 1..8: products 1..4, then trade good k as goods 4 + k.
struct SaleableItem {
    GoodsClass cls;
    int item;
};
SaleableItem saleableItem(int goods);
int saleableGoodsOf(GoodsClass cls, int item);  // raw materials are not for sale: 0

// The goods kind as records and events number it: 1 raw materials, 2 trade goods,
// 3 products (TransportGoodsKind).
uint8_t goodsKindOf(GoodsClass cls);
GoodsClass goodsClassOfKind(uint8_t kind);

// The order book of a class that suppliers sell (raw materials or trade goods).
struct OrderBook {
    PurchaseOrder* orders;  // slots 1..capacity, as a Tab
    int16_t& count;
    int capacity;
    PurchaseOrder& operator[](int i) { return orders[i - 1]; }
};
OrderBook orderBook(GameState& s, GoodsClass cls);
int orderCount(const GameState& s, GoodsClass cls);
const PurchaseOrder& orderAt(const GameState& s, GoodsClass cls, int i);

// Puts an order into its book, after every order due on or before its day, so the
// day step finds the book sorted by delivery day. False when the book is full;
// nothing changes then.
bool insertPurchaseOrder(GameState& s, GoodsClass cls, const PurchaseOrder& order);
