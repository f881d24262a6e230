/*
 * Checks the three stages of a monthly closing: working out the fixed costs from facilities, staff
 * and insurance, booking them with the interest on the capital, and clearing the month's
 * accumulators. The stages are first tested alone on a plain state, with amounts chosen so that a
 * wrong rate or a wrongly included field changes the sum. The last tests run the whole closing
 * with queued key presses and check that the report pages and the menu redraw come before the
 * booking, and that the screen then shows the new capital.
 */
#include "sim/monthly_closing.h"

#include <gtest/gtest.h>

#include "support/test_game.h"

namespace {

// Each store costs 5000 rent (1 % of a price of 500000 at factor 1.0), 500 for space and five
// staff at a wage level of 2000. Two stores double that: 10000, 1000 and 2 x 5 x 2000 = 20000. No
// insurance is taken out, so no premium arises.
TEST(MonthlyCosts, TwoRentedStoresAtFrankfurtPayTwoRentsSpaceAndStaff) {
    GameState s = newGameState(3);
    s.rentedFacilities[2][kRawMaterialStore] = 2;
    computeMonthlyCosts(s);
    EXPECT_DOUBLE_EQ(s.monthRentExpense, 10000.0);
    EXPECT_DOUBLE_EQ(s.monthSpaceCost, 1000.0);
    EXPECT_DOUBLE_EQ(s.monthWageCost, 20000.0);
    EXPECT_DOUBLE_EQ(s.monthInsuranceCost, 0.0);
}

TEST(MonthlyCosts, RentFollowsTheLocationsPriceLevelAndOwnedFacilitiesPayNone) {
    GameState s = newGameState(3);
    s.rentedFacilities[1][kProductionBuilding] = 1;  // 1000000 x 1.2 / 100
    s.rentedFacilities[7][kSalesOffice] = 3;         // 3 x 400000 x 1.3 / 100
    s.ownedFacilities[5][kPurchasingOffice] = 2;
    computeMonthlyCosts(s);
    EXPECT_DOUBLE_EQ(s.monthRentExpense, 12000.0 + 15600.0);
    // Space is charged for owned and rented facilities alike: 1 + 3 + 2 = 6 facilities at 500
    // each, although only four of them pay rent.
    EXPECT_DOUBLE_EQ(s.monthSpaceCost, 500.0 * 6);
}

TEST(MonthlyCosts, WorkersArePaidInTheFactoriesInUseOnly) {
    GameState s = newGameState(3);
    s.wageLevel = 2100;
    // Two buildings make slots 1 and 2 count, which is why the 50 workers of slot 3 cost nothing.
    // The finished goods store adds its fixed staff of five, so the wages are 10 x 2100 + 5 x 2100
    // = 31500.
    s.ownedFacilities[3][kProductionBuilding] = 2;
    s.factoryWorkers[3][1] = 7;
    s.factoryWorkers[3][2] = 3;
    s.factoryWorkers[3][3] = 50;  // slot not in use
    s.rentedFacilities[3][kFinishedGoodsStore] = 1;
    computeMonthlyCosts(s);
    EXPECT_DOUBLE_EQ(s.monthWageCost, (7 + 3) * 2100.0 + 5 * 2100.0);
}

// Each premium is 500 per facility. The raw material store with both policies pays 1000, while the
// production building with both pays only the 500 for fire, and the sales office with theft cover
// alone pays nothing.
TEST(MonthlyCosts, InsuranceCoversStoresAgainstTheftAndEveryFacilityAgainstFire) {
    struct Case {
        int kind;
        bool owned;
        uint8_t theft, fire;
        double premium;
    } cases[] = {
        {kRawMaterialStore, false, 1, 1, 1000.0},  {kProductionBuilding, true, 1, 1, 500.0},
        {kTradeGoodsStore, true, 1, 0, 500.0},     {kSalesOffice, false, 1, 0, 0.0},
        {kFinishedGoodsStore, false, 0, 1, 500.0}, {kPurchasingOffice, true, 0, 0, 0.0},
    };
    for (const Case& c : cases) {
        // A new state for each case, so facilities and policies of the previous one do not add to
        // the premium.
        GameState s = newGameState(3);
        (c.owned ? s.ownedFacilities : s.rentedFacilities)[4][c.kind] = 1;
        s.theftInsurance = c.theft;
        s.fireInsurance = c.fire;
        s.transportInsurance = 1;  // costs nothing at the closing
        computeMonthlyCosts(s);
        EXPECT_DOUBLE_EQ(s.monthInsuranceCost, c.premium) << "kind " << c.kind;
    }
}

// The three amounts fill different decimal places, so a missing or doubled one would show in
// 32100.
TEST(MonthlyCosts, IncomeTotalAddsInterestRevenueAndSubsidies) {
    GameState s = newGameState(3);
    s.monthDepositInterest = 100;
    s.salesRevenue = 2000;
    s.subsidyIncome = 30000;
    computeMonthlyCosts(s);
    EXPECT_DOUBLE_EQ(s.monthIncomeTotal, 32100.0);
}

// Distinct powers of two show exactly which accumulators the booking takes.
GameState stateWithEveryAccumulatorSet() {
    GameState s = newGameState(3);
    // From zero, the capital after a booking is exactly the signed sum of the fields that were
    // booked.
    s.capital = 0;
    double bit = 1;
    for (double* field :
         {&s.monthDepositInterest, &s.salesRevenue, &s.subsidyIncome, &s.monthRentExpense,
          &s.monthCreditInterest, &s.monthLateInterest, &s.rawMaterialExpenses,
          &s.tradeGoodsExpenses, &s.penaltyExpenses, &s.monthAdvertisingExpense, &s.monthWageCost,
          &s.monthOtherPersonnelCost, &s.monthTransportCost, &s.marketInfoCosts,
          &s.monthInsuranceCost, &s.monthSpaceCost, &s.monthExpenses, &s.monthCancellationCost,
          &s.donationsMonth}) {
        *field = bit;
        // The fields run from 1 to 262144 in list order, so inserting or moving one changes the
        // literal values used in the tests below. Sums of such whole numbers are exact in a
        // double.
        bit *= 2;
    }
    return s;
}

TEST(MonthlyBooking, ChargesInterestAndFixedCostsButNotWhatWasPaidWhenItHappened) {
    GameState s = stateWithEveryAccumulatorSet();
    bookMonthlyClosing(s);
    // Read after the booking, so this also relies on the booking leaving the accumulators alone;
    // clearing them is a separate step. The literal sum below, -116279, would catch both sides
    // becoming zero together.
    const double expected = s.monthDepositInterest - s.monthWageCost - s.monthAdvertisingExpense -
                            s.monthRentExpense - s.monthCreditInterest - s.monthLateInterest -
                            s.monthInsuranceCost - s.monthSpaceCost - s.monthExpenses;
    EXPECT_DOUBLE_EQ(s.capital, expected);
    EXPECT_DOUBLE_EQ(s.capital, 1.0 - 1024 - 512 - 8 - 16 - 32 - 16384 - 32768 - 65536);
}

// Interest on an overdrawn account is stored as a negative income, so adding it lowers the capital
// and no separate branch for debts is needed.
TEST(MonthlyBooking, NegativeDepositInterestIsTakenFromCapital) {
    GameState s = newGameState(3);
    s.capital = -50000;
    s.monthDepositInterest = -166.67;
    bookMonthlyClosing(s);
    EXPECT_DOUBLE_EQ(s.capital, -50166.67);
}

TEST(MonthlyBooking, TheNewMonthStartsWithClearedAccumulatorsExceptRentAndWages) {
    GameState s = stateWithEveryAccumulatorSet();
    clearMonthAccumulators(s);
    // The same seed gives the same starting state, so comparing whole states also shows that
    // clearing touches no unrelated field. Only capital, rent and wages are adjusted by hand, with
    // 8 and 1024 being the values the helper gave to the two that survive.
    GameState expected = newGameState(3);
    expected.capital = 0;
    expected.monthRentExpense = 8;
    expected.monthWageCost = 1024;
    EXPECT_EQ(s, expected);
}

TEST(MonthlyClosing, TheFirstClosingShowsSixPagesAndBooksJanuary) {
    TestGame t;
    auto& s = t.state();
    s.rentedFacilities[2][kRawMaterialStore] = 2;
    s.monthDepositInterest = 3222.22;
    s.monthAdvertisingExpense = 100;
    s.dayNumber = 31;
    s.calDay = 1;
    s.calMonth = 2;
    t.console().keepFrames(true);
    for (int i = 0; i < 6; ++i) t.keys({' '});
    runMonthlyClosing(t.game());
    // Six spaces were queued and none is left, so the closing waited for a key exactly six times.
    EXPECT_EQ(t.console().pendingKeys(), 0u);
    // Interest is added, then advertising, rent, space and staff are taken off, leaving 972122.22.
    EXPECT_NEAR(s.capital, 1000000.0 + 3222.22 - 100 - 10000 - 1000 - 20000, 1e-6);
    EXPECT_EQ(s.monthDepositInterest, 0.0);
    EXPECT_EQ(s.monthRentExpense, 10000.0);
    int pages = 0;
    for (const TextBuffer& frame : t.console().presented())
        if (ScreenView(frame).text(1, 4, 80).find("Monatsbericht 01/1993") != std::string::npos)
            ++pages;
    // Counts presented frames, not distinct pages, and a page may be presented more than once; so
    // six is a lower bound.
    EXPECT_GE(pages, 6);
}

TEST(MonthlyClosing, FromTheMainMenuTheMenuIsRedrawnBeforeTheBooking) {
    TestGame t;
    auto& s = t.state();
    s.mainMenuActive = 1;
    s.monthSpaceCost = 0;
    s.rentedFacilities[1][kSalesOffice] = 1;
    double capitalAtRedraw = 0;
    // The hook notes the capital at the moment of the redraw, which shows the order of the steps:
    // it must still be the full 1000000.
    t.ui().redrawMainMenu = [&] { capitalAtRedraw = s.capital; };
    for (int i = 0; i < 6; ++i) t.keys({' '});
    runMonthlyClosing(t.game());
    EXPECT_DOUBLE_EQ(capitalAtRedraw, 1000000.0);
    // One rented sales office in London costs 400000 x 1.2 / 100 = 4800 rent, 500 for space and 5
    // x 2000 for staff, which leaves 984700.
    EXPECT_DOUBLE_EQ(s.capital, 1000000.0 - 4800 - 500 - 10000);
    EXPECT_NE(t.buffer().row(23).find("984700.00"), std::string::npos);
}

}  // namespace
