#include "sim/daily_market.h"

#include <algorithm>
#include <limits>

#include "state/domains.h"
#include "state/format.h"
#include "state/supplier_offers.h"

namespace {

// Trade supplies are 16-bit; a long run of rises above the 15000 mark must not wrap.
int16_t toTradeSupply(int32_t supply) {
    constexpr int32_t kMax = std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(supply > kMax ? kMax : supply);
}

// Facility prices are whole ECU in 32 bits; after some twenty years of monthly rises
// they would pass that range, so they stop at its top instead of wrapping negative.
int32_t toFacilityPrice(double price) {
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    if (price >= kMax) return std::numeric_limits<int32_t>::max();
    // Not below one ECU (nor NaN, whose conversion is undefined): the month's index
    // divides by the sum of these prices.
    if (!(price >= 1)) return 1;
    return static_cast<int32_t>(price);
}

}  // namespace

void applyShareFloor(double& price) {
    if (price < kSharePriceFloor) price = kSharePriceFloor;
}

int32_t shockedSupply(int32_t supply, int direction, Rng& rng) {
    int32_t s = supply;
    if (direction == 1) {
        s += rng.random(2000) + 1000;
        if (s > 15000) s -= rng.random(2000) + 1000;
    } else {
        s -= rng.random(2000) + 1000;
        if (s < 100) s += rng.random(2000) + 1000;
    }
    if (s < 100) s = 100;
    // A loaded supply far above the market's own range keeps clear of 32-bit overflow.
    if (s > kSupplyLimit) s = kSupplyLimit;
    return s;
}

void applySupplyShocks(GameState& s, Rng& rng) {
    rng.randomize();
    for (int pass = 1; pass <= 2; ++pass) {
        const int category = rng.random(2) + 1;
        const int location = rng.random(8) + 1;
        const int direction = rng.random(2) + 1;
        if (category == 1) {
            const int item = rng.random(kRawMaterials) + 1;
            auto& supply = s.supplierRawSupply[location][item];
            supply = shockedSupply(supply, direction, rng);
        } else {
            const int item = rng.random(kTradeGoods) + 1;
            auto& supply = s.supplierTradeSupply[location][item];
            supply = toTradeSupply(shockedSupply(supply, direction, rng));
        }
    }
    recomputeSupplierOffers(s);
}

void moveSharePrices(GameState& s, Rng& rng) {
    rng.randomize();
    const int trend = rng.random(4) + 1;
    const bool rising = trend == 1 || trend == 3;
    const int steps = trend <= 2 ? 2 : 3;
    for (int c = 1; c <= kListedCompanies; ++c) {
        const int p = rng.random(steps) + 1;
        double& price = s.sharePrice[c];
        price = price * (rising ? 100 + p : 100 - p) / 100;
        applyShareFloor(price);
    }
}

void moveExchangeRates(GameState& s, Rng& rng) {
    rng.randomize();
    for (int l = 3; l <= kLocations; ++l) {
        const int t = rng.random(3) + 1;
        const int q = rng.random(10) + 1;
        const double f = q / 10.0;
        double& rate = s.exchangeRate[l];
        // Outside the band the move is turned round, so a rate that crossed a bound
        // is pushed back in.
        if (t == 1) {
            rate = rate * (rate < s.exchangeRateMax[l] ? 100 + f : 100 - f) / 100;
        } else if (t == 2) {
            rate = rate * (rate > s.exchangeRateMin[l] ? 100 - f : 100 + f) / 100;
        }
        // A band at the end of the range must not carry the rate out of it: the closing
        // keeps the rate of this day for the next month's comparison.
        rate = std::clamp(rate, kLowestExchangeRate, kHighestExchangeRate);
    }
}

void applyMonthStartMarket(GameState& s, Rng& rng) {
    const double i = s.inflationRate;
    for (int c = 1; c <= kListedCompanies; ++c) s.sharePrice[c] = s.sharePrice[c] * (100 - i) / 100;
    for (int k = 1; k <= kFacilityKinds; ++k) {
        const double raised = s.facilityBasePrice[k] / 100.0 * (101 + i + rng.random(2));
        s.facilityBasePrice[k] = toFacilityPrice(roundHalfAway(raised));
    }
    for (int p = 1; p <= kProducts; ++p)
        s.machinePrice[p] = s.machinePrice[p] * (101 + i + rng.random(3)) / 100;
    drawFreshSupplies(s, rng);
}

void updateDailyMarket(GameState& s, Rng& rng) {
    applySupplyShocks(s, rng);
    moveSharePrices(s, rng);
    moveExchangeRates(s, rng);
    if (s.calDay == 1) applyMonthStartMarket(s, rng);
}
