/*
 * Closes a month: it works out the fixed costs, shows the report pages, books the result into
 * capital and resets the sums for the next month. The order matters, because the expense page
 * needs the computed costs, and the pages need the month's sums before they are cleared. The
 * balance sheet comes first and shows capital before the booking.
 */
#include "sim/monthly_closing.h"

#include <algorithm>

#include "game.h"
#include "sim/monthly_report.h"
#include "state/facilities.h"

// Rent and wages restart from zero, but insurance and space costs are added to what the month
// already holds. A second call before clearMonthAccumulators would charge those twice.
void computeMonthlyCosts(GameState& s) {
    s.monthRentExpense = 0;
    s.monthWageCost = 0;
    for (int l = 1; l <= kLocations; ++l) {
        for (int k = 1; k <= kFacilityKinds; ++k) {
            const int rented = s.rentedFacilities[l][k];
            const int held = facilityCount(s, l, k);
            // Every rented facility pays its own rent.
            if (rented > 0) s.monthRentExpense += rented * facilityRent(s, l, k);
            // Five staff in every office and store; production buildings have their workers.
            if (k != kProductionBuilding) s.monthWageCost += held * 5 * s.wageLevel;
            if (s.theftInsurance == 1 && isStore(k)) s.monthInsuranceCost += 500.0 * held;
            if (s.fireInsurance == 1) s.monthInsuranceCost += 500.0 * held;
            s.monthSpaceCost += 500.0 * held;
        }
        // The cap keeps f within the factory slots if more factories are counted than there are
        // slots.
        const int factories = std::min(factoryCount(s, l), kFactorySlots);
        for (int f = 1; f <= factories; ++f)
            s.monthWageCost += s.factoryWorkers[l][f] * s.wageLevel;
    }
    s.monthIncomeTotal = s.monthDepositInterest + s.salesRevenue + s.subsidyIncome;
}

// Sales revenue, subsidies and goods purchases are not booked here, although the report pages list
// them. For subsidies, grantSubsidy has already changed capital.
void bookMonthlyClosing(GameState& s) {
    s.capital = s.capital + s.monthDepositInterest - s.monthWageCost - s.monthAdvertisingExpense -
                s.monthRentExpense - s.monthCreditInterest - s.monthLateInterest -
                s.monthInsuranceCost - s.monthSpaceCost - s.monthExpenses;
}

// Rent, wages and the income total are missing here because computeMonthlyCosts sets them afresh.
void clearMonthAccumulators(GameState& s) {
    s.monthTransportCost = 0;
    s.monthCreditInterest = 0;
    s.monthDepositInterest = 0;
    s.monthLateInterest = 0;
    s.salesRevenue = 0;
    s.rawMaterialExpenses = 0;
    s.tradeGoodsExpenses = 0;
    s.penaltyExpenses = 0;
    s.monthAdvertisingExpense = 0;
    s.monthInsuranceCost = 0;
    s.monthSpaceCost = 0;
    s.monthExpenses = 0;
    s.monthCancellationCost = 0;
    s.subsidyIncome = 0;
    s.marketInfoCosts = 0;
    s.monthOtherPersonnelCost = 0;
    s.donationsMonth = 0;
}

void runMonthlyClosing(Game& g) {
    auto& s = g.state;
    showBalanceSheet(g);
    computeMonthlyCosts(s);
    showIncomePage(g);
    showExpensePage(g);
    showEconomicPage(g);
    showFinancePage(g);
    showSituationReport(g);
    if (s.mainMenuActive == 1 && g.ui.redrawMainMenu) g.ui.redrawMainMenu();
    bookMonthlyClosing(s);
    if (s.mainMenuActive == 1) g.ui.drawStatusLine();
    clearMonthAccumulators(s);
}
