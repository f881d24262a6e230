#pragma once

#include <cstdint>

#include "state/game_state.h"
#include "state/goods.h"

// What the purchasing screens decide, on the state alone. A rule that refuses
// changes nothing.

// One supplier's offer of one item (raw material or trade good): supply, ECU price
// and delivery time, as the offer tables hold them.
struct SupplierOffer {
    int32_t supply = 0;
    double price = 0;
    int days = 0;
};
SupplierOffer supplierOffer(const GameState& s, GoodsClass kind, int location, int item);

// At most 1000 units per order for every purchasing office, owned or rented, at the
// location.
int64_t officeOrderLimit(const GameState& s, int location);

// An order's figures as the order form shows them and the order book keeps them: the
// amounts in the supplier's currency.
struct OrderQuote {
    int quantity = 0;
    double unitPriceLocal = 0;
    double valueLocal = 0;  // without VAT
    double vatLocal = 0;
    double invoiceTotalLocal = 0;
    int days = 0;
    DayNumber deliveryDay = 0;
};
OrderQuote quoteOrder(const GameState& s, GoodsClass kind, int location, int item, int quantity);

enum class [[nodiscard]] OrderRefusal{
    None, NoPurchasingOffice, OrderBookFull,
    QuantityOutOfRange,  // below 1, above the supply or the office limit, or past 16 bits
};

// Whether an order of the kind may be placed at the location at all.
OrderRefusal orderRefusal(const GameState& s, GoodsClass kind, int location);

// The quantities an order may take, each bound on its own so that a prompt can refuse
// them one by one: one unit at least, at most the supply and the office limit, and
// small enough for the order book's 16-bit quantity.
struct OrderQuantityBounds {
    int64_t least = 1;
    int64_t supply = 0;
    int64_t officeLimit = 0;
    int64_t largest = INT16_MAX;
};
OrderQuantityBounds orderQuantityBounds(const GameState& s, GoodsClass kind, int location,
                                        int item);
// Whether the quantity keeps every one of those bounds.
bool orderQuantityAllowed(const GameState& s, GoodsClass kind, int location, int item,
                          int64_t quantity);

// Books the order at today's offer, takes the quantity out of the supply (which never
// drops below 1) and recomputes the offers.
OrderRefusal placePurchaseOrder(GameState& s, GoodsClass kind, int location, int item,
                                int64_t quantity);

enum class [[nodiscard]] CancelRefusal{None, NoSuchOrder};

// Cancelling costs a tenth of the invoice total, in ECU.
double cancellationFee(const GameState& s, const PurchaseOrder& order);
// Removes open order `index` of the kind and charges the fee to the capital and to the
// month's cancellation costs. The quantity does not go back to the supplier.
CancelRefusal cancelPurchaseOrder(GameState& s, GoodsClass kind, int index);
