#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sim/day_step.h"
#include "state/calendar.h"
#include "state/supplier_offers.h"
#include "support/busy_company.h"
#include "support/test_game.h"

namespace {

template <class T, int N>
void expectList(const Tab<T, N>& list, int count, const std::string& name) {
    EXPECT_GE(count, 0) << name;
    EXPECT_LE(count, N) << name;
    for (int i = count + 1; i <= N; ++i)
        if (!(list[i] == T{})) {
            ADD_FAILURE() << name << ": slot " << i << " above the count holds a record";
            break;
        }
}

void expectFinite(double v, const std::string& name) {
    EXPECT_TRUE(std::isfinite(v)) << name << " = " << v;
}

void checkInvariants(const GameState& s) {
    for (int l = 1; l <= kLocations; ++l) {
        for (int m = 1; m <= kRawMaterials; ++m) {
            EXPECT_GE(s.rawStock[l][m], 0);
            EXPECT_LE(s.rawStock[l][m], storeCapacity(s, l, kRawMaterialStore));
            EXPECT_GE(s.supplierRawSupply[l][m], 1);
            const Offer o =
                rawOffer(s.supplierRawSupply[l][m], s.rawPriceBase[m], s.rawDeliveryBase[m]);
            EXPECT_EQ(s.supplierRawPrice[l][m], o.price);
            EXPECT_EQ(s.supplierRawDays[l][m], o.days);
        }
        for (int k = 1; k <= kTradeGoods; ++k) {
            EXPECT_GE(s.tradeStock[l][k], 0);
            EXPECT_LE(s.tradeStock[l][k], storeCapacity(s, l, kTradeGoodsStore));
            EXPECT_GE(s.supplierTradeSupply[l][k], 1);
            const Offer o = tradeOffer(s.supplierTradeSupply[l][k], s.tradePriceBase[k],
                                       s.tradeDeliveryBase[k]);
            EXPECT_EQ(s.supplierTradePrice[l][k], o.price);
            EXPECT_EQ(s.supplierTradeDays[l][k], o.days);
        }
        for (int p = 1; p <= kProducts; ++p) {
            EXPECT_GE(s.productStock[l][p], 0);
            EXPECT_LE(s.productStock[l][p], storeCapacity(s, l, kFinishedGoodsStore));
        }
        expectFinite(s.exchangeRate[l], "exchangeRate");
        expectFinite(s.currencyHolding[l], "currencyHolding");
    }
    expectList(s.rawOrders, s.rawOrderCount, "rawOrders");
    expectList(s.tradeOrders, s.tradeOrderCount, "tradeOrders");
    expectList(s.transports, s.transportCount, "transports");
    expectList(s.inquiries, s.inquiryCount, "inquiries");
    expectList(s.customerOrders, s.customerOrderCount, "customerOrders");
    expectList(s.payables, s.payableCount, "payables");
    expectList(s.receivables, s.receivableCount, "receivables");
    for (int i = 2; i <= s.rawOrderCount; ++i)
        EXPECT_LE(s.rawOrders[i - 1].deliveryDay, s.rawOrders[i].deliveryDay);
    for (int i = 2; i <= s.tradeOrderCount; ++i)
        EXPECT_LE(s.tradeOrders[i - 1].deliveryDay, s.tradeOrders[i].deliveryDay);
    for (int i = 1; i <= s.payableCount; ++i) expectFinite(s.payables[i].amount, "payable");
    for (int i = 1; i <= s.receivableCount; ++i)
        expectFinite(s.receivables[i].amount, "receivable");
    for (int c = 1; c <= kListedCompanies; ++c) expectFinite(s.sharePrice[c], "sharePrice");
    for (double v : {s.capital,
                     s.bankCredit,
                     s.vatAccount,
                     s.vatRate,
                     s.creditInterestRate,
                     s.depositInterestRate,
                     s.wageLevel,
                     s.shareIndex,
                     s.inflationRate,
                     s.monthDepositInterest,
                     s.salesRevenue,
                     s.subsidyIncome,
                     s.monthCreditInterest,
                     s.monthLateInterest,
                     s.monthAdvertisingExpense,
                     s.monthRentExpense,
                     s.monthWageCost,
                     s.monthInsuranceCost,
                     s.monthSpaceCost,
                     s.monthOrderValue})
        expectFinite(v, "money");
}

TEST(MultiYear, ABusyCompanyKeepsEveryInvariantDayAfterDayForFourYears) {
    TestGame t(21);
    auto& s = t.state();
    Rng player(99);
    busy::setUpBusyCompany(s, player);
    checkInvariants(s);

    constexpr int kDays = 4 * 365 + 1;  // through the leap year 1996
    int closings = 0, delivered = 0, received = 0;
    double revenue = 0;
    for (int day = 1; day <= kDays; ++day) {
        const DayNumber next = static_cast<DayNumber>(s.dayNumber + 1);
        if (dateOfDay(next).day == 1) {
            for (int page = 0; page < 6; ++page) t.keys({' '});
            ++closings;
            revenue += s.salesRevenue;
        }
        const int ordersBefore = s.customerOrderCount;
        const int purchasesBefore = s.rawOrderCount + s.tradeOrderCount;
        runDayStep(t.game());
        ASSERT_EQ(s.dayNumber, next);
        ASSERT_EQ(t.console().pendingKeys(), 0u) << "day " << s.dayNumber;
        const Date d = dateOfDay(s.dayNumber);
        ASSERT_EQ((Date{s.calDay, s.calMonth, s.calYear}), d);
        delivered += ordersBefore - s.customerOrderCount;
        received += purchasesBefore - (s.rawOrderCount + s.tradeOrderCount);
        checkInvariants(s);
        if (::testing::Test::HasFailure()) FAIL() << "on " << dateText(s.dayNumber);
        busy::keepBusy(s, player);
    }
    EXPECT_EQ(s.calYear, 1997);
    EXPECT_EQ(closings, 48);
    // The company really was busy: goods came in, orders went out and were paid.
    EXPECT_GT(received, 5000);
    EXPECT_GT(delivered, 1000);
    EXPECT_GT(revenue, 0);
}

}  // namespace
