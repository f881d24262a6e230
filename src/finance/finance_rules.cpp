/*
 * Carries out the player's money decisions on the game state: settling supplier invoices, drawing
 * and repaying bank credit, trading currencies and shares. The functions that can refuse test
 * their limits before changing anything, so a refusal leaves the state as it was. Foreign sums
 * pass through toEcu before they touch capital, VAT or expenses.
 */
#include "finance/finance_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "state/money.h"

double paymentSum(const GameState& s, const Payable& invoice) {
    // An invoice of 2000 with 3 percent costs 2000 / 100 * 97 = 1940 up to the skonto day and 2000
    // from the day after.
    if (s.dayNumber <= invoice.skontoDay)
        return invoice.amount / 100 * (100 - invoice.skontoPercent);
    return invoice.amount;
}

PaymentRefusal paySupplierInvoice(GameState& s, int index) {
    const Payable p = s.payables[index];
    if (fundsAt(s, p.currency) < p.amount)
        return isEcuLocation(p.currency) ? PaymentRefusal::NotEnoughCapital
                                         : PaymentRefusal::NotEnoughCurrency;
    const double pay = paymentSum(s, p);
    // VAT and expenses are booked in ECU on the sum really paid. The tax is taken out of a gross
    // price: at a rate of 15, 1150 ECU contain 1150 / 115 * 15 = 150.
    const double ecu = toEcu(s, p.currency, pay);
    // No currency is converted: a foreign invoice is paid from its own currency.
    fundsAt(s, p.currency) -= pay;
    // Only goods invoices carry VAT.
    if (p.kind == kPayableRawMaterials || p.kind == kPayableTradeGoods)
        s.vatAccount -= ecu / (100 + s.vatRate) * s.vatRate;
    switch (p.kind) {
        case kPayableRawMaterials:
            s.rawMaterialExpenses += ecu;
            break;
        case kPayableTradeGoods:
            s.tradeGoodsExpenses += ecu;
            break;
        case kPayablePenalty:
            s.penaltyExpenses += ecu;
            break;
        default:
            break;  // facilities and machines are investments, not the month's expenses
    }
    // Last, because from here on `index` no longer stands for this invoice.
    removeRecord(s.payables, s.payableCount, index);
    return PaymentRefusal::None;
}

CreditRefusal takeCredit(GameState& s, double amount) {
    if (s.creditLimit - s.bankCredit < amount) return CreditRefusal::OverLimit;
    s.bankCredit += amount;
    s.capital += amount;
    return CreditRefusal::None;
}

double repayCredit(GameState& s, double amount) {
    // With 500 owed, an amount of 800 repays only 500.
    const double repaid = amount > s.bankCredit ? s.bankCredit : amount;
    s.bankCredit -= repaid;
    s.capital -= repaid;
    return repaid;
}

void buyCurrency(GameState& s, int location, int64_t units) {
    if (units <= 0) return;
    const double bought = static_cast<double>(units);
    s.currencyHolding[location] += bought;
    s.capital -= toEcu(s, location, bought);
}

CurrencySaleRefusal sellCurrency(GameState& s, int location, double units) {
    // Written as a negation so that NaN, which fails every such comparison, stops here too.
    if (!(units > 0)) return CurrencySaleRefusal::None;
    double& held = s.currencyHolding[location];
    // A typed decimal may miss the holding by the last bit of its conversion; the
    // holding itself must still sell to 0.00.
    const double slack = 1e-9 * std::max(1.0, std::fabs(held));
    if (units > held + slack) return CurrencySaleRefusal::MoreThanHeld;
    // An amount inside the slack is cut to the holding, which then ends at exactly zero and not
    // just below it.
    if (units > held) units = held;
    held -= units;
    s.capital += toEcu(s, location, units);
    return CurrencySaleRefusal::None;
}

int32_t sharesRoom(const GameState& s, int company) {
    return std::numeric_limits<int16_t>::max() - s.sharesHeld[company];
}

ShareRefusal buyShares(GameState& s, int company, int64_t count) {
    if (count <= 0) return ShareRefusal::None;
    // Tested on the 64-bit count before the cast below, which could otherwise wrap: with 32000
    // held, 767 more still fit.
    if (count > sharesRoom(s, company)) return ShareRefusal::HoldingFull;
    const double cost = static_cast<double>(count) * s.sharePrice[company];
    if (cost > s.capital) return ShareRefusal::NotEnoughCapital;
    s.capital -= cost;
    s.sharesHeld[company] = static_cast<int16_t>(s.sharesHeld[company] + count);
    return ShareRefusal::None;
}

ShareRefusal sellShares(GameState& s, int company, int64_t count) {
    if (count <= 0) return ShareRefusal::None;
    if (count > s.sharesHeld[company]) return ShareRefusal::MoreThanHeld;
    s.capital += static_cast<double>(count) * s.sharePrice[company];
    s.sharesHeld[company] = static_cast<int16_t>(s.sharesHeld[company] - count);
    return ShareRefusal::None;
}
