/*
 * Computes the figures behind the monthly report, apart from any drawing. Most functions only read
 * the state, but the price indices work with a memory: computePriceIndices stores the current
 * price sums, compares them with those of the last closing and sets the inflation rate, and
 * rollPriceMemory then makes the current sums the new base. Rolling before computing would lose
 * the comparison. The market statistics are likewise cleared only after they have been shown.
 */
#include "sim/monthly_report.h"

#include <algorithm>

#include "state/domains.h"
#include "state/facilities.h"
#include "state/format.h"
#include "state/money.h"
#include "text/screen_text.h"

// The closing runs on the first day of the new month, so the report belongs to the month before.
// In January that is December of the previous year: month 1 of 2001 gives 12/2000.
std::string reportPeriodText(const GameState& s) {
    if (s.calMonth == 1) return "12/" + formatInt(s.calYear - 1);
    return twoDigits(s.calMonth - 1) + "/" + formatInt(s.calYear);
}

// Values everything at current prices: raw materials at the supplier price of their location,
// products and trade goods at the sales price, and foreign amounts converted to ECU.
BalanceSheet balanceSheet(const GameState& s) {
    BalanceSheet b;
    for (int l = 1; l <= kLocations; ++l) {
        for (int k = 1; k <= kFacilityKinds; ++k)
            b.facilities += s.ownedFacilities[l][k] * facilityPrice(s, l, k);
        const int factories =
            factoryCount(s, l) < kFactorySlots ? factoryCount(s, l) : kFactorySlots;
        for (int f = 1; f <= factories; ++f) {
            // A factory whose product number lies outside 1..kProducts has no machine price to
            // look up, so its machines are left out.
            const int p = s.factoryProduct[l][f];
            if (p >= 1 && p <= kProducts) b.machines += s.factoryMachines[l][f] * s.machinePrice[p];
        }
        for (int m = 1; m <= kRawMaterials; ++m)
            b.rawMaterials += s.rawStock[l][m] * s.supplierRawPrice[l][m];
        // Sales prices are numbered through all goods, products first, so trade good k is found at
        // kProducts + k.
        for (int k = 1; k <= kTradeGoods; ++k)
            b.tradeGoods += s.tradeStock[l][k] * s.salesPrice[kProducts + k];
        for (int p = 1; p <= kProducts; ++p) b.products += s.productStock[l][p] * s.salesPrice[p];
    }
    for (int i = 1; i <= s.receivableCount; ++i)
        b.receivables += toEcu(s, s.receivables[i].currency, s.receivables[i].amount);
    for (int c = 1; c <= kListedCompanies; ++c) b.shares += s.sharesHeld[c] * s.sharePrice[c];
    for (int l = 3; l <= kLocations; ++l) b.currencies += toEcu(s, l, s.currencyHolding[l]);
    b.bank = s.capital;
    b.total = b.facilities + b.machines + b.rawMaterials + b.tradeGoods + b.products +
              b.receivables + b.shares + b.currencies + b.bank;
    b.bankCredit = s.bankCredit;
    for (int i = 1; i <= s.payableCount; ++i)
        b.payables += toEcu(s, s.payables[i].currency, s.payables[i].amount);
    // Equity is what remains after the debts, so both sides of the sheet end in the same total. It
    // turns negative when the debts exceed the assets.
    b.equity = b.total - b.bankCredit - b.payables;
    return b;
}

// Covers more than bookMonthlyClosing deducts, for instance goods purchases, transport and
// donations, so it does not equal the amount booked at the closing.
double monthExpenseTotal(const GameState& s) {
    return s.monthRentExpense + s.monthCreditInterest + s.monthLateInterest +
           s.rawMaterialExpenses + s.tradeGoodsExpenses + s.penaltyExpenses +
           s.monthAdvertisingExpense + s.monthWageCost + s.monthOtherPersonnelCost +
           s.monthTransportCost + s.marketInfoCosts + s.monthInsuranceCost + s.monthSpaceCost +
           s.monthExpenses + s.monthCancellationCost + s.donationsMonth;
}

// Adds up each price over all locations, so one index stands for all of them. Calling it again
// before rollPriceMemory compares with the same base.
PriceIndices computePriceIndices(GameState& s) {
    for (int m = 1; m <= kRawMaterials; ++m) {
        s.rawPriceSumNow[m] = 0;
        for (int l = 1; l <= kLocations; ++l) s.rawPriceSumNow[m] += s.supplierRawPrice[l][m];
    }
    for (int k = 1; k <= kTradeGoods; ++k) {
        s.tradePriceSumNow[k] = 0;
        for (int l = 1; l <= kLocations; ++l) s.tradePriceSumNow[k] += s.supplierTradePrice[l][k];
    }
    for (int k = 1; k <= kFacilityKinds; ++k) {
        s.facilityPriceSumNow[k] = 0;
        for (int l = 1; l <= kLocations; ++l) s.facilityPriceSumNow[k] += facilityPrice(s, l, k);
    }
    s.machinePriceSumNow = 0;
    for (int p = 1; p <= kProducts; ++p) s.machinePriceSumNow += s.machinePrice[p];
    s.wageLevelNow = s.wageLevel;

    PriceIndices ix;
    // Collects the ratios for the inflation rate. A sum of 20.5 gives 20.5 / 20 * 100 - 100 = 2.5
    // percent. Unchanged prices count 1 each and give a rate of 0 only if there are 20 ratios, so
    // the divisor has to follow any change in the number of prices.
    double ratioSum = 0;
    // Returns the index and also adds to ratioSum, so it must be called exactly once per price.
    auto ratio = [&](double now, double prev) {
        // Without a price last month there is nothing to compare: no change.
        const double r = prev > 0 ? now / prev : 1.0;
        ratioSum += r;
        return r * 100;
    };
    for (int m = 1; m <= kRawMaterials; ++m)
        ix.raw[m] = ratio(s.rawPriceSumNow[m], s.rawPriceSumPrev[m]);
    for (int k = 1; k <= kTradeGoods; ++k)
        ix.trade[k] = ratio(s.tradePriceSumNow[k], s.tradePriceSumPrev[k]);
    for (int k = 1; k <= kFacilityKinds; ++k)
        ix.facility[k] = ratio(s.facilityPriceSumNow[k], s.facilityPriceSumPrev[k]);
    ix.machines = ratio(s.machinePriceSumNow, s.machinePriceSumPrev);
    ix.wages = ratio(s.wageLevelNow, s.wageLevelPrev);
    // Beyond its limit the next month's price rises would turn prices negative.
    s.inflationRate = std::clamp(ratioSum / 20 * 100 - 100, -kInflationLimit, kInflationLimit);
    return ix;
}

void rollPriceMemory(GameState& s) {
    s.rawPriceSumPrev = s.rawPriceSumNow;
    s.tradePriceSumPrev = s.tradePriceSumNow;
    s.facilityPriceSumPrev = s.facilityPriceSumNow;
    s.machinePriceSumPrev = s.machinePriceSumNow;
    s.wageLevelPrev = s.wageLevelNow;
}

double percentChange(double previous, double now) {
    // Written as a negation so that NaN is caught along with zero and negative values; without a
    // usable base the change counts as 0.
    if (!(previous > 0)) return 0;
    return (now - previous) * 100 / previous;
}

std::string signedPercentText(double change) {
    // Only a rise needs a sign added: a fall brings its own minus, and zero stays without one.
    std::string text = change > 0 ? "+" : "";
    text += formatReal(change, 0, 2);
    text += '%';
    return text;
}

// A plain average in which each company counts the same, whatever its price or the number of
// shares held.
double meanSharePrice(const GameState& s) {
    double sum = 0;
    for (int c = 1; c <= kListedCompanies; ++c) sum += s.sharePrice[c];
    return sum / kListedCompanies;
}

ScreenText imageGradeText(int image) {
    static const char* const kGrades[] = {"sehr schlecht",
                                          "sehr schlecht",
                                          "schlecht",
                                          "schlecht",
                                          "ziemlich schlecht",
                                          "ziemlich schlecht",
                                          "keine Angaben",
                                          "einigermaßen gut",
                                          "einigermaßen gut",
                                          "gut",
                                          "gut",
                                          "sehr gut",
                                          "sehr gut"};
    if (image < -6 || image > 6) return {};
    // The shift by 6 maps -6..6 to the table's 0..12, so an image of 0 reads "keine Angaben".
    return cp437(kGrades[image + 6]);
}

double orderBacklogValue(const GameState& s) {
    double sum = 0;
    for (int i = 1; i <= s.customerOrderCount; ++i)
        sum += s.customerOrders[i].quantity * s.customerOrders[i].unitPrice;
    return sum;
}

double marketShare(const GameState& s, int goods) {
    // Without any demand the share is 0 rather than a division by zero. Otherwise 30 units won out
    // of 120 give 25.
    if (s.monthDemandQty[goods] == 0) return 0;
    return static_cast<double>(s.monthOrderedQty[goods]) / s.monthDemandQty[goods] * 100;
}

void clearMarketStatistics(GameState& s) {
    s.monthOrderCount = 0;
    s.monthOrderValue = 0;
    s.monthOrderedQty.fill(0);
    s.monthDemandQty.fill(0);
}
