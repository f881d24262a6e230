/*
 * Checks the money rules directly on a GameState, without console or keys: paying supplier
 * invoices, bank credit, currencies and shares. Each test starts from a new game with 1000000 ECU,
 * sets the few fields that matter, calls one rule and compares its result and the fields it should
 * have moved. Where a rule refuses, the whole state is compared with a copy taken just before the
 * call, so a partial booking fails the test too. Records, currencies and companies are addressed
 * by numbers that start at 1, and exchange rates are foreign units per ECU.
 */
#include "finance/finance_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/test_game.h"

namespace {

// The record is filled by position and takes the due day before the skonto day, the reverse of the
// parameters here. Both are DayNumber, so a mix-up would still compile. By default skonto runs to
// day 11 and payment is due on day 31.
Payable invoice(int16_t kind, uint8_t currency, double amount, double skonto,
                DayNumber skontoDay = 11, DayNumber dueDay = 31) {
    return {kind, 1, dueDay, skontoDay, currency, amount, skonto};
}

// The appended record becomes number 1 in a new game, which is the number the tests hand to
// paySupplierInvoice.
GameState withInvoice(const Payable& p) {
    GameState s = newGameState(3);
    appendRecord(s.payables, s.payableCount, p);
    return s;
}

TEST(InvoicePayment, SkontoLastsUpToAndIncludingItsDay) {
    struct Case {
        DayNumber today;
        double paid;
    };
    // 3 % of 10000 is 300, so 9700 is paid up to day 11 and the full amount from day 12. Day 40
    // lies past the due day 31, yet paying then costs no more than the amount itself.
    for (const Case& c :
         {Case{1, 9700.0}, Case{11, 9700.0}, Case{12, 10000.0}, Case{40, 10000.0}}) {
        SCOPED_TRACE(c.today);
        GameState s = withInvoice(invoice(kPayableRawMaterials, 1, 10000.0, 3.0));
        s.dayNumber = c.today;
        const double before = s.capital;
        ASSERT_EQ(paySupplierInvoice(s, 1), PaymentRefusal::None);
        EXPECT_DOUBLE_EQ(before - s.capital, c.paid);
        EXPECT_EQ(s.payableCount, 0);
    }
}

TEST(InvoicePayment, AGoodsInvoiceReclaimsInputTaxAndBooksItsExpense) {
    GameState s = withInvoice(invoice(kPayableRawMaterials, 2, 10000.0, 3.0));
    s.vatRate = 14.0;
    s.vatAccount = 0;
    ASSERT_EQ(paySupplierInvoice(s, 1), PaymentRefusal::None);
    EXPECT_DOUBLE_EQ(s.capital, 1000000.0 - 9700.0);
    // The tax is worked out from the 9700 really paid, not from the 10000 invoiced: 9700 / 114 *
    // 14 = 1191.23. A reclaim lowers the account, hence the minus sign.
    EXPECT_NEAR(s.vatAccount, -1191.23, 0.005);
    // The expense is booked with its tax included, as the full sum that left the capital.
    EXPECT_DOUBLE_EQ(s.rawMaterialExpenses, 9700.0);

    // Skonto until day 0 has already lapsed on the first day, so all 500 are paid and taxed.
    GameState t = withInvoice(invoice(kPayableTradeGoods, 1, 500.0, 3.0, 0));  // late
    t.vatRate = 14.0;
    ASSERT_EQ(paySupplierInvoice(t, 1), PaymentRefusal::None);
    EXPECT_NEAR(t.vatAccount, -500.0 / 114 * 14, 1e-9);
    EXPECT_DOUBLE_EQ(t.tradeGoodsExpenses, 500.0);
}

TEST(InvoicePayment, PenaltiesFacilitiesAndMachinesReclaimNoInputTax) {
    struct Case {
        int16_t kind;
        DayNumber skontoDay;  // 11: in time on day 1; 0: late
        double penalty;       // what penaltyExpenses gets
    };
    // Each kind is paid once in time and once late, because the discount must not change which
    // accounts are touched.
    const Case cases[] = {
        {kPayablePenalty, 1, 8000.0}, {kPayablePenalty, 0, 8000.0}, {kPayableFacility, 11, 0.0},
        {kPayableFacility, 0, 0.0},   {kPayableMachines, 11, 0.0},  {kPayableMachines, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SCOPED_TRACE(c.skontoDay);
        // A penalty carries no skonto rate, so it costs 8000 on either day. The other kinds get 2
        // % off in time: 8000 - 160 = 7840.
        const double skonto = c.kind == kPayablePenalty ? 0.0 : 2.0;
        GameState s = withInvoice(invoice(c.kind, 1, 8000.0, skonto, c.skontoDay));
        // A start value other than zero also catches a payment that resets the account instead of
        // leaving it alone.
        s.vatAccount = 123.0;
        ASSERT_EQ(paySupplierInvoice(s, 1), PaymentRefusal::None);
        EXPECT_DOUBLE_EQ(s.vatAccount, 123.0);
        EXPECT_DOUBLE_EQ(s.penaltyExpenses, c.penalty);
        EXPECT_DOUBLE_EQ(s.rawMaterialExpenses + s.tradeGoodsExpenses, 0.0);
        const bool inTime = c.kind != kPayablePenalty && c.skontoDay >= 1;
        EXPECT_DOUBLE_EQ(1000000.0 - s.capital, inTime ? 7840.0 : 8000.0);
    }
}

TEST(InvoicePayment, AForeignInvoiceIsPaidFromItsCurrencyAtTheDaysRate) {
    GameState s = withInvoice(invoice(kPayableRawMaterials, 4, 1226.0, 3.0));
    s.exchangeRate[4] = 1.226;
    s.currencyHolding[4] = 1226.0;  // exactly the amount is enough
    s.vatRate = 14.0;
    const double capital = s.capital;
    // 1226 dollars at 1.226 are worth 1000 ECU. With 3 % skonto 1189.22 dollars leave the holding
    // and 36.78 stay, while expense and tax are booked in ECU, on 970.
    ASSERT_EQ(paySupplierInvoice(s, 1), PaymentRefusal::None);
    EXPECT_NEAR(s.currencyHolding[4], 1226.0 * 0.03, 1e-9);
    EXPECT_DOUBLE_EQ(s.capital, capital);  // nothing converted
    EXPECT_NEAR(s.rawMaterialExpenses, 970.0, 1e-9);
    EXPECT_NEAR(s.vatAccount, -970.0 / 114 * 14, 1e-9);
}

TEST(InvoicePayment, FundsMustCoverTheFullAmountInTheInvoicesCurrency) {
    struct Case {
        const char* what;
        uint8_t currency;
        double capital;
        double dollars;
        PaymentRefusal expected;
    };
    // Capital and dollars do not stand in for each other: 1e12 ECU cannot settle a dollar invoice,
    // nor 1e9 dollars an ECU one. Currencies 1 and 2 are both paid from capital.
    const Case cases[] = {
        {"dollar invoice, huge capital", 4, 1e12, 0.0, PaymentRefusal::NotEnoughCurrency},
        {"dollar invoice, a cent short", 4, 1e12, 999.99, PaymentRefusal::NotEnoughCurrency},
        {"dollar invoice, exact dollars", 4, 0.0, 1000.0, PaymentRefusal::None},
        {"ECU invoice, a cent short", 1, 999.99, 1e9, PaymentRefusal::NotEnoughCapital},
        // The test is against the amount, not the skonto price of 970.
        {"ECU invoice, enough for the skonto price", 2, 980.0, 0, PaymentRefusal::NotEnoughCapital},
        {"ECU invoice, exact capital", 2, 1000.0, 0.0, PaymentRefusal::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState s = withInvoice(invoice(kPayableRawMaterials, c.currency, 1000.0, 3.0));
        s.capital = c.capital;
        s.currencyHolding[4] = c.dollars;
        // Taken after the funds are set, so that the comparison sees only what the payment did.
        const GameState before = s;
        EXPECT_EQ(paySupplierInvoice(s, 1), c.expected);
        if (c.expected != PaymentRefusal::None) {
            EXPECT_TRUE(s == before);
        } else {
            EXPECT_EQ(s.payableCount, 0);
        }
    }
}

TEST(InvoicePayment, ThePaidInvoiceLeavesAndTheLaterOnesMoveUp) {
    GameState s = newGameState(3);
    for (double amount : {100.0, 200.0, 300.0})
        appendRecord(s.payables, s.payableCount, invoice(kPayableFacility, 1, amount, 2.0));
    // Removing number 2 moves the 300 from slot 3 to slot 2. The slot left over at the end must be
    // back to an empty record, not keep a second copy of the 300.
    ASSERT_EQ(paySupplierInvoice(s, 2), PaymentRefusal::None);
    ASSERT_EQ(s.payableCount, 2);
    EXPECT_DOUBLE_EQ(s.payables[1].amount, 100.0);
    EXPECT_DOUBLE_EQ(s.payables[2].amount, 300.0);
    EXPECT_EQ(s.payables[3], Payable{});
}

TEST(BankCredit, TheLimitDecidesTheApplication) {
    struct Case {
        double outstanding;
        double asked;
        bool granted;
    };
    // The limit of 10000000 applies to the old credit plus the new one and may be reached exactly:
    // 5000000 on top of 5000000 is granted, one ECU more is not.
    const Case cases[] = {
        {0, 10000000, true},       {0, 10000001, false},   {5000000, 5000000, true},
        {5000000, 5000001, false}, {0, 9999999999, false},  // the widest entry the field takes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        GameState s = newGameState(3);
        s.bankCredit = c.outstanding;
        const GameState before = s;
        const CreditRefusal r = takeCredit(s, c.asked);
        // Only granted or refused is compared here, not which reason a refusal gives.
        EXPECT_EQ(r == CreditRefusal::None, c.granted);
        if (c.granted) {
            EXPECT_DOUBLE_EQ(s.bankCredit, c.outstanding + c.asked);
            EXPECT_DOUBLE_EQ(s.capital, before.capital + c.asked);
        } else {
            EXPECT_TRUE(s == before);
        }
    }
}

TEST(BankCredit, RepaymentIsCappedAtTheCreditNotAtTheCapital) {
    struct Case {
        double credit;
        double capital;
        double asked;
        double repaid;
        double capitalAfter;
    };
    // What is repaid is the smaller of the sum asked and the credit. Asking 500000 against a
    // credit of 300000 takes 300000, and the capital falls from 1000000 to 700000.
    const Case cases[] = {
        {300000, 1000000, 100000, 100000, 900000},
        {300000, 1000000, 500000, 300000, 700000},  // more than owed
        {0, 1000000, 5000, 0, 1000000},             // nothing owed
        {300000, 1000, 300000, 300000, -299000},    // capital goes negative
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        GameState s = newGameState(3);
        s.bankCredit = c.credit;
        s.capital = c.capital;
        EXPECT_DOUBLE_EQ(repayCredit(s, c.asked), c.repaid);
        EXPECT_DOUBLE_EQ(s.bankCredit, c.credit - c.repaid);
        EXPECT_DOUBLE_EQ(s.capital, c.capitalAfter);
    }
}

TEST(Currencies, BuyingAtTheDaysRateWithoutFees) {
    GameState s = newGameState(3);
    s.exchangeRate[4] = 1.226;
    // The quantity is given in the foreign currency, and the capital pays 1226 / 1.226 = 1000 ECU
    // for it.
    buyCurrency(s, 4, 1226);
    EXPECT_DOUBLE_EQ(s.currencyHolding[4], 1226.0);
    EXPECT_NEAR(s.capital, 1000000.0 - 1000.0, 1e-9);

    // The capital is not tested: eleven digits of lira are bought on credit.
    GameState t = newGameState(3);
    buyCurrency(t, 3, 99999999999);
    EXPECT_DOUBLE_EQ(t.currencyHolding[3], 99999999999.0);
    EXPECT_LT(t.capital, 0);

    // Buying nothing must leave the state exactly as it was.
    GameState u = newGameState(3);
    const GameState before = u;
    buyCurrency(u, 5, 0);
    EXPECT_TRUE(u == before);
}

TEST(Currencies, SellingUpToTheHolding) {
    struct Case {
        double held;
        double sold;
        CurrencySaleRefusal expected;
        double left;
    };
    // In doubles 0.1 + 0.2 comes out slightly above 0.3, so a bare comparison would refuse to sell
    // the whole holding. The rule has to let that through and leave exactly zero, not a tiny
    // negative rest, while 0.01 too much is still refused.
    const Case cases[] = {
        {2000.5, 1000.25, CurrencySaleRefusal::None, 1000.25},
        {2000.5, 2000.5, CurrencySaleRefusal::None, 0.0},
        {2000.5, 2000.51, CurrencySaleRefusal::MoreThanHeld, 2000.5},
        {0.3, 0.1 + 0.2, CurrencySaleRefusal::None, 0.0},  // the last bit of a decimal
        {2000.5, 0.0, CurrencySaleRefusal::None, 2000.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sold);
        GameState s = newGameState(3);
        s.currencyHolding[6] = c.held;
        // At 2 units per ECU, selling 1000.25 brings 500.125 ECU.
        s.exchangeRate[6] = 2.0;
        const GameState before = s;
        EXPECT_EQ(sellCurrency(s, 6, c.sold), c.expected);
        EXPECT_DOUBLE_EQ(s.currencyHolding[6], c.left);
        if (c.expected == CurrencySaleRefusal::None)
            EXPECT_NEAR(s.capital, before.capital + (c.held - c.left) / 2.0, 1e-9);
        else
            EXPECT_TRUE(s == before);
    }
}

TEST(Shares, BuyingIsPaidFromCapitalAndRefusedBeyondIt) {
    GameState s = newGameState(3);
    s.sharePrice[12] = 6032.1;
    // Exactly the price of ten shares, 10 * 6032.10, so spending the last of the capital is
    // allowed. Afterwards 6032 is a tenth of an ECU short of one share.
    s.capital = 60321.0;
    ASSERT_EQ(buyShares(s, 12, 10), ShareRefusal::None);
    EXPECT_EQ(s.sharesHeld[12], 10);
    EXPECT_NEAR(s.capital, 0.0, 1e-6);

    s.capital = 6032.0;
    const GameState before = s;
    EXPECT_EQ(buyShares(s, 12, 1), ShareRefusal::NotEnoughCapital);
    EXPECT_TRUE(s == before);
}

TEST(Shares, TheHoldingStaysWithinItsSixteenBits) {
    GameState s = newGameState(3);
    // Plenty of money, so that only the size of the holding can cause the refusal.
    s.capital = 1e12;
    s.sharesHeld[5] = 32000;
    // 32767 is the most a signed 16-bit holding can take, and 32767 - 32000 leaves room for 767.
    EXPECT_EQ(sharesRoom(s, 5), 767);
    const GameState before = s;
    EXPECT_EQ(buyShares(s, 5, 768), ShareRefusal::HoldingFull);
    EXPECT_TRUE(s == before);
    EXPECT_EQ(buyShares(s, 5, 767), ShareRefusal::None);
    EXPECT_EQ(s.sharesHeld[5], 32767);
}

TEST(Shares, SellingUpToTheHoldingIntoCapital) {
    GameState s = newGameState(3);
    s.sharesHeld[1] = 20;
    s.sharePrice[1] = 2010.5;
    const GameState before = s;
    EXPECT_EQ(sellShares(s, 1, 21), ShareRefusal::MoreThanHeld);
    EXPECT_TRUE(s == before);
    ASSERT_EQ(sellShares(s, 1, 20), ShareRefusal::None);
    EXPECT_EQ(s.sharesHeld[1], 0);
    EXPECT_DOUBLE_EQ(s.capital, before.capital + 40210.0);
}

}  // namespace
