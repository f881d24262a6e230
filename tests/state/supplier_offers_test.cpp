/*
 * Pins the law that ties a supplier's stock to price and delivery time. A table of worked cases
 * goes straight through the two offer functions, and a second test checks that the recomputation
 * writes the same figures into a started game, whose base values the expected results rest on.
 */
#include "state/supplier_offers.h"

#include <gtest/gtest.h>

#include "platform/rng.h"
#include "state/new_game.h"

namespace {

struct OfferCase {
    const char* what;
    bool raw;
    int supply, basePrice, baseDays;
    double price;
    int days;
};

TEST(SupplierOffers, TheInverseLawWithItsCapAndFloor) {
    // Price is base x 10000 / supply for raw materials and base x 6000 / supply for trade goods,
    // capped at three times the base; days are base x supply over the same constant, with a floor
    // of 3. Supply 8000 gives 1000 x 10000 / 8000 = 1250 and 60 x 8000 / 10000 = 48.
    const OfferCase cases[] = {
        {"Stahl 8000", true, 8000, 1000, 60, 1250.00, 48},
        {"Stahl 5000", true, 5000, 1000, 60, 2000.00, 30},
        {"Stahl 3334 just below the cap", true, 3334, 1000, 60, 2999.40, 20},
        {"Stahl 3333 capped", true, 3333, 1000, 60, 3000.00, 20},
        {"Stahl 15000", true, 15000, 1000, 60, 666.67, 90},
        {"Spuelmaschinen 5000", false, 5000, 1500, 30, 1800.00, 25},
        {"Spuelmaschinen 2000 equal to the cap", false, 2000, 1500, 30, 4500.00, 10},
        {"Spuelmaschinen 1999 capped", false, 1999, 1500, 30, 4500.00, 10},
        // 45 / 10000 x 7000 comes out a hair below 31.5 in floating point, so the
        // delivery time rounds down; working with 45 x 7000 / 10000 would give 32.
        {"Schaltungen 7000 rounds its days as computed", true, 7000, 400, 45, 571.43, 31},
        {"Schaltungen 11000 likewise", true, 11000, 400, 45, 363.64, 49},
        {"Milch 400 capped, days raised to 3", true, 400, 10, 20, 30.00, 3},
        {"Milch 1249 still at the floor", true, 1249, 10, 20, 30.00, 3},
        {"supply 1 raw", true, 1, 600, 40, 1800.00, 3},
        {"supply 1 trade", false, 1, 50, 45, 150.00, 3},
    };
    for (const auto& c : cases) {
        const Offer o = c.raw ? rawOffer(c.supply, c.basePrice, c.baseDays)
                              : tradeOffer(c.supply, c.basePrice, c.baseDays);
        EXPECT_DOUBLE_EQ(o.price, c.price) << c.what;
        EXPECT_EQ(o.days, c.days) << c.what;
    }
}

TEST(SupplierOffers, RecomputeFillsEveryCellFromItsSupplyAndIsIdempotent) {
    GameState s;
    Rng rng(3);
    startNewGame(s, rng);
    s.supplierRawSupply[4][1] = 8000;    // New York, Stahl
    s.supplierTradeSupply[8][1] = 2000;  // Moskau, Spülmaschinen
    s.supplierRawSupply[2][7] = 1;       // Frankfurt, Milch: a purchase took it all
    recomputeSupplierOffers(s);
    EXPECT_DOUBLE_EQ(s.supplierRawPrice[4][1], 1250.00);
    EXPECT_EQ(s.supplierRawDays[4][1], 48);
    EXPECT_DOUBLE_EQ(s.supplierTradePrice[8][1], 4500.00);
    EXPECT_EQ(s.supplierTradeDays[8][1], 10);
    EXPECT_DOUBLE_EQ(s.supplierRawPrice[2][7], 30.00);
    EXPECT_EQ(s.supplierRawDays[2][7], 3);

    const GameState before = s;
    // The supplies have not changed, so a second run must leave the whole state equal, not just
    // the offer tables.
    recomputeSupplierOffers(s);
    EXPECT_EQ(s, before);
}

}  // namespace
