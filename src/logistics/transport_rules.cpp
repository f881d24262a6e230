/*
 * Decides whether goods may be sent between two locations, works out travel time and freight, and
 * books a transport into the game state. Dispatching runs the same route check and quantity bounds
 * that a dialog can ask for beforehand, so the rules hold whoever calls it. Only dispatching
 * changes the state; the other functions read it.
 */
#include "logistics/transport_rules.h"

#include <algorithm>
#include <cstdint>

#include "state/calendar.h"
#include "state/domains.h"

namespace {

constexpr int kExpressKmPerDay = 2000;
constexpr int kNormalKmPerDay = 1000;
constexpr double kExpressEcuPerKm = 0.4;
constexpr double kNormalEcuPerKm = 0.3;

int distanceOf(const GameState& s, const TransportRoute& route) {
    return s.distanceKm[route.from][route.to];
}

bool anyInStock(const GameState& s, GoodsClass cls, int location) {
    // Item numbers start at 1, so the count itself is a valid item.
    for (int item = 1; item <= itemCount(cls); ++item)
        if (stockOf(s, cls, location, item) > 0) return true;
    return false;
}

}  // namespace

int transportDays(const GameState& s, const TransportRoute& route) {
    const int kmPerDay = route.express ? kExpressKmPerDay : kNormalKmPerDay;
    // Integer division drops a started day: 2500 km take 2 days by normal delivery and 1 by
    // express. 600 km would give 0 and are raised to 1.
    return std::max(1, distanceOf(s, route) / kmPerDay);
}

double transportFreight(const GameState& s, const TransportRoute& route) {
    return distanceOf(s, route) * (route.express ? kExpressEcuPerKm : kNormalEcuPerKm);
}

bool hasStoreFor(const GameState& s, GoodsClass cls, int location) {
    return facilityCount(s, location, storeKindOf(cls)) > 0;
}

TransportRefusal transportRefusal(const GameState& s, GoodsClass cls, const TransportRoute& route) {
    if (route.from == route.to) return TransportRefusal::SameLocation;
    // The store is checked before its contents, so an origin without one is not reported as merely
    // empty.
    if (!hasStoreFor(s, cls, route.from)) return TransportRefusal::NoStoreAtOrigin;
    if (!anyInStock(s, cls, route.from)) return TransportRefusal::NothingInStore;
    if (s.transportCount >= kTransportCapacity) return TransportRefusal::ListFull;
    return TransportRefusal::None;
}

TransportQuantityBounds transportQuantityBounds(const GameState& s, GoodsClass cls, int item,
                                                const TransportRoute& route) {
    TransportQuantityBounds b;
    b.stock = stockOf(s, cls, route.from, item);
    return b;
}

TransportRefusal dispatchTransport(GameState& s, GoodsClass cls, int item, int64_t quantity,
                                   const TransportRoute& route) {
    if (const TransportRefusal r = transportRefusal(s, cls, route); r != TransportRefusal::None)
        return r;
    const TransportQuantityBounds bounds = transportQuantityBounds(s, cls, item, route);
    if (quantity < bounds.least || quantity > bounds.largest)
        return TransportRefusal::QuantityOutOfRange;
    if (quantity > bounds.stock) return TransportRefusal::AboveStock;
    int32_t& stock = stockOf(s, cls, route.from, item);

    Transport t;
    t.destination = static_cast<uint8_t>(route.to);
    t.goodsKind = goodsKindOf(cls);
    t.item = static_cast<uint8_t>(item);
    // The range check above keeps this cast lossless: 32767 is the largest quantity that gets
    // here.
    t.quantity = static_cast<int16_t>(quantity);
    t.arrivalDay = daysAhead(s.dayNumber, transportDays(s, route));
    keepWithinDomains(t);
    appendRecord(s.transports, s.transportCount, t);
    // The reference points into the state, so this takes the goods out of the origin's store.
    stock -= static_cast<int32_t>(quantity);
    const double freight = transportFreight(s, route);
    s.capital -= freight;
    s.monthTransportCost += freight;
    return TransportRefusal::None;
}
