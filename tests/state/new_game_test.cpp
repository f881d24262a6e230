/*
 * Checks what startNewGame writes into a state: fixed start values, supplies drawn at random, and
 * the offers and price sums worked out from those supplies. The generator is passed in, so the
 * tests with Rng check ranges and relations, while the scripted one returns known numbers and pins
 * the order of the draws. The company name has to be set before the call, which keeps it.
 */
#include "state/new_game.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/rng.h"
#include "state/supplier_offers.h"
#include "support/scripted_rng.h"
#include "text/screen_text.h"

namespace {

GameState newGame(uint64_t seed, const std::string& name = "Test") {
    GameState s;
    s.companyName = cp437(name);
    Rng rng(seed);
    startNewGame(s, rng);
    return s;
}

TEST(NewGame, StartValues) {
    const GameState s = newGame(1, "Firma");
    EXPECT_EQ(s.companyName, "Firma");
    EXPECT_EQ(s.dayNumber, 1);
    // The date fields start at 01.01.1993 although day 1 is 02.01.1993; computeDate brings them
    // into line.
    EXPECT_EQ(s.calDay, 1);
    EXPECT_EQ(s.calMonth, 1);
    EXPECT_EQ(s.calYear, 1993);
    EXPECT_EQ(s.capital, 1000000.0);
    EXPECT_EQ(s.creditLimit, 10000000.0);
    EXPECT_EQ(s.creditInterestRate, 8.5);
    EXPECT_EQ(s.depositInterestRate, 4.0);
    EXPECT_EQ(s.vatRate, 14.0);
    EXPECT_EQ(s.showMessages, 1);
    EXPECT_EQ(s.colourDisplay, 0);
    EXPECT_EQ(s.wageLevel, 2000.0);
    EXPECT_EQ(s.machinePriceSumPrev, 270000.0);
    EXPECT_DOUBLE_EQ(s.shareIndex, 1008.06875);
    // Distances are stored in both directions and must agree; a place is 0 km from itself.
    EXPECT_EQ(s.distanceKm[8][1], 2507);
    EXPECT_EQ(s.distanceKm[1][8], 2507);
    EXPECT_EQ(s.distanceKm[5][6], 14127);
    EXPECT_EQ(s.distanceKm[6][5], 14127);
    EXPECT_EQ(s.distanceKm[3][3], 0);
    EXPECT_EQ(s.goodsName[6], "Drucker");
    EXPECT_EQ(s.currencyName[3], "Türkische Lira"_cp);
    EXPECT_EQ(s.currencySymbol[6], "Aus.Pf");
    EXPECT_EQ(s.customerCityName[2][1], "München"_cp);
    EXPECT_EQ(s.listedCompanyName[9], "AEG");
    EXPECT_EQ(s.listedCompanyName[1], s.supplierName[1]);
    EXPECT_EQ(s.exchangeRate[4], 1.226);
    EXPECT_EQ(s.exchangeRatePrev[8], 3000.0);
    const double facilitySums[] = {2490000, 3320000, 4150000, 4980000, 5810000, 8300000};
    for (int k = 1; k <= kFacilityKinds; ++k)
        EXPECT_DOUBLE_EQ(s.facilityPriceSumPrev[k], facilitySums[k - 1]) << "kind " << k;
}

TEST(NewGame, SuppliesInTheirRangesWithMatchingOffersAndReportMemory) {
    const GameState s = newGame(11);
    for (int l = 1; l <= kLocations; ++l) {
        for (int m = 1; m <= kRawMaterials; ++m) {
            // A draw below 6000 on top of 5000 gives 5000 to 10999; trade goods get 3000 plus a
            // draw below 4000.
            EXPECT_GE(s.supplierRawSupply[l][m], 5000);
            EXPECT_LE(s.supplierRawSupply[l][m], 10999);
            // Recomputed from the stored supply, so price and days must belong to that supply and
            // not to another draw.
            const Offer o =
                rawOffer(s.supplierRawSupply[l][m], s.rawPriceBase[m], s.rawDeliveryBase[m]);
            EXPECT_EQ(s.supplierRawPrice[l][m], o.price);
            EXPECT_EQ(s.supplierRawDays[l][m], o.days);
        }
        for (int k = 1; k <= kTradeGoods; ++k) {
            EXPECT_GE(s.supplierTradeSupply[l][k], 3000);
            EXPECT_LE(s.supplierTradeSupply[l][k], 6999);
        }
    }
    for (int m = 1; m <= kRawMaterials; ++m) {
        // The remembered sum runs over the prices of all locations for one material.
        double sum = 0;
        for (int l = 1; l <= kLocations; ++l) sum += s.supplierRawPrice[l][m];
        EXPECT_DOUBLE_EQ(s.rawPriceSumPrev[m], sum);
    }
}

// Remembers how many numbers had been drawn when the generator was reseeded.
struct ReseedWatchingRng : ScriptedRng {
    // One entry for each reseed, so the vector {0} stands for a single reseed before the first
    // draw.
    std::vector<std::size_t> drawsAtReseed;
    void randomize() override {
        drawsAtReseed.push_back(ranges().size());
        ScriptedRng::randomize();
    }
};

TEST(NewGame, ReseedsOnceThenDrawsEachLocationsRawThenTradeSupplies) {
    constexpr int kDraws = kLocations * (kRawMaterials + kTradeGoods);
    ReseedWatchingRng rng;
    for (int i = 0; i < kDraws; ++i) rng.push(i);  // each draw returns its own number
    GameState s;
    startNewGame(s, rng);

    EXPECT_EQ(rng.drawsAtReseed, std::vector<std::size_t>{0});
    ASSERT_EQ(rng.ranges().size(), static_cast<std::size_t>(kDraws));
    // The count runs on through both inner loops, so a supply less its base of 5000 or 3000 is the
    // number of its draw; the first trade good of location 1 follows at kRawMaterials.
    int draw = 0;
    for (int l = 1; l <= kLocations; ++l) {
        for (int m = 1; m <= kRawMaterials; ++m, ++draw) {
            EXPECT_EQ(rng.ranges()[static_cast<std::size_t>(draw)], 6000);
            EXPECT_EQ(s.supplierRawSupply[l][m], 5000 + draw) << l << "/" << m;
        }
        for (int k = 1; k <= kTradeGoods; ++k, ++draw) {
            EXPECT_EQ(rng.ranges()[static_cast<std::size_t>(draw)], 4000);
            EXPECT_EQ(s.supplierTradeSupply[l][k], 3000 + draw) << l << "/" << k;
        }
    }
}

// A new game replaces everything: what a previous game left behind is gone, and two
// new games differ only in the supplies and what is derived from them.
TEST(NewGame, TwoNewGamesDifferOnlyInSuppliesAndTheirOffers) {
    GameState a = newGame(21);
    GameState b = newGame(22);
    b.capital = -5;
    b.rawOrderCount = 3;
    b.rawStock[2][2] = 400;
    b.colourDisplay = 1;
    b.showMessages = 0;
    Rng rng(22);
    startNewGame(b, rng);
    // Without different supplies the comparison below would prove little.
    EXPECT_NE(a.supplierRawSupply, b.supplierRawSupply);

    // Each field that depends on the drawn supplies has to be emptied here; one left out could
    // make the states differ.
    auto stripDerived = [](GameState& s) {
        s.supplierRawSupply = {};
        s.supplierRawPrice = {};
        s.supplierRawDays = {};
        s.supplierTradeSupply = {};
        s.supplierTradePrice = {};
        s.supplierTradeDays = {};
        s.rawPriceSumPrev = {};
        s.tradePriceSumPrev = {};
    };
    stripDerived(a);
    stripDerived(b);
    EXPECT_EQ(a, b);
}

}  // namespace
