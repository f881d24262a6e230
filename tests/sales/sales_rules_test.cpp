/*
 * Exercises the sales rules straight on a GameState value, with no screen in between. The market
 * average set up through the supplier tables decides whether a customer accepts; answerInquiry
 * then turns an inquiry into an order or drops it, and the remaining tests cover customer draws,
 * the setters for conditions, and emergency sales. Records and table indexes start at 1. Refusals
 * are checked by copying the whole state beforehand and comparing it afterwards, so a stray write
 * to some other field fails the test too.
 */
#include "sales/sales_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "support/scripted_rng.h"
#include "support/test_game.h"

namespace {

constexpr int kWashingMachines = 1;  // 2 Stahl + 1 Elektronik
// Goods numbers run through the four products first and then the trade goods, so trade good 2 is 4
// + 2 = 6.
constexpr int kPrinters = 6;         // trade good 2

// Every supplier asks `price` for a printer and delivers in `days`.
void setPrinterMarket(GameState& s, double price, int days) {
    // With the same offer at each location the average equals that offer, which keeps the expected
    // values exact. The days go into an int8_t, so 127 is the highest value that can be passed.
    for (int l = 1; l <= kLocations; ++l) {
        s.supplierTradePrice[l][2] = price;
        s.supplierTradeDays[l][2] = static_cast<int8_t>(days);
    }
}

// A company that may make offers: prices, a payment term, no skonto.
GameState sellingState() {
    GameState s = newGameState(7);
    setPrinterMarket(s, 1000, 20);  // 1000 ECU, 20 x 1.5 = 30.0 days
    s.salesPrice[kPrinters] = 1000;
    s.paymentTermDays = 30;
    s.dayNumber = 40;
    // The printer inquiry sits in the middle on purpose: answering number 2 leaves a neighbour on
    // either side, which shows whether the list closes up in order.
    appendRecord(s.inquiries, s.inquiryCount, CustomerInquiry{3, 5, 2700});
    appendRecord(s.inquiries, s.inquiryCount, CustomerInquiry{2, kPrinters, 4000});
    appendRecord(s.inquiries, s.inquiryCount, CustomerInquiry{8, 1, 7499});
    return s;
}

TEST(MarketEstimate, AProductCostsItsRecipeAndTakesTwiceItsSlowerMaterial) {
    GameState s = newGameState(7);
    for (int l = 1; l <= kLocations; ++l) {
        s.supplierRawPrice[l][1] = 100.0 * l;  // Stahl
        s.supplierRawPrice[l][2] = 10.0 * l;   // Elektronik
        // The two delivery times run in opposite directions, so the slower material changes from
        // location to location. Taking the maximum of the two averages would give 4.5 x 2 = 9
        // days, while the maximum per location gives 13.
        s.supplierRawDays[l][1] = static_cast<int8_t>(l);
        s.supplierRawDays[l][2] = static_cast<int8_t>(9 - l);
        s.supplierTradePrice[l][2] = 10.0 * l;
        s.supplierTradeDays[l][2] = static_cast<int8_t>(l);
    }
    // (2 x 100 + 10) x (1 + ... + 8) / 8; max(l, 9 - l) sums to 52.
    EXPECT_DOUBLE_EQ(marketAveragePrice(s, kWashingMachines), 945.0);
    // The mean of the slower times is 52 / 8 = 6.5 days, and a product takes twice that.
    EXPECT_DOUBLE_EQ(marketAverageDeliveryDays(s, kWashingMachines), 13.0);
    EXPECT_DOUBLE_EQ(marketAveragePrice(s, kPrinters), 45.0);
    // A trade good takes one and a half times the average supplier time: 36 / 8 = 4.5, and 4.5 x
    // 1.5 = 6.75.
    EXPECT_DOUBLE_EQ(marketAverageDeliveryDays(s, kPrinters), 6.75);
}

TEST(OfferDecision, PriceAtMostTenPercentAboveTheMarketAndDeliveryNoLongerThanIt) {
    struct Case {
        int goods;
        double price;
        int days;
        bool accepted;
    };
    GameState s = newGameState(7);
    setPrinterMarket(s, 1000, 20);  // 30.0 days
    for (int l = 1; l <= kLocations; ++l) {
        s.supplierRawPrice[l][1] = 400;
        s.supplierRawPrice[l][2] = 200;  // 1000 ECU a washing machine
        // One quicker location puts the average on a half day, so a comparison against a rounded
        // 30 would show up in the cases below. The second material's 10 days have no effect
        // because the slower one counts.
        s.supplierRawDays[l][1] = static_cast<int8_t>(l == 1 ? 13 : 15);
        s.supplierRawDays[l][2] = 10;  // (7 x 15 + 13) / 8 x 2 = 29.5 days
    }
    const Case cases[] = {
        {kPrinters, 1100, 30, true},          // exactly 110 %
        {kPrinters, 1101, 1, false},          // above it, however quick
        {kPrinters, 1100.01, 1, false},       //
        {kPrinters, 1, 31, false},            // cheap, but slower than the market
        {kPrinters, 1000, 30, true},          // 30 against 30.0
        {kWashingMachines, 1000, 30, false},  // 30 against 29.5
        {kWashingMachines, 1000, 29, true},  {kWashingMachines, 1100, 29, true},
        {kWashingMachines, 1101, 29, false},
    };
    for (const Case& c : cases) {
        // Price is read from the state while the days are passed in, and the market stays as set
        // above, so the cases do not influence one another.
        s.salesPrice[c.goods] = c.price;
        EXPECT_EQ(customerAccepts(s, c.goods, c.days), c.accepted)
            << c.goods << " " << c.price << " " << c.days;
    }
}

TEST(Offer, AnAcceptedOfferIsRecordedCountedAndTheInquiryLeaves) {
    GameState s = sellingState();
    s.monthOrderCount = 2;
    s.monthOrderValue = 500;
    s.monthOrderedQty[kPrinters] = 30000;  // wider than 16 bits: keeps counting
    // The arguments are the inquiry's number, the customer and the days offered. Location, goods
    // and quantity come from the inquiry, the price from salesPrice, and the due day is 40 + 25 =
    // 65.
    EXPECT_EQ(answerInquiry(s, 2, 3, 25), OfferOutcome::Accepted);
    ASSERT_EQ(s.customerOrderCount, 1);
    const CustomerOrder o = s.customerOrders[1];
    EXPECT_EQ(o.location, 2);
    EXPECT_EQ(o.goods, kPrinters);
    EXPECT_EQ(o.customer, 3);
    EXPECT_EQ(o.dueDay, 65);
    EXPECT_EQ(o.quantity, 4000);
    EXPECT_EQ(o.unitPrice, 1000);
    EXPECT_EQ(s.monthOrderCount, 3);
    EXPECT_DOUBLE_EQ(s.monthOrderValue, 500 + 4000 * 1000.0);
    EXPECT_EQ(s.monthOrderedQty[kPrinters], 34000);
    // The inquiries behind the answered one move up in their order.
    ASSERT_EQ(s.inquiryCount, 2);
    EXPECT_EQ(s.inquiries[1], (CustomerInquiry{3, 5, 2700}));
    EXPECT_EQ(s.inquiries[2], (CustomerInquiry{8, 1, 7499}));
    // The slot freed at the end is reset to an empty record. Leftover data there would break the
    // comparisons of whole states.
    EXPECT_EQ(s.inquiries[3], CustomerInquiry{});
}

TEST(Offer, ARejectedOfferRecordsNothingButTheInquiryLeavesToo) {
    GameState s = sellingState();
    GameState expected = s;
    // Only the removal is applied to the expected copy, so an order, a month counter or a monthly
    // total touched by the rejection would make the states differ.
    removeRecord(expected.inquiries, expected.inquiryCount, 2);
    // 31 days against the market's 30.0 is what makes the customer refuse; the price of 1000 would
    // have passed.
    EXPECT_EQ(answerInquiry(s, 2, 1, 31), OfferOutcome::Rejected);
    EXPECT_EQ(s, expected);
}

TEST(Offer, AnOfferThatCannotBeMadeChangesNothing) {
    struct Case {
        double price;
        int term;
        double rate;
        int skontoDays;
        OfferOutcome outcome;
    };
    // The checks in their order: the first that fails is the reason.
    const Case cases[] = {
        {0, 0, 2, 0, OfferOutcome::NoSalesPrice},
        {1000, 0, 2, 0, OfferOutcome::NoPaymentTerm},
        {1000, 30, 2, 0, OfferOutcome::NoSkontoPeriod},
        {1000, 30, 0.5, 0, OfferOutcome::NoSkontoPeriod},
    };
    // Going down the table one obstacle is cleared at a time, so each outcome also proves that the
    // earlier checks come first. The last row shows that a rate below one percent needs a period
    // as well.
    for (const Case& c : cases) {
        GameState s = sellingState();
        s.salesPrice[kPrinters] = c.price;
        s.paymentTermDays = static_cast<uint8_t>(c.term);
        s.skontoRate = c.rate;
        s.skontoDays = static_cast<uint8_t>(c.skontoDays);
        const GameState before = s;
        EXPECT_EQ(offerConditionsOutcome(s, kPrinters), c.outcome);
        // Ten days at the market price would be accepted, so the outcome comes from the conditions
        // alone. The answer has to give the same reason as offerConditionsOutcome and keep the
        // inquiry.
        EXPECT_EQ(answerInquiry(s, 2, 1, 10), c.outcome);
        EXPECT_EQ(s, before);
    }
    GameState s = sellingState();
    s.skontoRate = 0;
    s.skontoDays = 0;
    // Accepted means here that nothing stands in the way of an offer; no customer has been asked.
    // Without a rate, a period of 0 days is no obstacle.
    EXPECT_EQ(offerConditionsOutcome(s, kPrinters), OfferOutcome::Accepted);
}

TEST(Offer, WithAHundredOpenOrdersAnAgreedOfferIsNotMadeAndTheInquiryStays) {
    GameState s = sellingState();
    // appendRecord returns false once the table is full, which ends the loop without naming the
    // capacity.
    while (appendRecord(s.customerOrders, s.customerOrderCount, CustomerOrder{1, 1, 1, 50, 1, 1}))
        ;
    const GameState before = s;
    EXPECT_EQ(answerInquiry(s, 2, 1, 10), OfferOutcome::OrderBookFull);
    EXPECT_EQ(s, before);
    // A customer who says no needs no slot: that answer is given.
    EXPECT_EQ(answerInquiry(s, 2, 1, 31), OfferOutcome::Rejected);
    // Of the three inquiries only the rejected one is gone; the attempt that met the full book
    // removed none.
    EXPECT_EQ(s.inquiryCount, 2);
}

TEST(Offer, ADeliveryPastTheCalendarsEndIsHeldAtItsLastDay) {
    GameState s = sellingState();
    s.dayNumber = kLastDayNumber - 5;
    setPrinterMarket(s, 1000, 127);  // the market itself is slower than that
    // The market takes 127 x 1.5 = 190.5 days, so 100 days are accepted. Counted from five days
    // before the end, the due day would lie 95 days past the calendar.
    EXPECT_EQ(answerInquiry(s, 2, 1, 100), OfferOutcome::Accepted);
    EXPECT_EQ(s.customerOrders[1].dueDay, kLastDayNumber);
}

TEST(MarketInformation, CostsTenThousandEvenWithoutTheMoney) {
    GameState s = newGameState(7);
    s.capital = 4000;
    s.marketInfoCosts = 10000;
    buyMarketInformation(s);
    // The purchase is not refused for lack of money: 4000 - 10000 leaves the capital negative.
    EXPECT_DOUBLE_EQ(s.capital, -6000);
    EXPECT_DOUBLE_EQ(s.marketInfoCosts, 20000);
}

TEST(Customer, IsDrawnAfreshFromTheFourTowns) {
    // Scripted draws count from 0 and customers from 1, so 0 and 3 give customers 1 and 4. The
    // generator is reseeded once for each customer drawn.
    ScriptedRng rng{0, 3};
    EXPECT_EQ(drawCustomer(rng), 1);
    EXPECT_EQ(drawCustomer(rng), 4);
    EXPECT_EQ(rng.reseeds(), 2);
    EXPECT_EQ(rng.ranges(), (std::vector<int>{4, 4}));
}

TEST(SalesConditions, AdvertisingOnlyWhereASalesOfficeIs) {
    GameState s = newGameState(7);
    const GameState before = s;
    for (int l = 1; l <= kLocations; ++l)
        EXPECT_EQ(setAdvertisingBudget(s, l, 5000), ConditionRefusal::NoSalesOffice) << l;
    EXPECT_EQ(s, before);
    // An owned office is enough to lift the refusal at its own location.
    s.ownedFacilities[4][kSalesOffice] = 1;
    // The amount does not fit into 32 bits and has to arrive in the budget unshortened.
    EXPECT_EQ(setAdvertisingBudget(s, 4, 9999999999), ConditionRefusal::None);
    EXPECT_DOUBLE_EQ(s.advertisingBudget[4], 9999999999.0);
}

TEST(SalesConditions, SkontoPeriodEndsBeforeThePaymentTerm) {
    struct Case {
        int term;
        int days;
        bool allowed;
    };
    // The period has to be strictly shorter than the term, except that 0 days is allowed even with
    // a term of 0.
    const Case cases[] = {
        {30, 0, true}, {30, 29, true}, {30, 30, false}, {30, 98, false}, {1, 0, true},
        {1, 1, false}, {99, 98, true}, {0, 0, true},    {0, 1, false},
    };
    for (const Case& c : cases) {
        GameState s = newGameState(7);
        s.paymentTermDays = static_cast<uint8_t>(c.term);
        // Starting from 7 makes both results visible: an allowed 0 has to overwrite it, and a
        // refused value has to leave it.
        s.skontoDays = 7;
        const GameState before = s;
        EXPECT_EQ(skontoPeriodAllowed(s, c.days), c.allowed) << c.term << " " << c.days;
        const ConditionRefusal r = setSkontoPeriod(s, c.days);
        if (c.allowed) {
            EXPECT_EQ(r, ConditionRefusal::None);
            EXPECT_EQ(s.skontoDays, c.days);
        } else {
            EXPECT_EQ(r, ConditionRefusal::OutOfRange);
            EXPECT_EQ(s, before);
        }
    }
}

TEST(SalesConditions, SkontoRateAtMostThreePercent) {
    struct Case {
        double rate;
        bool allowed;
    };
    // Both ends, 0 and 3, are allowed. NaN compares false with everything, so a check that only
    // looks for values below 0 or above 3 would let it in.
    const Case cases[] = {
        {0, true},  {2.5, true}, {3, true},     {3.01, false},
        {4, false}, {-1, false}, {9999, false}, {std::numeric_limits<double>::quiet_NaN(), false}};
    for (const Case& c : cases) {
        GameState s = newGameState(7);
        s.skontoRate = 1.5;
        const GameState before = s;
        const ConditionRefusal r = setSkontoRate(s, c.rate);
        EXPECT_EQ(r == ConditionRefusal::None, c.allowed) << c.rate;
        if (c.allowed)
            EXPECT_EQ(s.skontoRate, c.rate);
        else
            EXPECT_EQ(s, before) << c.rate;
    }
}

TEST(SalesConditions, PricesAndTermsWithinTheirFields) {
    GameState s = newGameState(7);
    EXPECT_EQ(setSalesPrice(s, 3, 40000), ConditionRefusal::None);
    EXPECT_DOUBLE_EQ(s.salesPrice[3], 40000.0);
    // 99999 is the highest price and 99 the longest term that are taken; one more of either is
    // refused below, and these values remain.
    EXPECT_EQ(setSalesPrice(s, 3, 99999), ConditionRefusal::None);
    EXPECT_EQ(setPaymentTerm(s, 99), ConditionRefusal::None);
    EXPECT_EQ(s.paymentTermDays, 99);
    const GameState before = s;
    EXPECT_EQ(setSalesPrice(s, 3, 100000), ConditionRefusal::OutOfRange);
    EXPECT_EQ(setPaymentTerm(s, 100), ConditionRefusal::OutOfRange);
    EXPECT_EQ(s, before);
}

TEST(EmergencySale, HalfTheMarketAveragePlusVat) {
    GameState s = newGameState(7);
    setPrinterMarket(s, 1000, 20);
    s.vatRate = 14;
    // Ten printers at half of 1000 give 5000 net, and 14 % of that is 700 VAT.
    const SaleProceeds p = emergencyProceeds(s, kPrinters, 10);
    EXPECT_DOUBLE_EQ(p.net, 5000);
    EXPECT_DOUBLE_EQ(p.vat, 700);
    EXPECT_DOUBLE_EQ(p.gross, 5700);

    s.tradeStock[5][2] = 10;
    s.capital = 100;
    s.salesRevenue = 50;
    s.vatAccount = -20;
    EXPECT_EQ(sellInEmergency(s, 5, kPrinters, 10), EmergencySaleRefusal::None);
    EXPECT_EQ(s.tradeStock[5][2], 0);
    EXPECT_DOUBLE_EQ(s.capital, 5800);
    // Revenue is booked gross, 50 + 5700, and the VAT is also entered in its own account, -20 +
    // 700.
    EXPECT_DOUBLE_EQ(s.salesRevenue, 5750);
    EXPECT_DOUBLE_EQ(s.vatAccount, 680);
}

TEST(EmergencySale, NothingIsSoldBeyondTheStockOrWithoutAQuantity) {
    GameState s = newGameState(7);
    s.productStock[2][3] = 40;
    const GameState before = s;
    EXPECT_EQ(sellInEmergency(s, 2, 3, 41), EmergencySaleRefusal::MoreThanInStock);
    // Stock is counted per location: the 40 pieces at location 2 do not help a sale at location 1.
    EXPECT_EQ(sellInEmergency(s, 1, 3, 1), EmergencySaleRefusal::MoreThanInStock);
    EXPECT_EQ(sellInEmergency(s, 2, 3, 0), EmergencySaleRefusal::NoQuantity);
    EXPECT_EQ(s, before);
}

TEST(EmergencySale, OnlyProductsAndTradeGoodsInStockAreForSale) {
    GameState s = newGameState(7);
    s.rawStock[3][1] = 500;  // raw materials are not for sale
    EXPECT_TRUE(goodsInStock(s, 3).empty());
    s.productStock[3][4] = 1;
    s.tradeStock[3][1] = 7;
    s.tradeStock[3][4] = 2;
    s.tradeStock[4][2] = 9;  // another location
    // The result holds goods numbers in ascending order, so trade goods 1 and 4 appear as 5 and 8
    // behind product 4.
    EXPECT_EQ(goodsInStock(s, 3), (std::vector<int>{4, 5, 8}));
}

}  // namespace
