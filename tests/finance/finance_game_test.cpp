// One stretch of a game through the finance screens: goods from New York arrive with
// a dollar invoice, the company borrows, buys dollars, pays with skonto, trades shares
// and repays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "finance/bank_credit.h"
#include "finance/currencies.h"
#include "finance/invoices.h"
#include "finance/shares.h"
#include "sim/day_step.h"
#include "support/menu_run.h"
#include "support/test_game.h"

namespace {

// The keys for each screen are queued before it is called, and the game state carries over from
// step to step, so a sum checked late depends on all the steps before it.
TEST(FinanceGame, ANewYorkInvoicePaidInDollarsWithSkontoOnBorrowedMoney) {
    TestGame t(11);
    GameState& s = t.state();
    s.showMessages = 0;
    s.rentedFacilities[kNewYork][kRawMaterialStore] = 1;
    PurchaseOrder o;
    o.item = 1;
    o.location = kNewYork;
    o.quantity = 100;
    o.deliveryDay = 2;
    o.unitPriceLocal = s.supplierRawPrice[kNewYork][1] * s.exchangeRate[kNewYork];
    o.invoiceTotalLocal = o.unitPriceLocal * o.quantity * (100 + s.vatRate) / 100;
    appendRecord(s.rawOrders, s.rawOrderCount, o);

    runDayStep(t.game());
    ASSERT_EQ(s.payableCount, 1);
    // A copy, because paying removes the record while its amount is still needed for the expected
    // sums.
    const Payable invoice = s.payables[1];
    EXPECT_EQ(invoice.currency, kNewYork);
    EXPECT_EQ(invoice.skontoDay, 12);
    EXPECT_EQ(s.rawStock[kNewYork][1], 100);

    // Without dollars the invoice cannot be paid, however much ECU there is.
    t.keys({Key::Return, Key::Space, Key::Escape});
    // Return tries to pay and is refused with a beep, Space confirms the message and Escape leaves
    // the list.
    EXPECT_FALSE(runsOutOfKeys([&] { supplierInvoicePayment(t.game()); }));
    EXPECT_EQ(s.payableCount, 1);
    EXPECT_EQ(beepCount(t), 1);

    t.type("500000");
    t.keys({Key::Return, Key::Space});
    takeCreditScreen(t.game());
    EXPECT_DOUBLE_EQ(s.bankCredit, 500000.0);
    const double capitalBorrowed = s.capital;

    // Rounded up because the holding must cover the full amount, although only 97 % of it is then
    // taken.
    const double dollars = std::ceil(invoice.amount);
    const double rate = s.exchangeRate[kNewYork];
    t.ext(Key::Down);
    t.keys({Key::Return});
    t.type(std::to_string(static_cast<int64_t>(dollars)));
    t.keys({Key::Return});
    buyCurrencyScreen(t.game());
    EXPECT_DOUBLE_EQ(s.currencyHolding[kNewYork], dollars);
    EXPECT_NEAR(s.capital, capitalBorrowed - dollars / rate, 1e-6);

    const double capitalBeforePaying = s.capital;
    const double vatBefore = s.vatAccount;
    // No Escape is queued: once the only invoice is paid the screen has to return by itself.
    t.keys({Key::Return});
    EXPECT_FALSE(runsOutOfKeys([&] { supplierInvoicePayment(t.game()); }));  // closes
    const double paid = invoice.amount * 0.97;
    EXPECT_EQ(s.payableCount, 0);
    EXPECT_NEAR(s.currencyHolding[kNewYork], dollars - paid, 1e-6);
    EXPECT_DOUBLE_EQ(s.capital, capitalBeforePaying);
    EXPECT_NEAR(s.rawMaterialExpenses, paid / rate, 1e-6);
    // The tax is contained in the sum paid, so at a rate of 14 it is 14/114 of it, not 14 %.
    EXPECT_NEAR(vatBefore - s.vatAccount, paid / rate / (100 + s.vatRate) * s.vatRate, 1e-6);

    // Shares: 100 of the first company bought, 40 sold again at the same price.
    const double price = s.sharePrice[1];
    t.keys({Key::Return});
    t.type("100");
    t.keys({Key::Return, Key::Escape});
    buySharesScreen(t.game());
    t.keys({Key::Return});
    t.type("40");
    t.keys({Key::Return, Key::Escape});
    sellSharesScreen(t.game());
    EXPECT_EQ(s.sharesHeld[1], 60);
    EXPECT_NEAR(s.capital, capitalBeforePaying - 60 * price, 1e-6);

    // The repayment must come before the next day step, or the interest check at the end would
    // fail.
    t.type("500000");
    t.keys({Key::Return, Key::Space});
    repayCreditScreen(t.game());
    EXPECT_DOUBLE_EQ(s.bankCredit, 0.0);
    EXPECT_NEAR(s.capital, capitalBeforePaying - 60 * price - 500000, 1e-6);
    EXPECT_EQ(t.screen().text(51, 23, 24), "SCHULDEN:       0.00 ECU");

    runDayStep(t.game());
    EXPECT_EQ(s.dayNumber, 3);
    EXPECT_DOUBLE_EQ(s.monthCreditInterest, 0.0);  // nothing owed overnight
}

}  // namespace
