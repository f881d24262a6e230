// A sale from beginning to end: the conditions set on their screens, an inquiry that
// arrives with the days, the offer, the delivery on its due day and the payment.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sales/customer_inquiries.h"
#include "sales/sales_conditions.h"
#include "sales/sales_rules.h"
#include "sim/day_step.h"
#include "state/goods.h"
#include "support/menu_run.h"
#include "support/test_game.h"

namespace {

void runDays(TestGame& t, int days) {
    for (int i = 0; i < days; ++i) runDayStep(t.game());
}

TEST(SalesPath, FromTheConditionsToTheCustomersPayment) {
    TestGame t(11);
    GameState& s = t.state();
    s.showMessages = 0;
    s.rentedFacilities[kFrankfurt][kSalesOffice] = 1;
    s.rentedFacilities[kFrankfurt][kFinishedGoodsStore] = 8;
    s.rentedFacilities[kFrankfurt][kTradeGoodsStore] = 8;
    for (int i = 1; i <= 4; ++i) {
        s.productStock[kFrankfurt][i] = 8000;
        s.tradeStock[kFrankfurt][i] = 8000;
    }

    t.scan({Key::Down});
    t.keys({Key::Return});
    t.type("50000");
    t.keys({Key::Return, Key::Escape});
    advertisingScreen(t.game());
    ASSERT_DOUBLE_EQ(s.advertisingBudget[kFrankfurt], 50000.0);

    // Every price at the market's average, which the customers accept.
    for (int g = 1; g <= kGoods; ++g) {
        t.keys({Key::Return});
        t.type(std::to_string(static_cast<int>(marketAveragePrice(s, g))));
        t.keys({Key::Return});
    }
    t.keys({Key::Escape});
    salesPricesScreen(t.game());
    for (int g = 1; g <= kGoods; ++g)
        ASSERT_DOUBLE_EQ(s.salesPrice[g], std::floor(marketAveragePrice(s, g))) << g;

    // Short terms, so the whole sale fits into January and no monthly report waits.
    t.type("10");
    t.keys({Key::Return});
    t.type("2");
    t.keys({Key::Return});
    t.type("3");
    t.keys({Key::Return});
    paymentTermsScreen(t.game());
    ASSERT_EQ(s.paymentTermDays, 10);
    ASSERT_EQ(s.skontoRate, 2.0);
    ASSERT_EQ(s.skontoDays, 3);

    int waited = 0;
    while (s.inquiryCount == 0 && waited < 15) {
        runDayStep(t.game());
        ++waited;
    }
    ASSERT_GT(s.inquiryCount, 0) << "no inquiry in " << waited << " days";
    const CustomerInquiry asked = s.inquiries[1];
    EXPECT_EQ(asked.location, kFrankfurt);

    // The answer: delivery tomorrow, which no market beats.
    t.keys({Key::Return, 'n'});
    t.type("1");
    t.keys({Key::Return, Key::Space});
    if (s.inquiryCount > 1) t.keys({Key::Escape});
    EXPECT_FALSE(runsOutOfKeys([&] { customerInquiriesScreen(t.game()); }));
    ASSERT_EQ(s.customerOrderCount, 1);
    const CustomerOrder order = s.customerOrders[1];
    EXPECT_EQ(order.goods, asked.goods);
    EXPECT_EQ(order.quantity, asked.quantity);
    EXPECT_EQ(order.dueDay, s.dayNumber + 1);
    EXPECT_EQ(order.unitPrice, s.salesPrice[asked.goods]);
    EXPECT_EQ(s.monthOrderCount, 1);

    const SaleableItem item = saleableItem(asked.goods);
    const int32_t stockBefore = stockOf(s, item.cls, kFrankfurt, item.item);
    runDayStep(t.game());
    EXPECT_EQ(s.customerOrderCount, 0);
    EXPECT_EQ(stockOf(s, item.cls, kFrankfurt, item.item), stockBefore - asked.quantity);
    ASSERT_EQ(s.receivableCount, 1);
    const Receivable invoice = s.receivables[1];
    const double gross = asked.quantity * order.unitPrice * (100 + s.vatRate) / 100;
    EXPECT_DOUBLE_EQ(invoice.amount, gross);
    EXPECT_EQ(invoice.dueDay, s.dayNumber + 10);
    EXPECT_EQ(invoice.skontoDay, s.dayNumber + 3);
    EXPECT_EQ(invoice.skontoPercent, 2.0);

    // The customer pays on the skonto day (one chance in three) or on the due day.
    const double revenueBefore = s.salesRevenue;
    runDays(t, 3);
    if (s.receivableCount == 1) runDays(t, 7);
    EXPECT_EQ(s.receivableCount, 0);
    const double paid = s.salesRevenue - revenueBefore;
    const bool skonto = std::abs(paid - gross * 0.98) < 0.01;
    const bool full = std::abs(paid - gross) < 0.01;
    EXPECT_TRUE(skonto || full) << paid << " of " << gross;
    EXPECT_EQ(t.console().pendingKeys(), 0u);
}

}  // namespace
