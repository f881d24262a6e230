/*
 * Converts amounts between ECU and a location's own currency, picks the balance a location's money
 * is kept in, and turns amounts into display text. The conversions and the choice of balance both
 * branch on isEcuLocation, so what toLocal yields has the same unit as the balance fundsAt returns
 * there. Supplier invoices are built here too, in the location's currency.
 */
#include "state/money.h"

#include "state/calendar.h"
#include "state/domains.h"
#include "state/format.h"

double toLocal(const GameState& s, int location, double ecu) {
    return isEcuLocation(location) ? ecu : ecu * s.exchangeRate[location];
}

// The rate is the divisor, so it must not be 0: 573000 at a rate of 5730 gives 100 ECU.
double toEcu(const GameState& s, int location, double local) {
    return isEcuLocation(location) ? local : local / s.exchangeRate[location];
}

// The ECU locations share one balance, so a change made through this reference at one shows at the
// other.
double& fundsAt(GameState& s, int location) {
    return isEcuLocation(location) ? s.capital : s.currencyHolding[location];
}

double fundsAt(const GameState& s, int location) {
    return isEcuLocation(location) ? s.capital : s.currencyHolding[location];
}

void creditAtLocation(GameState& s, int location, double ecu) {
    fundsAt(s, location) += toLocal(s, location, ecu);
}

ScreenText ecuUnit() {
    return " ECU"_cp;
}

ScreenText unitText(const GameState& s, int location) {
    if (isEcuLocation(location)) return ecuUnit();
    return " "_cp + s.currencySymbol[location];
}

ScreenText amountText(double amount, int width) {
    return realText(amount, width, 2);
}

ScreenText moneyText(const GameState& s, int location, double amount, int width) {
    return amountText(amount, width) + unitText(s, location);
}

ScreenText ecuText(double amount, int width) {
    return amountText(amount, width) + ecuUnit();
}

ScreenText fittedEcuText(double amount, int width) {
    return fittedText(amount, width, 2) + ecuUnit();
}

Payable supplierInvoice(const GameState& s, int kind, int location, double amountLocal,
                        double skontoPercent) {
    Payable p;
    p.kind = static_cast<int16_t>(kind);
    p.invoiceDay = s.dayNumber;
    p.skontoDay = daysAhead(s.dayNumber, 10);
    p.dueDay = daysAhead(s.dayNumber, 30);
    p.currency = static_cast<uint8_t>(location);
    p.amount = amountLocal;
    p.skontoPercent = skontoPercent;
    // Clamps the fields to the ranges the save rules accept, so an oversized amount cannot make a
    // later save fail.
    keepWithinDomains(p);
    return p;
}
