/*
 * Derives prices and delivery days from supplies, so that a scarce good costs more but arrives
 * sooner. Raw materials are measured against a supply of 10000 and trade goods against 6000. The
 * offers are stored in the state beside the supplies, which is why drawFreshSupplies ends by
 * recomputing them.
 */
#include "state/supplier_offers.h"

#include <algorithm>

#include "state/format.h"

namespace {

// The inverse law: price = base x reference / supply in whole hundredths, capped at
// three times the base; days = base x supply / reference, at least 3.
Offer offerFor(int supply, int basePrice, int baseDays, double reference) {
    const double b = basePrice;
    // Base 20, supply 5000 and reference 10000 give 4000 hundredths, a price of 40.00; a supply of
    // 2000 would give 100.00, which the cap below lowers to 60.00.
    double price = roundHalfAway(b / supply * (reference * 100.0)) / 100.0;
    // Limited before the conversion, which is undefined for a value beyond int.
    const double d = std::min(roundHalfAway(baseDays / reference * supply), 1e9);
    int days = static_cast<int>(d);
    if (price > 3 * b) price = 3 * b;
    if (days < 3) days = 3;
    return {price, days};
}

// The result has eight bits, so longer times stay at 127 instead of wrapping to a negative number.
int8_t clampDays(int days) {
    return static_cast<int8_t>(days > 127 ? 127 : days);
}

}  // namespace

Offer rawOffer(int supply, int basePrice, int baseDays) {
    return offerFor(supply, basePrice, baseDays, 10000.0);
}

Offer tradeOffer(int supply, int basePrice, int baseDays) {
    return offerFor(supply, basePrice, baseDays, 6000.0);
}

void recomputeSupplierOffers(GameState& s) {
    for (int l = 1; l <= kLocations; ++l) {
        for (int m = 1; m <= kRawMaterials; ++m) {
            const Offer o =
                rawOffer(s.supplierRawSupply[l][m], s.rawPriceBase[m], s.rawDeliveryBase[m]);
            s.supplierRawPrice[l][m] = o.price;
            s.supplierRawDays[l][m] = clampDays(o.days);
        }
        for (int k = 1; k <= kTradeGoods; ++k) {
            const Offer o = tradeOffer(s.supplierTradeSupply[l][k], s.tradePriceBase[k],
                                       s.tradeDeliveryBase[k]);
            s.supplierTradePrice[l][k] = o.price;
            s.supplierTradeDays[l][k] = clampDays(o.days);
        }
    }
}

// The order of the draws decides which number each supply gets, so changing the loops would change
// the supplies drawn from the same generator state.
void drawFreshSupplies(GameState& s, Rng& rng) {
    for (int l = 1; l <= kLocations; ++l) {
        for (int m = 1; m <= kRawMaterials; ++m)
            s.supplierRawSupply[l][m] = rng.random(6000) + 5000;
        for (int k = 1; k <= kTradeGoods; ++k)
            s.supplierTradeSupply[l][k] = static_cast<int16_t>(rng.random(4000) + 3000);
    }
    recomputeSupplierOffers(s);
}
