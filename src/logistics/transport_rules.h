#pragma once

#include <cstdint>

#include "state/game_state.h"
#include "state/goods.h"

// How goods travel: from one location to another, normal or express.
struct TransportRoute {
    int from = 1;
    int to = 1;
    bool express = false;
};

// Days under way: express covers 2000 km a day, normal delivery 1000 km, and even the
// shortest route takes a day.
int transportDays(const GameState& s, const TransportRoute& route);

// Freight in ECU by the kilometre, whatever and however much is carried.
double transportFreight(const GameState& s, const TransportRoute& route);

// A location has a store of a class when it owns or rents one.
bool hasStoreFor(const GameState& s, GoodsClass cls, int location);

enum class [[nodiscard]] TransportRefusal{
    None,
    SameLocation,        // origin and destination are one place
    NoStoreAtOrigin,     // nothing of the class can lie there
    NothingInStore,      // no item of the class in stock at the origin
    ListFull,            // all transport slots are taken
    QuantityOutOfRange,  // below 1 or too large for the transport's 16-bit field
    AboveStock,          // more than the origin holds of the item
};

// Whether goods of the class may be sent along the route at all: the checks made
// before the player picks an item, the free slot among them, so nothing is typed in vain.
TransportRefusal transportRefusal(const GameState& s, GoodsClass cls, const TransportRoute& route);

// The quantities a transport may carry, each bound on its own so that a prompt can
// refuse them one by one: one unit at least, at most what the origin holds of the item
// and what the transport's 16-bit quantity can hold.
struct TransportQuantityBounds {
    int64_t least = 1;
    int64_t stock = 0;
    int64_t largest = INT16_MAX;
};
TransportQuantityBounds transportQuantityBounds(const GameState& s, GoodsClass cls, int item,
                                                const TransportRoute& route);

// Sends `quantity` units of an item: they leave the origin's stock, the freight leaves
// the capital, and the transport joins the list due on its arrival day. Nothing changes
// when it is refused.
TransportRefusal dispatchTransport(GameState& s, GoodsClass cls, int item, int64_t quantity,
                                   const TransportRoute& route);
