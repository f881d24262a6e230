/*
 * Decides what may be ordered, at which figures, and carries out orders and cancellations on the
 * game state. Booking first runs the refusals, then the quantity bounds, then quotes at the
 * current offer, stores the order and lowers the supply, so a refusal leaves the state as it was.
 * Supplier prices are kept in ECU, while quotes and stored orders carry local amounts; a
 * cancellation fee is converted back to ECU before it is charged.
 */
#include "purchasing/purchase_rules.h"

#include <algorithm>
#include <cassert>

#include "state/calendar.h"
#include "state/domains.h"
#include "state/money.h"
#include "state/supplier_offers.h"

namespace {

constexpr int kUnitsPerOffice = 1000;

}  // namespace

// Whatever is not a raw material is looked up in the trade-goods tables, which is why the assert
// keeps products out.
SupplierOffer supplierOffer(const GameState& s, GoodsClass kind, int location, int item) {
    assert(kind != GoodsClass::Product);
    if (kind == GoodsClass::RawMaterial)
        return {s.supplierRawSupply[location][item], s.supplierRawPrice[location][item],
                s.supplierRawDays[location][item]};
    return {s.supplierTradeSupply[location][item], s.supplierTradePrice[location][item],
            s.supplierTradeDays[location][item]};
}

// Three offices give 3000 units. Without an office the limit is 0, which no quantity of at least 1
// can meet.
int64_t officeOrderLimit(const GameState& s, int location) {
    return int64_t{kUnitsPerOffice} * facilityCount(s, location, kPurchasingOffice);
}

// Each amount is computed in ECU and then converted on its own. At a price of 2.50, 400 units and
// 14 percent VAT the value is 1000, the tax 1000 / 100 * 14 = 140 and the total 114 * 10 = 1140,
// all before conversion.
OrderQuote quoteOrder(const GameState& s, GoodsClass kind, int location, int item, int quantity) {
    const SupplierOffer offer = supplierOffer(s, kind, location, item);
    const double p = offer.price;
    const double v = s.vatRate;
    OrderQuote q;
    q.quantity = quantity;
    q.unitPriceLocal = toLocal(s, location, p);
    q.valueLocal = toLocal(s, location, p * quantity);
    q.vatLocal = toLocal(s, location, p * quantity / 100 * v);
    q.invoiceTotalLocal = toLocal(s, location, (100 + v) * (p * quantity / 100));
    q.days = offer.days;
    q.deliveryDay = daysAhead(s.dayNumber, offer.days);
    return q;
}

// The office is tested first, so a location without one is reported as such even when the order
// book is full too. Capacity counts the orders of the kind at all locations together.
OrderRefusal orderRefusal(const GameState& s, GoodsClass kind, int location) {
    if (facilityCount(s, location, kPurchasingOffice) < 1) return OrderRefusal::NoPurchasingOffice;
    const int capacity = kind == GoodsClass::RawMaterial ? kRawOrderCapacity : kTradeOrderCapacity;
    if (orderCount(s, kind) >= capacity) return OrderRefusal::OrderBookFull;
    return OrderRefusal::None;
}

OrderQuantityBounds orderQuantityBounds(const GameState& s, GoodsClass kind, int location,
                                        int item) {
    // The lower bound of 1 and the 16-bit upper bound stay at the defaults of the struct.
    OrderQuantityBounds b;
    b.supply = supplierOffer(s, kind, location, item).supply;
    b.officeLimit = officeOrderLimit(s, location);
    return b;
}

bool orderQuantityAllowed(const GameState& s, GoodsClass kind, int location, int item,
                          int64_t quantity) {
    const OrderQuantityBounds b = orderQuantityBounds(s, kind, location, item);
    // The comparison is made in 64 bits, before any narrowing. With a supply of 2500 and three
    // offices, 2500 passes and 2501 does not.
    return quantity >= b.least && quantity <= b.supply && quantity <= b.officeLimit &&
           quantity <= b.largest;
}

OrderRefusal placePurchaseOrder(GameState& s, GoodsClass kind, int location, int item,
                                int64_t quantity) {
    if (const OrderRefusal r = orderRefusal(s, kind, location); r != OrderRefusal::None) return r;
    if (!orderQuantityAllowed(s, kind, location, item, quantity))
        return OrderRefusal::QuantityOutOfRange;
    // The bounds check has limited the quantity to 1..32767, so neither this cast nor the 16-bit
    // one below can change it.
    const int q = static_cast<int>(quantity);
    const OrderQuote quote = quoteOrder(s, kind, location, item, q);
    PurchaseOrder order;
    order.item = static_cast<uint8_t>(item);
    order.location = static_cast<uint8_t>(location);
    order.quantity = static_cast<int16_t>(q);
    order.deliveryDay = quote.deliveryDay;
    order.unitPriceLocal = quote.unitPriceLocal;
    order.invoiceTotalLocal = quote.invoiceTotalLocal;
    keepWithinDomains(order, kind);
    // Stored before the supply is touched, so that a refused insertion leaves the supplier's stock
    // as it was.
    if (!insertPurchaseOrder(s, kind, order)) return OrderRefusal::OrderBookFull;
    // The offer formula divides by the supply, so an order never takes the last unit.
    if (kind == GoodsClass::RawMaterial) {
        int32_t& supply = s.supplierRawSupply[location][item];
        // An order of 200 from 500 leaves 300; an order of all 500 leaves 1, not 0.
        supply = std::max(supply - q, 1);
    } else {
        int16_t& supply = s.supplierTradeSupply[location][item];
        supply = static_cast<int16_t>(std::max(supply - q, 1));
    }
    // Has to come after the new supply is stored, as the offers are derived from it. The order
    // keeps the price quoted before.
    recomputeSupplierOffers(s);
    return OrderRefusal::None;
}

// Takes the tenth in local currency and converts that: a total of 1140 gives 114, turned into ECU
// with the state passed in.
double cancellationFee(const GameState& s, const PurchaseOrder& order) {
    return toEcu(s, order.location, order.invoiceTotalLocal * 0.1);
}

CancelRefusal cancelPurchaseOrder(GameState& s, GoodsClass kind, int index) {
    OrderBook book = orderBook(s, kind);
    if (index < 1 || index > book.count) return CancelRefusal::NoSuchOrder;
    // Read before the removal, since afterwards the index no longer stands for this order. Indexes
    // run from 1 to the count.
    const double fee = cancellationFee(s, book[index]);
    s.capital -= fee;
    s.monthCancellationCost += fee;
    if (kind == GoodsClass::RawMaterial)
        removeRecord(s.rawOrders, s.rawOrderCount, index);
    else
        removeRecord(s.tradeOrders, s.tradeOrderCount, index);
    return CancelRefusal::None;
}
