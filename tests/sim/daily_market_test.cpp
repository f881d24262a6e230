/*
 * Checks the daily market with scripted random numbers, so that each draw can be traced to the
 * value it changes. A day runs supply shocks, share prices and exchange rates in that order, each
 * after a reseed, and the first of the month adds the correction for inflation and new supplies.
 * The scripts depend on the number and order of draws: one draw more or less shifts the meaning of
 * those behind it. That is why many tests check the requested ranges and that no value is left
 * over.
 */
#include "sim/daily_market.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "state/supplier_offers.h"
#include "support/scripted_rng.h"
#include "support/test_game.h"

namespace {

// Supplier prices and days are derived from supply and base values, and this checks that the
// stored offers agree with them at each location. Exact comparison is possible because the same
// functions are run on the same inputs.
void expectOffersMatchSupplies(const GameState& s) {
    for (int l = 1; l <= kLocations; ++l) {
        for (int m = 1; m <= kRawMaterials; ++m) {
            const Offer o =
                rawOffer(s.supplierRawSupply[l][m], s.rawPriceBase[m], s.rawDeliveryBase[m]);
            EXPECT_EQ(s.supplierRawPrice[l][m], o.price) << "raw " << l << "/" << m;
            EXPECT_EQ(s.supplierRawDays[l][m], o.days) << "raw " << l << "/" << m;
        }
        for (int k = 1; k <= kTradeGoods; ++k) {
            const Offer o = tradeOffer(s.supplierTradeSupply[l][k], s.tradePriceBase[k],
                                       s.tradeDeliveryBase[k]);
            EXPECT_EQ(s.supplierTradePrice[l][k], o.price) << "trade " << l << "/" << k;
            EXPECT_EQ(s.supplierTradeDays[l][k], o.days) << "trade " << l << "/" << k;
        }
    }
}

// One call of shockedSupply: direction 1 is a rise and 2 a fall. The second draw is listed only
// where the first step passes a bound.
struct ShockCase {
    int32_t supply;
    int direction;
    std::vector<int> draws;
    int32_t expected;
};

TEST(SupplyShock, RisesFallsAndTurnsBackAtTheBounds) {
    // A draw of 0 to 1999 stands for a change of 1000 to 2999. In the case that ends at the floor,
    // 1050 - 2999 = -1949 and the raise of 1000 gives -949, so the supply is set to 100.
    const ShockCase cases[] = {
        {5000, 1, {0}, 6000},            // a plain rise of 1000
        {5000, 1, {1999}, 7999},         // a plain rise of 2999
        {14500, 1, {500, 0}, 15000},     // 16000 is over the top: lowered by 1000
        {14500, 1, {500, 1999}, 13001},  // ... or by 2999
        {12001, 1, {1999}, 15000},       // 15000 exactly is not over the top
        {5000, 2, {1999}, 2001},         // a plain fall of 2999
        {1050, 2, {0, 0}, 1050},         // 50 is under 100: raised again by 1000
        {1050, 2, {0, 1999}, 3049},      // ... or by 2999
        {1050, 2, {1999, 0}, 100},       // still under 100 after the raise: floor
        {1100, 2, {0}, 100},             // 100 exactly needs no raise
    };
    for (const ShockCase& c : cases) {
        ScriptedRng rng;
        for (int d : c.draws) rng.push(d);
        EXPECT_EQ(shockedSupply(c.supply, c.direction, rng), c.expected)
            << c.supply << " direction " << c.direction;
        // An empty script shows that the correcting draw is made exactly in the cases that list
        // one.
        EXPECT_EQ(rng.remaining(), 0u) << c.supply << " direction " << c.direction;
        for (int n : rng.ranges()) EXPECT_EQ(n, 2000);
    }
}

TEST(SupplyShock, TwoPassesHitTheDrawnOffersAndRecomputeThem) {
    GameState s = newGameState(11);
    s.supplierTradeSupply[3][2] = 14500;
    s.supplierRawSupply[8][5] = 1050;
    GameState before = s;
    // pass 1: trade good, Istanbul, rise, Drucker, +1500, then lowered by 1000
    // pass 2: raw material, Moskau, fall, Eisen, -1000, then raised by 1000
    ScriptedRng rng{1, 2, 0, 1, 500, 0, 0, 7, 1, 4, 0, 0};
    // Draws count from 0 and the things drawn from 1: in the first pass 1 is the second kind, 2 is
    // location 3, 0 is a rise, 1 is trade good 2 and 500 a step of 1500.
    applySupplyShocks(s, rng);

    EXPECT_EQ(rng.reseeds(), 1);
    EXPECT_EQ(rng.remaining(), 0u);
    // The fourth draw of a pass depends on the first: 4 trade goods or 8 raw materials to choose
    // from.
    EXPECT_EQ(rng.ranges(), (std::vector<int>{2, 8, 2, 4, 2000, 2000, 2, 8, 2, 8, 2000, 2000}));
    EXPECT_EQ(s.supplierTradeSupply[3][2], 15000);
    EXPECT_EQ(s.supplierRawSupply[8][5], 1050);
    // The second pass falls to 50 and comes back to 1050, so the trade good is the only supply
    // that differs from the copy.
    before.supplierTradeSupply[3][2] = 15000;
    EXPECT_EQ(s.supplierRawSupply, before.supplierRawSupply);
    EXPECT_EQ(s.supplierTradeSupply, before.supplierTradeSupply);
    expectOffersMatchSupplies(s);
    EXPECT_EQ(s.supplierTradePrice[3][2], 400.00);  // 1000 x 6000 / 15000
}

TEST(SupplyShock, AStaleOfferIsRecomputedEvenWhereNoShockLanded) {
    GameState s = newGameState(11);
    s.supplierRawSupply[1][1] = 5000;  // changed without recomputing
    // Both passes raise trade good 2 at location 3 and stay within the bounds, so five draws each
    // are enough. Raw material 1 at location 1 is not hit, yet its offer has to be brought up to
    // date.
    ScriptedRng rng{1, 2, 0, 1, 0, 1, 2, 0, 1, 0};
    applySupplyShocks(s, rng);
    EXPECT_EQ(s.supplierRawPrice[1][1], 2000.00);
    EXPECT_EQ(s.supplierRawDays[1][1], 30);
    expectOffersMatchSupplies(s);
}

TEST(SharePrices, AllSixteenMoveTheDaysWay) {
    struct TrendCase {
        int trendDraw;
        int stepRange;
        int sign;
    };
    // The first draw sets the day's direction and the size of the steps: draws 0 and 1 allow 1 to
    // 2 %, draws 2 and 3 allow 1 to 3 %. Even draws rise and odd ones fall.
    const TrendCase cases[] = {{0, 2, +1}, {1, 2, -1}, {2, 3, +1}, {3, 3, -1}};
    for (const TrendCase& c : cases) {
        GameState s = newGameState(11);
        const GameState before = s;
        ScriptedRng rng{c.trendDraw};
        // The steps vary from company to company, so a step given to the wrong one is noticed.
        // With a range of 3, company 5 draws 2 and moves by 3 %.
        for (int company = 1; company <= kListedCompanies; ++company)
            rng.push(company % c.stepRange);
        moveSharePrices(s, rng);
        EXPECT_EQ(rng.reseeds(), 1);
        EXPECT_EQ(rng.remaining(), 0u);
        // Entry 0 is the trend draw, so the companies' ranges start at 1.
        for (std::size_t d = 1; d < rng.ranges().size(); ++d)
            EXPECT_EQ(rng.ranges()[d], c.stepRange);
        for (int company = 1; company <= kListedCompanies; ++company) {
            const int p = company % c.stepRange + 1;
            EXPECT_DOUBLE_EQ(s.sharePrice[company],
                             before.sharePrice[company] * (100 + c.sign * p) / 100)
                << "trend " << c.trendDraw + 1 << " company " << company;
        }
    }
}

TEST(SharePrices, AFallNeverTakesAPriceBelowTwenty) {
    GameState s = newGameState(11);
    s.sharePrice[1] = 20.10;
    s.sharePrice[2] = 20.30;
    s.sharePrice[3] = 20.00;
    ScriptedRng rng{1};
    rng.pushRepeated(0, kListedCompanies);  // every price falls 1 %
    moveSharePrices(s, rng);
    EXPECT_EQ(s.sharePrice[1], 20.00);  // 19.899 is raised to the floor
    // 20.30 falls to 20.097, which is still above the floor, and the fraction is kept without
    // rounding.
    EXPECT_DOUBLE_EQ(s.sharePrice[2], 20.30 * 99 / 100);
    EXPECT_EQ(s.sharePrice[3], 20.00);
}

TEST(ExchangeRates, DriftInsideTheBandAndTurnBackAtItsBounds) {
    // Location 3 (5000..7000), 4 (1.1..1.8), 5 (3000..6000), 6 (1.2..1.9), 7 (1.3..2.0),
    // 8 (2000..5000).
    GameState s = newGameState(11);
    // t = 1 means up unless the rate is at or above its top, and t = 2 means down unless it is at
    // or below its bottom. The rates below cover both rules and their exceptions.
    s.exchangeRate[3] = 7000.0;  // at the top, t = 1: down
    s.exchangeRate[4] = 1.1;     // at the bottom, t = 2: up
    s.exchangeRate[5] = 4000.0;  // inside, t = 1: up
    s.exchangeRate[6] = 1.5;     // inside, t = 2: down
    s.exchangeRate[7] = 1.6;     // t = 3: unchanged
    s.exchangeRate[8] = 5200.0;  // above the top, t = 2: down since it is above the bottom
    const GameState before = s;
    // Each location takes two draws, first t and then the step in tenths of a percent, both
    // counted from 0. Location 3 draws 0 and 4: t = 1 and a step of 0.5 %.
    ScriptedRng rng{0, 4, 1, 9, 0, 0, 1, 2, 2, 9, 1, 6};
    moveExchangeRates(s, rng);

    EXPECT_EQ(rng.reseeds(), 1);
    EXPECT_EQ(rng.ranges(), (std::vector<int>{3, 10, 3, 10, 3, 10, 3, 10, 3, 10, 3, 10}));
    EXPECT_DOUBLE_EQ(s.exchangeRate[3], 7000.0 * (100 - 0.5) / 100);
    EXPECT_DOUBLE_EQ(s.exchangeRate[4], 1.1 * (100 + 1.0) / 100);
    EXPECT_DOUBLE_EQ(s.exchangeRate[5], 4000.0 * (100 + 0.1) / 100);
    EXPECT_DOUBLE_EQ(s.exchangeRate[6], 1.5 * (100 - 0.3) / 100);
    // The step is drawn even when t = 3 leaves the rate alone; skipping it would shift the draws
    // for location 8.
    EXPECT_EQ(s.exchangeRate[7], 1.6);
    EXPECT_DOUBLE_EQ(s.exchangeRate[8], 5200.0 * (100 - 0.7) / 100);
    // Locations 1 and 2 have a fixed rate of 1 and take no draws.
    EXPECT_EQ(s.exchangeRate[1], 1.0);
    EXPECT_EQ(s.exchangeRate[2], 1.0);
    EXPECT_EQ(s.exchangeRateMin, before.exchangeRateMin);
    EXPECT_EQ(s.exchangeRateMax, before.exchangeRateMax);
}

TEST(ExchangeRates, BelowTheBottomATFallTurnsIntoARise) {
    GameState s = newGameState(11);
    s.exchangeRate[4] = 1.0;  // below 1.1
    ScriptedRng rng{2, 0, 1, 9, 2, 0, 2, 0, 2, 0, 2, 0};
    moveExchangeRates(s, rng);
    // The rate is turned round but not lifted to the bound: 1.01 still lies below 1.1.
    EXPECT_DOUBLE_EQ(s.exchangeRate[4], 1.0 * 101 / 100);
}

TEST(ExchangeRates, ALongRunStaysNearItsBand) {
    GameState s = newGameState(11);
    Rng rng(5);
    // The real generator is used here because the limits have to hold for a long sequence, not
    // just for chosen draws.
    for (int day = 0; day < 5000; ++day) {
        moveExchangeRates(s, rng);
        for (int l = 3; l <= kLocations; ++l) {
            // One step past a bound at most: the next move out is turned round.
            EXPECT_GE(s.exchangeRate[l], s.exchangeRateMin[l] * 0.99) << l;
            // A step is at most 1 %, so a rate just under its top can pass it by no more than
            // that: 1.899 x 1.01 is about 1.918, against a limit of 1.919.
            EXPECT_LE(s.exchangeRate[l], s.exchangeRateMax[l] * 1.01) << l;
        }
    }
}

TEST(MonthStartMarket, CorrectsPricesForInflation) {
    GameState s = newGameState(11);
    s.inflationRate = 2.0;
    s.facilityBasePrice[1] = 150;  // 154.5 rounds half away to 155
    const GameState before = s;
    // The first six draws are for the facilities and the next four for the machines. A price rises
    // by the inflation rate plus the draw plus 1, so draw 0 gives 2 + 0 + 1 = 3 %.
    ScriptedRng rng{0, 1, 0, 1, 0, 1, 0, 1, 2, 0};
    for (int l = 1; l <= kLocations; ++l) {
        // Supplies are drawn location by location, raw materials before trade goods. The values
        // encode their indexes, so a supply written to the wrong place or drawn in another order
        // is recognised below.
        for (int m = 1; m <= kRawMaterials; ++m) rng.push(l * 100 + m);
        for (int k = 1; k <= kTradeGoods; ++k) rng.push(3999 - l * 10 - k);
    }
    applyMonthStartMarket(s, rng);

    EXPECT_EQ(rng.remaining(), 0u);
    // The month start goes on with the generator as it stands, unlike the three daily parts.
    EXPECT_EQ(rng.reseeds(), 0);
    // Shares move against inflation by exactly its rate and use no draw.
    for (int c = 1; c <= kListedCompanies; ++c)
        EXPECT_DOUBLE_EQ(s.sharePrice[c], before.sharePrice[c] * 98 / 100) << c;
    EXPECT_EQ(s.facilityBasePrice[1], 155);
    EXPECT_EQ(s.facilityBasePrice[2], 416000);  // 400000 + 4 %
    EXPECT_EQ(s.facilityBasePrice[3], 515000);  // 500000 + 3 %
    EXPECT_EQ(s.facilityBasePrice[6], 1040000);
    EXPECT_DOUBLE_EQ(s.machinePrice[1], 80000.0 * 1.03);
    EXPECT_DOUBLE_EQ(s.machinePrice[2], 100000.0 * 1.04);
    EXPECT_DOUBLE_EQ(s.machinePrice[3], 50000.0 * 1.05);
    EXPECT_DOUBLE_EQ(s.machinePrice[4], 40000.0 * 1.03);
    for (int l = 1; l <= kLocations; ++l) {
        for (int m = 1; m <= kRawMaterials; ++m)
            EXPECT_EQ(s.supplierRawSupply[l][m], 5000 + l * 100 + m);
        for (int k = 1; k <= kTradeGoods; ++k)
            EXPECT_EQ(s.supplierTradeSupply[l][k], 3000 + 3999 - l * 10 - k);
    }
    expectOffersMatchSupplies(s);
}

TEST(MonthStartMarket, DeflationRaisesSharesAndSlowsPriceRises) {
    GameState s = newGameState(11);
    s.inflationRate = -1.5;
    const GameState before = s;
    ScriptedRng rng;
    // Six facilities, four machines and 8 x (8 + 4) = 96 supplies make 106 draws.
    rng.pushRepeated(0, 6 + 4 + kLocations * (kRawMaterials + kTradeGoods));
    applyMonthStartMarket(s, rng);
    EXPECT_DOUBLE_EQ(s.sharePrice[5], before.sharePrice[5] * 101.5 / 100);
    // With the lowest draw the change is -1.5 + 1 = -0.5 %, so strong enough deflation makes the
    // price fall.
    EXPECT_EQ(s.facilityBasePrice[2], 398000);  // 4000 x 99.5
    EXPECT_DOUBLE_EQ(s.machinePrice[3], 50000.0 * 99.5 / 100);
}

TEST(DailyMarket, ADayDrawsShocksSharesAndRatesInOrderWithThreeReseeds) {
    GameState s = newGameState(11);
    s.calDay = 2;
    ScriptedRng rng;
    // A new raw supply is at most 10999, so two rises of 1000 stay under 15000 and no correcting
    // draw is needed.
    rng.pushRepeated(0, 10);  // both passes: raw, London, rise, Stahl, +1000
    rng.push(2);              // share trend 3: up by 1 to 3 %
    rng.pushRepeated(0, 16);
    rng.pushRepeated(2, 12);  // every rate: t = 3, unchanged
    const GameState before = s;
    updateDailyMarket(s, rng);

    EXPECT_EQ(rng.remaining(), 0u);
    // One reseed each for the shocks, the share prices and the exchange rates.
    EXPECT_EQ(rng.reseeds(), 3);
    std::vector<int> expected = {2, 8, 2, 8, 2000, 2, 8, 2, 8, 2000, 4};
    expected.insert(expected.end(), 16, 3);
    for (int l = 3; l <= kLocations; ++l) expected.insert(expected.end(), {3, 10});
    EXPECT_EQ(rng.ranges(), expected);
    // Both passes hit the same supply, and the second builds on the result of the first.
    EXPECT_EQ(s.supplierRawSupply[1][1], before.supplierRawSupply[1][1] + 2000);
    EXPECT_DOUBLE_EQ(s.sharePrice[1], before.sharePrice[1] * 1.01);
    EXPECT_EQ(s.exchangeRate, before.exchangeRate);
    EXPECT_EQ(s.facilityBasePrice, before.facilityBasePrice);
    EXPECT_EQ(s.machinePrice, before.machinePrice);
    expectOffersMatchSupplies(s);
}

TEST(DailyMarket, OnTheFirstEverySupplyIsBackInItsNewGameRange) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        GameState s = newGameState(seed);
        for (int l = 1; l <= kLocations; ++l) {
            // The starting values lie outside the ranges checked below, so a supply that is not
            // drawn again would be found.
            for (int m = 1; m <= kRawMaterials; ++m) s.supplierRawSupply[l][m] = 100 + l * m;
            for (int k = 1; k <= kTradeGoods; ++k) s.supplierTradeSupply[l][k] = 15000;
        }
        s.calDay = 1;
        s.inflationRate = 0.0;
        const GameState before = s;
        Rng rng(seed * 77);
        updateDailyMarket(s, rng);
        for (int l = 1; l <= kLocations; ++l) {
            for (int m = 1; m <= kRawMaterials; ++m) {
                // The limits leave no room for a shock after the new draw: a fall of 1000 from
                // 5000 would already break them.
                EXPECT_GE(s.supplierRawSupply[l][m], 5000);
                EXPECT_LE(s.supplierRawSupply[l][m], 10999);
            }
            for (int k = 1; k <= kTradeGoods; ++k) {
                EXPECT_GE(s.supplierTradeSupply[l][k], 3000);
                EXPECT_LE(s.supplierTradeSupply[l][k], 6999);
            }
        }
        expectOffersMatchSupplies(s);
        for (int k = 1; k <= kFacilityKinds; ++k) {
            // Without inflation a facility rises by 1 or 2 %. The margins allow for rounding to
            // whole amounts.
            const double rise = double(s.facilityBasePrice[k]) / before.facilityBasePrice[k];
            EXPECT_TRUE(rise > 1.0095 && rise < 1.0205) << k << ": " << rise;
        }
    }
}

TEST(DailyMarket, OnlyTheFirstOfTheMonthCorrectsForInflation) {
    GameState s = newGameState(11);
    s.calDay = 2;
    s.inflationRate = 5.0;
    const GameState before = s;
    Rng rng(9);
    // The loop does not advance the date, so calDay stays 2 and the thirty calls are thirty
    // ordinary days. An inflation of 5 % would show clearly if it were applied once.
    for (int day = 0; day < 30; ++day) updateDailyMarket(s, rng);
    EXPECT_EQ(s.facilityBasePrice, before.facilityBasePrice);
    EXPECT_EQ(s.machinePrice, before.machinePrice);
    expectOffersMatchSupplies(s);
}

}  // namespace

namespace {

TEST(MonthStartMarket, FacilityPricesStopAtTheTopOfTheirRange) {
    GameState s = newGameState(11);
    s.inflationRate = 2.0;
    // 2100000000 x 1.03 is 2163000000, more than an int32_t can hold, so the price has to be
    // limited before it is stored.
    s.facilityBasePrice[5] = 2100000000;  // +3 % would pass 2^31 - 1
    s.facilityBasePrice[6] = std::numeric_limits<int32_t>::max();
    ScriptedRng rng;
    rng.pushRepeated(0, 6 + 4 + kLocations * (kRawMaterials + kTradeGoods));
    applyMonthStartMarket(s, rng);
    EXPECT_EQ(s.facilityBasePrice[5], std::numeric_limits<int32_t>::max());
    // A price already at the top stays there instead of wrapping to a negative value.
    EXPECT_EQ(s.facilityBasePrice[6], std::numeric_limits<int32_t>::max());
    // A neighbour well inside the range still gets its normal rise, 600000 + 3 %.
    EXPECT_EQ(s.facilityBasePrice[4], 618000);
}

}  // namespace
