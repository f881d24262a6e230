/*
 * Checks the rules that make up one simulated day, first one by one and then together through
 * runDayStep. The single rules run on a bare GameState, with a NewsLog collecting their messages
 * and a ScriptedRng supplying the draws where a rule needs them. Records sit in lists that count
 * from 1; settling one closes the gap behind it and blanks the freed slot. Purchases turn into
 * payables and deliveries into receivables, and a paid receivable raises the capital or a currency
 * holding, the sales revenue and the VAT account. Several tests put due records next to each
 * other, because removal during the walk must not skip the one that moves up.
 */
#include "sim/day_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/day_rules.h"
#include "state/calendar.h"
#include "state/save_document.h"
#include "support/news_log.h"
#include "support/records.h"
#include "support/scripted_rng.h"
#include "support/test_game.h"

namespace {

using Texts = std::vector<std::string>;

// --- The calendar ------------------------------------------------------------------

// The day step keeps the calendar; the main menu's mode only decides whether
// the new date is drawn at once.
TEST(DayStepCalendar, AdvancesTheSameUnderTheMainMenuAndInATimeShift) {
    // Indexed by the mode, so slot 0 holds the state from a time shift and slot 1 the one from the
    // main menu.
    GameState reached[2];
    for (const int mode : {0, 1}) {
        TestGame t(3);
        t.state().showMessages = 0;
        t.state().mainMenuActive = static_cast<uint8_t>(mode);
        t.state().dayNumber = 30;  // 31.01.1993: the next day closes the month
        // The calendar fields are derived from the day number. Setting dayNumber alone would leave
        // them at the old date.
        computeDate(t.state(), 30);
        // The step into February closes the month, which can wait for keys. The queue holds more
        // spaces than the step is expected to ask for.
        for (int i = 0; i < 64; ++i) t.console().pushByte(' ');
        runDayStep(t.game());
        EXPECT_EQ(dateText(t.state().dayNumber), "01.02.1993");
        EXPECT_EQ(t.state().calDay, 1);
        EXPECT_EQ(t.state().calMonth, 2);
        EXPECT_EQ(t.state().calYear, 1993);
        reached[mode] = t.state();
        // The flag differs by setup, so it is levelled before the checksums are compared. Both
        // runs start from the same TestGame(3), which lets everything else match.
        reached[mode].mainMenuActive = 0;
    }
    EXPECT_EQ(stateChecksum(reached[0]), stateChecksum(reached[1]));
}

// --- Goods receipt and storing ---------------------------------------------------

TEST(GoodsReceipt, OverflowKeepsTheStoreFullNamesTheLossAndInvoicesInFull) {
    // One raw material store holds 1000 of each item. The 900 in stock plus 300 arriving make
    // 1200, so 200 are lost while the invoice still covers all 300.
    GameState s = newGameState(5);
    s.dayNumber = 40;
    s.rentedFacilities[1][kRawMaterialStore] = 1;
    s.rawStock[1][1] = 900;
    appendRecord(s.rawOrders, s.rawOrderCount, makePurchaseOrder(1, 1, 300, 40, 342000.0));
    NewsLog log;
    receivePurchaseOrders(s, GoodsClass::RawMaterial, log);

    EXPECT_EQ(s.rawStock[1][1], 1000);
    EXPECT_EQ(log.texts, (Texts{"Wareneingang von 300 x Stahl in London",
                                "200 x Stahl können in London, nicht eingelagert werden!!!"}));
    EXPECT_EQ(s.rawOrderCount, 0);
    ASSERT_EQ(s.payableCount, 1);
    const Payable& p = s.payables[1];
    EXPECT_EQ(p.kind, kPayableRawMaterials);
    EXPECT_EQ(p.invoiceDay, 40);
    // A purchase invoice is due 30 days after the receipt and its skonto runs for 10 days: 40 + 30
    // = 70 and 40 + 10 = 50.
    EXPECT_EQ(p.dueDay, 70);
    EXPECT_EQ(p.skontoDay, 50);
    EXPECT_EQ(p.currency, 1);
    EXPECT_DOUBLE_EQ(p.amount, 342000.0);
    EXPECT_DOUBLE_EQ(p.skontoPercent, 3.0);
}

// Without a store the capacity is zero. The arrival is still announced, then the full quantity is
// reported as lost, and the supplier's invoice is entered in the currency of the receiving
// location, here 4.
TEST(GoodsReceipt, WithoutAStoreEverythingIsLostButTheInvoiceStays) {
    GameState s = newGameState(5);
    s.dayNumber = 12;
    appendRecord(s.tradeOrders, s.tradeOrderCount, makePurchaseOrder(4, 2, 250, 12, 1000.0));
    NewsLog log;
    receivePurchaseOrders(s, GoodsClass::TradeGood, log);

    EXPECT_EQ(s.tradeStock[4][2], 0);
    EXPECT_EQ(log.texts, (Texts{"Wareneingang von 250 x Drucker in New York",
                                "250 x Drucker können in New York, nicht eingelagert werden!!!"}));
    ASSERT_EQ(s.payableCount, 1);
    EXPECT_EQ(s.payables[1].kind, kPayableTradeGoods);
    EXPECT_EQ(s.payables[1].currency, 4);
    EXPECT_DOUBLE_EQ(s.payables[1].amount, 1000.0);
}

TEST(GoodsReceipt, StockAboveAGivenUpStoreIsCutAndTheExcessCounted) {
    GameState s = newGameState(5);
    s.rentedFacilities[2][kFinishedGoodsStore] = 1;
    // The stock already exceeds the 1000 that the remaining store holds. With 100 more arriving
    // there are 1600, so the reported loss of 600 includes 500 from the old stock.
    s.productStock[2][3] = 1500;  // a second store was given up
    NewsLog log;
    // The false leaves out the arrival message, so just the loss is logged.
    storeArrivingGoods(s, GoodsClass::Product, 2, 3, 100, false, log);
    EXPECT_EQ(s.productStock[2][3], 1000);
    EXPECT_EQ(log.texts, (Texts{"600 x Waffen können in Frankfurt, nicht eingelagert werden!!!"}));
}

TEST(GoodsReceipt, CapacityCountsOwnedAndRentedStoresPerItem) {
    GameState s = newGameState(5);
    s.rentedFacilities[3][kRawMaterialStore] = 1;
    s.ownedFacilities[3][kRawMaterialStore] = 1;
    s.rawStock[3][2] = 1000;
    NewsLog log;
    // One owned and one rented store hold 2000 of each item, not 2000 in all. Item 1 fills its
    // share from zero and item 2 from 1000, and reaching the limit exactly loses nothing.
    storeArrivingGoods(s, GoodsClass::RawMaterial, 3, 1, 2000, true, log);
    storeArrivingGoods(s, GoodsClass::RawMaterial, 3, 2, 1000, true, log);
    EXPECT_EQ(s.rawStock[3][1], 2000);
    EXPECT_EQ(s.rawStock[3][2], 2000);
    EXPECT_EQ(log.texts.size(), 2u);  // arrivals only, nothing lost
}

TEST(GoodsReceipt, OrdersDueTheSameDayAreEachReceivedOnceInListOrder) {
    GameState s = newGameState(5);
    s.dayNumber = 20;
    s.rentedFacilities[1][kRawMaterialStore] = 1;
    s.rentedFacilities[2][kRawMaterialStore] = 1;
    // The arguments are location, item, quantity, due day and amount. Orders one and three go to
    // the same stock, so 100 + 300 must add up to 400, and the distinct amounts show that the
    // invoices keep the list order.
    appendRecord(s.rawOrders, s.rawOrderCount, makePurchaseOrder(1, 1, 100, 20, 1.0));
    appendRecord(s.rawOrders, s.rawOrderCount, makePurchaseOrder(2, 2, 200, 20, 2.0));
    appendRecord(s.rawOrders, s.rawOrderCount, makePurchaseOrder(1, 1, 300, 20, 3.0));
    appendRecord(s.rawOrders, s.rawOrderCount, makePurchaseOrder(2, 5, 400, 21, 4.0));
    NewsLog log;
    receivePurchaseOrders(s, GoodsClass::RawMaterial, log);

    EXPECT_EQ(log.texts, (Texts{"Wareneingang von 100 x Stahl in London",
                                "Wareneingang von 200 x Elektronik in Frankfurt",
                                "Wareneingang von 300 x Stahl in London"}));
    EXPECT_EQ(s.rawStock[1][1], 400);
    EXPECT_EQ(s.rawStock[2][2], 200);
    ASSERT_EQ(s.payableCount, 3);
    EXPECT_DOUBLE_EQ(s.payables[1].amount, 1.0);
    EXPECT_DOUBLE_EQ(s.payables[2].amount, 2.0);
    EXPECT_DOUBLE_EQ(s.payables[3].amount, 3.0);
    ASSERT_EQ(s.rawOrderCount, 1);
    // The order due on day 21 has moved up from slot 4 to slot 1, and the slot behind it is blank
    // again.
    EXPECT_EQ(s.rawOrders[1], makePurchaseOrder(2, 5, 400, 21, 4.0));
    EXPECT_EQ(s.rawOrders[2], PurchaseOrder{});
}

// An order needs a free payable before anything is booked. If the goods were stored first, a full
// list would leave them without an invoice, or the order would deliver again on the next day.
TEST(GoodsReceipt, WithTheInvoiceListFullTheOrderWaitsAndArrivesWhenThereIsRoom) {
    GameState s = newGameState(5);
    s.dayNumber = 30;
    s.rentedFacilities[1][kRawMaterialStore] = 1;
    fillPayables(s);
    appendRecord(s.rawOrders, s.rawOrderCount, makePurchaseOrder(1, 1, 100, 30, 5.0));
    NewsLog log;
    receivePurchaseOrders(s, GoodsClass::RawMaterial, log);
    EXPECT_EQ(s.rawStock[1][1], 0);
    EXPECT_EQ(s.rawOrderCount, 1);
    EXPECT_EQ(log.texts, (Texts{"Wareneingang verschoben: zu viele offene Rechnungen!!!"}));

    removeRecord(s.payables, s.payableCount, 1);  // the player pays an invoice
    // The order was due on day 30 and is still accepted on day 31, so a postponed order is not
    // missed. Its invoice carries the day of the actual receipt.
    s.dayNumber = 31;
    log.texts.clear();
    receivePurchaseOrders(s, GoodsClass::RawMaterial, log);
    EXPECT_EQ(s.rawStock[1][1], 100);
    EXPECT_EQ(s.rawOrderCount, 0);
    EXPECT_EQ(s.payables[kPayableCapacity].invoiceDay, 31);
    EXPECT_EQ(log.texts, (Texts{"Wareneingang von 100 x Stahl in London"}));
}

TEST(Transports, ArrivalsAreStoredAndLeaveTheListWhileOthersStay) {
    GameState s = newGameState(5);
    s.dayNumber = 9;
    s.rentedFacilities[5][kTradeGoodsStore] = 1;
    s.rentedFacilities[6][kFinishedGoodsStore] = 1;
    // The arguments are goods class, item, destination, quantity and arrival day. Two loads for
    // the same stock add up to 30, the one for day 10 stays, and the last goes to a town without a
    // store and is lost.
    appendRecord(s.transports, s.transportCount, makeTransport(kTransportTrade, 1, 5, 10, 9));
    appendRecord(s.transports, s.transportCount, makeTransport(kTransportTrade, 1, 5, 20, 9));
    appendRecord(s.transports, s.transportCount, makeTransport(kTransportProduct, 4, 6, 30, 10));
    appendRecord(s.transports, s.transportCount, makeTransport(kTransportProduct, 4, 6, 40, 9));
    appendRecord(s.transports, s.transportCount, makeTransport(kTransportRaw, 8, 7, 50, 9));
    NewsLog log;
    receiveTransports(s, log);

    EXPECT_EQ(s.tradeStock[5][1], 30);
    EXPECT_EQ(s.productStock[6][4], 40);
    EXPECT_EQ(s.rawStock[7][8], 0);
    ASSERT_EQ(s.transportCount, 1);
    EXPECT_EQ(s.transports[1], makeTransport(kTransportProduct, 4, 6, 30, 10));
    EXPECT_EQ(log.texts, (Texts{"Wareneingang von 10 x Spülmaschinen in Brasilia",
                                "Wareneingang von 20 x Spülmaschinen in Brasilia",
                                "Wareneingang von 40 x Lebensmittel in Sydney",
                                "Wareneingang von 50 x Zucker in Tokio",
                                "50 x Zucker können in Tokio, nicht eingelagert werden!!!"}));
    // Moving one's own goods creates no invoice, unlike a purchase.
    EXPECT_EQ(s.payableCount, 0);
}

// --- Production -------------------------------------------------------------------

struct Factory {
    // The output is the daily quantity asked for; the workers, the machines and both raw materials
    // must each be enough for it.
    int product, workers, machines, output;
    int32_t first, second;  // stocks of the two raw materials
};

// Sets up London with one production building and one finished goods store, with the factory in
// slot 1 of that town.
GameState factoryState(const Factory& f) {
    GameState s = newGameState(5);
    s.rentedFacilities[1][kProductionBuilding] = 1;
    s.rentedFacilities[1][kFinishedGoodsStore] = 1;
    s.factoryProduct[1][1] = static_cast<int16_t>(f.product);
    s.factoryWorkers[1][1] = static_cast<int16_t>(f.workers);
    s.factoryMachines[1][1] = static_cast<int16_t>(f.machines);
    s.factoryDailyOutput[1][1] = static_cast<int16_t>(f.output);
    // Product p uses the raw materials 2p - 1 and 2p: product 1 takes items 1 and 2, product 4
    // takes items 7 and 8.
    s.rawStock[1][2 * f.product - 1] = f.first;
    s.rawStock[1][2 * f.product] = f.second;
    return s;
}

// A washing machine takes two Stahl and one Elektronik, so 40 of them leave 100 - 80 = 20 and 50 -
// 40 = 10. Successful production adds no message.
TEST(Production, FortyWashingMachinesConsumeEightySteelAndFortyElectronics) {
    GameState s = factoryState({1, 4, 4, 40, 100, 50});
    NewsLog log;
    runProduction(s, log);
    EXPECT_EQ(s.rawStock[1][1], 20);
    EXPECT_EQ(s.rawStock[1][2], 10);
    EXPECT_EQ(s.productStock[1][1], 40);
    EXPECT_TRUE(log.texts.empty());
}

TEST(Production, AnOutputBeyondStocksWorkersOrMachinesIsRefusedAndConsumesNothing) {
    // Each case falls short in one respect alone, so a missing check shows up as the one case that
    // produces. The raw material cases are a single unit short of the 80 and 39 + 1 = 40 needed.
    const Factory cases[] = {
        {2, 5, 1, 30, 1000, 1000},  // 30 Computer with one machine
        {2, 2, 5, 30, 1000, 1000},  // two workers
        {1, 5, 5, 40, 79, 1000},    // 79 Stahl for 40 washing machines
        {1, 5, 5, 40, 80, 39},      // 39 Elektronik
    };
    for (const Factory& f : cases) {
        GameState s = factoryState(f);
        // Production is all or nothing: the refused output is not cut down to what would be
        // possible, and the whole state must stay as it was.
        const GameState before = s;
        NewsLog log;
        runProduction(s, log);
        EXPECT_EQ(log.texts, (Texts{"TÄGLICHE PRODUKTIONSMENGE IN London ZU HOCH"}));
        EXPECT_EQ(s, before) << "product " << f.product << " output " << f.output;
    }
}

TEST(Production, OutputThatDoesNotFitIsLostAfterTheRawMaterialsAreUsed) {
    // An output of 100 uses up all 200 and 100 units of the raw materials. The store has room for
    // 1000 - 950 = 50, so the other 50 are lost and their materials are not given back.
    GameState s = factoryState({4, 10, 10, 100, 200, 100});
    s.productStock[1][4] = 950;
    NewsLog log;
    runProduction(s, log);
    EXPECT_EQ(s.rawStock[1][7], 0);
    EXPECT_EQ(s.rawStock[1][8], 0);
    EXPECT_EQ(s.productStock[1][4], 1000);
    EXPECT_EQ(log.texts,
              (Texts{"50 x Lebensmittel können in London, nicht eingelagert werden!!!"}));
}

TEST(Production, OnlyTheSlotsOfExistingBuildingsProduce) {
    GameState s = factoryState({1, 4, 4, 10, 100, 100});
    // Slot 2 is fully equipped and the raw materials would cover both slots. The number of
    // production buildings, here one, is what keeps it idle; otherwise the stock would reach 20.
    s.factoryProduct[1][2] = 1;
    s.factoryWorkers[1][2] = 4;
    s.factoryMachines[1][2] = 4;
    s.factoryDailyOutput[1][2] = 10;  // left over from a building given up
    NewsLog log;
    runProduction(s, log);
    EXPECT_EQ(s.productStock[1][1], 10);
}

// --- Customer orders ----------------------------------------------------------------

TEST(CustomerOrders, AShortOrderCostsAPenaltyAndAPointOfImage) {
    GameState s = newGameState(5);
    s.dayNumber = 50;
    // Goods 1 to 4 are the products and 5 to 8 the trade goods, so goods 6 is trade item 2. One
    // piece short of 999 counts as failure: nothing is delivered in part and the stock stays.
    s.tradeStock[1][2] = 998;
    appendRecord(s.customerOrders, s.customerOrderCount,
                 makeCustomerOrder(1, 6, 1, 999, 50, 120.0));
    NewsLog log;
    settleCustomerOrders(s, log);

    EXPECT_EQ(s.companyImage, -1);
    EXPECT_EQ(s.tradeStock[1][2], 998);
    EXPECT_EQ(s.customerOrderCount, 0);
    EXPECT_EQ(s.receivableCount, 0);
    ASSERT_EQ(s.payableCount, 1);
    const Payable& p = s.payables[1];
    EXPECT_EQ(p.kind, kPayablePenalty);
    EXPECT_EQ(p.invoiceDay, 50);
    EXPECT_EQ(p.dueDay, 80);
    EXPECT_EQ(p.skontoDay, 50);
    EXPECT_EQ(p.currency, 1);
    // The penalty is a tenth of the order's net value: 999 x 120 / 10 = 11988. It is due after 30
    // days and carries no skonto.
    EXPECT_DOUBLE_EQ(p.amount, 999 * 120.0 / 10);
    EXPECT_DOUBLE_EQ(p.skontoPercent, 0.0);
    EXPECT_EQ(log.texts, (Texts{"Konventionalstrafe wegen Nichterfüllung eines Auftrages!!!"}));
}

TEST(CustomerOrders, APenaltyAbroadIsInvoicedInTheLocalCurrency) {
    GameState s = newGameState(5);
    s.dayNumber = 50;
    appendRecord(s.customerOrders, s.customerOrderCount, makeCustomerOrder(3, 1, 1, 10, 50, 100.0));
    NewsLog log;
    settleCustomerOrders(s, log);
    ASSERT_EQ(s.payableCount, 1);
    EXPECT_EQ(s.payables[1].currency, 3);
    // A tenth of 10 x 100 ECU is 100 ECU, converted at 5730 units of currency 3 to the ECU.
    EXPECT_DOUBLE_EQ(s.payables[1].amount, 100.0 * 5730.0);
}

TEST(CustomerOrders, TheImageDoesNotWrapBelowItsRange) {
    GameState s = newGameState(5);
    s.dayNumber = 50;
    // The image is a signed byte, so taking a point from -128 without a check would wrap to +127.
    // The penalty is invoiced all the same.
    s.companyImage = -128;
    appendRecord(s.customerOrders, s.customerOrderCount, makeCustomerOrder(1, 1, 1, 10, 50, 1.0));
    NewsLog log;
    settleCustomerOrders(s, log);
    EXPECT_EQ(s.companyImage, -128);
    EXPECT_EQ(s.payableCount, 1);
}

TEST(CustomerOrders, ADeliveryTakesTheStockAndInvoicesWithVatInTheLocalCurrency) {
    GameState s = newGameState(5);
    s.dayNumber = 60;
    s.paymentTermDays = 30;
    s.skontoDays = 8;
    s.skontoRate = 2.5;
    s.productStock[4][2] = 500;
    // The second order asks for exactly the 70 in stock, which is enough. Goods 8 is trade item 4.
    s.tradeStock[2][4] = 70;
    appendRecord(s.customerOrders, s.customerOrderCount,
                 makeCustomerOrder(4, 2, 1, 200, 60, 1000.0));
    appendRecord(s.customerOrders, s.customerOrderCount, makeCustomerOrder(2, 8, 1, 70, 60, 10.0));
    NewsLog log;
    settleCustomerOrders(s, log);

    EXPECT_EQ(s.productStock[4][2], 300);
    EXPECT_EQ(s.tradeStock[2][4], 0);
    ASSERT_EQ(s.receivableCount, 2);
    const Receivable& r = s.receivables[1];
    EXPECT_EQ(r.invoiceDay, 60);
    // The terms set by the player count from the delivery day: 60 + 30 = 90 for the payment and 60
    // + 8 = 68 for the skonto.
    EXPECT_EQ(r.dueDay, 90);
    EXPECT_EQ(r.skontoDay, 68);
    EXPECT_EQ(r.currency, 4);
    EXPECT_DOUBLE_EQ(r.skontoPercent, 2.5);
    // The net price of 200000 ECU grows by 14 percent VAT to 228000 and is converted at 1.226 to
    // 279528. The Frankfurt invoice below needs no conversion.
    EXPECT_NEAR(r.amount, 200 * 1000.0 * 1.14 * 1.226, 1e-6);
    EXPECT_NEAR(s.receivables[2].amount, 70 * 10.0 * 1.14, 1e-9);
    EXPECT_EQ(log.texts, (Texts{"Auslieferung von 200 Computer in New York!!!",
                                "Auslieferung von 70 Glaswaren in Frankfurt!!!"}));
    EXPECT_EQ(s.customerOrderCount, 0);
}

// After the first order is removed, the second slides into its slot. A walk that stepped on
// regardless would miss it. The due orders take 10 + 20 + 40 = 70 from the stock.
TEST(CustomerOrders, DueOrdersLeaveTheListAndTheOnesBehindAreStillSettled) {
    GameState s = newGameState(5);
    s.dayNumber = 70;
    s.productStock[1][1] = 100;
    appendRecord(s.customerOrders, s.customerOrderCount, makeCustomerOrder(1, 1, 1, 10, 70, 1.0));
    appendRecord(s.customerOrders, s.customerOrderCount, makeCustomerOrder(1, 1, 1, 20, 70, 1.0));
    appendRecord(s.customerOrders, s.customerOrderCount, makeCustomerOrder(1, 1, 1, 30, 71, 1.0));
    appendRecord(s.customerOrders, s.customerOrderCount, makeCustomerOrder(1, 1, 1, 40, 70, 1.0));
    NewsLog log;
    settleCustomerOrders(s, log);
    EXPECT_EQ(s.productStock[1][1], 30);
    EXPECT_EQ(s.receivableCount, 3);
    ASSERT_EQ(s.customerOrderCount, 1);
    EXPECT_EQ(s.customerOrders[1].quantity, 30);
}

TEST(CustomerOrders, WithTheInvoiceListsFullDeliveriesAndPenaltiesWait) {
    GameState s = newGameState(5);
    s.dayNumber = 70;
    s.productStock[1][1] = 100;
    // The first order can be delivered and needs a receivable; the second has no stock and needs a
    // payable for its penalty. With both lists full, neither may touch the stock, the image or the
    // order list. The delayed delivery is reported, the delayed penalty is not.
    fillPayables(s);
    Receivable r = makeReceivable(1, 1.0, 1, 29999, 29999, 0);
    // appendRecord returns false once the list is full, which ends the loop.
    while (appendRecord(s.receivables, s.receivableCount, r)) {
    }
    appendRecord(s.customerOrders, s.customerOrderCount, makeCustomerOrder(1, 1, 1, 10, 70, 1.0));
    appendRecord(s.customerOrders, s.customerOrderCount, makeCustomerOrder(1, 2, 1, 10, 70, 1.0));
    NewsLog log;
    settleCustomerOrders(s, log);
    EXPECT_EQ(s.customerOrderCount, 2);
    EXPECT_EQ(s.productStock[1][1], 100);
    EXPECT_EQ(s.companyImage, 0);
    EXPECT_EQ(log.texts, (Texts{"Auslieferung verschoben: zu viele offene Rechnungen!!!"}));

    // Room for one receivable lets the delivery through a day after it was due, while the penalty
    // goes on waiting.
    removeRecord(s.receivables, s.receivableCount, 1);
    s.dayNumber = 71;
    log.texts.clear();
    settleCustomerOrders(s, log);
    EXPECT_EQ(s.productStock[1][1], 90);
    ASSERT_EQ(s.customerOrderCount, 1);
    EXPECT_EQ(s.customerOrders[1].goods, 2);  // the penalty still has no room
}

// --- Money ------------------------------------------------------------------------

TEST(Vat, OnTheTenthTheBalanceGoesToOrComesFromTheTaxOffice) {
    // A positive account is tax owed and lowers the capital; a negative one is a refund and raises
    // it. The message gives the amount without a sign, and the account goes back to zero.
    struct Case {
        double account;
        double capitalAfter;
        const char* news;
    } cases[] = {
        {-500.25, 1000500.25, "500.25 ECU vom Finanzamt erhalten"},
        {1234.5, 998765.5, "1234.50 ECU an das Finanzamt überwiesen"},
    };
    for (const Case& c : cases) {
        GameState s = newGameState(5);
        s.calDay = 10;
        s.vatAccount = c.account;
        NewsLog log;
        settleVat(s, log);
        EXPECT_DOUBLE_EQ(s.capital, c.capitalAfter);
        EXPECT_EQ(s.vatAccount, 0.0);
        EXPECT_EQ(log.texts, (Texts{c.news}));
    }
}

TEST(Vat, NothingHappensOnOtherDaysOrWithAnEmptyAccount) {
    GameState s = newGameState(5);
    // The date is taken from calDay, not from the day number. The first call has a balance on the
    // wrong day, the second the right day without a balance.
    s.calDay = 11;
    s.vatAccount = 300;
    NewsLog log;
    settleVat(s, log);
    s.calDay = 10;
    s.vatAccount = 0;
    settleVat(s, log);
    EXPECT_DOUBLE_EQ(s.capital, 1000000.0);
    EXPECT_TRUE(log.texts.empty());
}

TEST(Accruals, InterestAndAdvertisingBuildUpDaily) {
    GameState s = newGameState(5);
    s.bankCredit = 360000;
    s.advertisingBudget[2] = 3000;
    s.advertisingBudget[8] = 600;
    accrueDailyCosts(s);
    // The capital of 1000000 earns 4 percent a year over 360 days, which is 111.11 a day. The
    // credit costs 8.5 percent: 360000 x 0.085 / 360 = 85. A day's advertising is a thirtieth of
    // all budgets together: 3600 / 30 = 120.
    EXPECT_NEAR(s.monthDepositInterest, 111.11, 0.005);
    EXPECT_DOUBLE_EQ(s.monthCreditInterest, 85.0);
    EXPECT_DOUBLE_EQ(s.monthAdvertisingExpense, 120.0);

    // Negative capital uses the same 4 percent and books negative deposit interest: -360000 x 0.04
    // / 360 = -40. The total is cleared first because the accrual adds to it.
    s.capital = -360000;
    s.monthDepositInterest = 0;
    accrueDailyCosts(s);
    EXPECT_DOUBLE_EQ(s.monthDepositInterest, -40.0);
}

TEST(Accruals, LateInterestOnlyForInvoicesPastTheirDueDayInEcu) {
    GameState s = newGameState(5);
    s.dayNumber = 100;
    Payable p;
    p.currency = 1;
    p.amount = 36000;
    p.dueDay = 99;
    appendRecord(s.payables, s.payableCount, p);
    p.dueDay = 100;  // due today: not late yet
    appendRecord(s.payables, s.payableCount, p);
    p.dueDay = 50;
    p.currency = 3;
    // The third invoice is worth 36000 ECU once converted, the same as the first. Two late
    // invoices at 11.5 percent a year give 2 x 11.5 = 23 for the day, and the one due today adds
    // nothing.
    p.amount = 36000 * 5730.0;
    appendRecord(s.payables, s.payableCount, p);
    const auto before = s.payables;
    accrueLateInterest(s);
    EXPECT_NEAR(s.monthLateInterest, 2 * 36000 * 11.5 / 100 / 360, 1e-9);
    // The interest goes into the month's total; the invoices themselves do not grow.
    EXPECT_EQ(s.payables, before);
}

TEST(Receivables, PaidWithSkontoOnTheSkontoDayWhenTheDrawIsOne) {
    GameState s = newGameState(5);
    s.dayNumber = 40;
    // The 39 and 59 are terms counted from invoice day 1, so the skonto day is 40 and the due day
    // 60.
    appendRecord(s.receivables, s.receivableCount, makeReceivable(2, 1140.0, 1, 39, 59, 3.0));
    // A 0 from the draw out of three makes the customer take the skonto: 1140 x 0.97 = 1105.8. The
    // VAT is the share contained in what was really paid, 14 / 114 of it.
    ScriptedRng rng{0};
    NewsLog log;
    settleReceivables(s, rng, log);
    EXPECT_EQ(s.receivableCount, 0);
    EXPECT_DOUBLE_EQ(s.capital, 1000000.0 + 1105.8);
    EXPECT_DOUBLE_EQ(s.salesRevenue, 1105.8);
    EXPECT_NEAR(s.vatAccount, 1105.8 * 14 / 114, 1e-9);
    EXPECT_EQ(log.capitalChanges, 1);
    EXPECT_EQ(rng.ranges(), (std::vector<int>{3}));
}

TEST(Receivables, OnTheSkontoDayWithAnotherDrawTheCustomerWaitsForTheDueDay) {
    GameState s = newGameState(5);
    s.dayNumber = 40;
    appendRecord(s.receivables, s.receivableCount, makeReceivable(1, 1140.0, 1, 39, 59, 3.0));
    // The draw is made on day 41 as well, where it cannot matter. Leaving it out there would shift
    // the sequence of random numbers for everything that follows.
    ScriptedRng rng{1, 2};
    NewsLog log;
    settleReceivables(s, rng, log);
    EXPECT_EQ(s.receivableCount, 1);
    s.dayNumber = 41;
    settleReceivables(s, rng, log);
    EXPECT_EQ(s.receivableCount, 1);
    EXPECT_DOUBLE_EQ(s.capital, 1000000.0);
    EXPECT_EQ(rng.remaining(), 0u);
}

TEST(Receivables, PaidInFullOnTheDueDayWithItsVat) {
    GameState s = newGameState(5);
    s.dayNumber = 60;
    appendRecord(s.receivables, s.receivableCount, makeReceivable(1, 1140.0, 1, 39, 59, 3.0));
    ScriptedRng rng{2};
    NewsLog log;
    settleReceivables(s, rng, log);
    EXPECT_EQ(s.receivableCount, 0);
    EXPECT_DOUBLE_EQ(s.capital, 1001140.0);
    EXPECT_DOUBLE_EQ(s.salesRevenue, 1140.0);
    // The gross amount contains its VAT: 1140 x 14 / 114 = 140.
    EXPECT_NEAR(s.vatAccount, 140.0, 1e-9);
}

TEST(Receivables, AForeignPaymentGoesToTheCurrencyHoldingAndCountsInEcu) {
    GameState s = newGameState(5);
    s.dayNumber = 60;
    appendRecord(s.receivables, s.receivableCount, makeReceivable(4, 1226.0, 1, 49, 59, 2.0));
    // The draw would allow skonto, but the skonto day 50 is over on day 60, so the full 1226
    // arrives. Divided by the rate of 1.226 it counts as 1000 ECU of revenue, while the capital
    // stays unchanged and no capital change is reported.
    ScriptedRng rng{0};
    NewsLog log;
    settleReceivables(s, rng, log);
    EXPECT_DOUBLE_EQ(s.currencyHolding[4], 1226.0);
    EXPECT_NEAR(s.salesRevenue, 1000.0, 1e-9);
    EXPECT_NEAR(s.vatAccount, 1000.0 * 14 / 114, 1e-9);
    EXPECT_DOUBLE_EQ(s.capital, 1000000.0);
    EXPECT_EQ(log.capitalChanges, 0);
}

TEST(Receivables, EveryReceivableIsExaminedOnceWithOneDrawEach) {
    GameState s = newGameState(5);
    s.dayNumber = 60;
    appendRecord(s.receivables, s.receivableCount, makeReceivable(1, 10.0, 1, 0, 59, 0));
    appendRecord(s.receivables, s.receivableCount, makeReceivable(1, 20.0, 1, 0, 59, 0));
    appendRecord(s.receivables, s.receivableCount, makeReceivable(1, 30.0, 1, 0, 60, 0));
    appendRecord(s.receivables, s.receivableCount, makeReceivable(1, 40.0, 1, 0, 59, 0));
    // One draw for each of the four receivables. A skipped record would leave a draw over; a
    // record examined twice would ask for a fifth.
    ScriptedRng rng{2, 2, 2, 2};
    NewsLog log;
    settleReceivables(s, rng, log);
    EXPECT_EQ(rng.remaining(), 0u);
    // The three due today bring 10 + 20 + 40 = 70. The one for 30 is due on day 61 and moves up to
    // slot 1.
    EXPECT_DOUBLE_EQ(s.capital, 1000070.0);
    ASSERT_EQ(s.receivableCount, 1);
    EXPECT_DOUBLE_EQ(s.receivables[1].amount, 30.0);
    EXPECT_EQ(s.receivables[2], Receivable{});
}

// --- The whole day ------------------------------------------------------------------

TEST(DayStep, FromTheTimeShiftNoTickSoundsAndNoDateIsWritten) {
    TestGame t;
    auto& s = t.state();
    s.showMessages = 0;
    s.mainMenuActive = 0;
    // The old date has to be in the buffer first, or its staying unchanged would prove nothing.
    t.ui().drawStatusLine();
    const std::string dateBefore = t.buffer().text(13, 23, 10);
    runDayStep(t.game());
    EXPECT_EQ(s.dayNumber, 2);
    // Day number 0 is 01.01.1993, so day 2 is 3 January.
    EXPECT_EQ(s.calDay, 3);
    EXPECT_EQ(s.calMonth, 1);
    EXPECT_EQ(s.calYear, 1993);
    EXPECT_EQ(t.buffer().text(13, 23, 10), dateBefore);
    EXPECT_TRUE(t.console().tones().empty());
}

TEST(DayStep, FromTheMainMenuItTicksAndWritesTheNewDate) {
    TestGame t;
    auto& s = t.state();
    s.showMessages = 0;
    s.mainMenuActive = 1;
    runDayStep(t.game());
    EXPECT_EQ(t.buffer().text(13, 23, 10), "03.01.1993");
    // Further tones may follow, so just the first one is tied to the tick.
    ASSERT_GE(t.console().tones().size(), 1u);
    EXPECT_EQ(t.console().tones()[0].hz, 150);
}

TEST(DayStep, ADeliveryWithoutTermsIsPaidOnItsOwnDay) {
    TestGame t;
    auto& s = t.state();
    s.showMessages = 0;
    s.productStock[2][1] = 10;
    // Due on day 2, the day that the step enters. The invoice is due at once too, so it can be
    // paid in the same step only because deliveries are settled before receivables.
    appendRecord(s.customerOrders, s.customerOrderCount, makeCustomerOrder(2, 1, 1, 10, 2, 100.0));
    runDayStep(t.game());
    EXPECT_EQ(s.customerOrderCount, 0);
    EXPECT_EQ(s.receivableCount, 0);
    EXPECT_NEAR(s.salesRevenue, 1140.0, 1e-9);
    EXPECT_NEAR(s.vatAccount, 140.0, 1e-9);
}

// A save may hold records whose day lies before the saved day. Matched only on
// their own day, they would stay in their lists for good; they settle on the
// next day instead.
TEST(DayStep, RecordsOfALoadedSaveWhoseDayHasPassedSettleOnTheNextDay) {
    TestGame t;
    GameState saved = t.state();
    saved.showMessages = 0;
    saved.rentedFacilities[1][kTradeGoodsStore] = 1;
    // The arrival day 0 lies before the saved day 1, and so do the skonto day and the due day of
    // the receivable. The trip through the save text also shows that loading accepts such records.
    addTransport(saved, kTransportTrade, 2, 1, 25, 0);
    addReceivable(saved, 1, 1140.0, 0, 0, 0, 3.0);
    ASSERT_EQ(saved.dayNumber, 1);
    std::string error;
    const auto text = saveText(saved, 0, error);
    ASSERT_TRUE(text) << error;
    LoadResult loaded = parseSaveText(*text);
    ASSERT_TRUE(loaded.state) << loaded.error;
    t.state() = *loaded.state;

    runDayStep(t.game());
    auto& s = t.state();
    EXPECT_EQ(s.transportCount, 0);
    EXPECT_EQ(s.tradeStock[1][2], 25);
    EXPECT_EQ(s.receivableCount, 0);
    EXPECT_NEAR(s.salesRevenue, 1140.0, 1e-9);  // in full: the skonto day is long gone
}

TEST(DayStep, ShowsTheReceiptMessagesAndWaitsForSpaceAfterEach) {
    TestGame t;
    auto& s = t.state();
    s.rentedFacilities[1][kRawMaterialStore] = 1;
    s.rawStock[1][1] = 900;
    appendRecord(s.rawOrders, s.rawOrderCount, makePurchaseOrder(1, 1, 300, 2, 1.0));
    // Each message replaces the one before it, so the kept frames are the way to see them all
    // afterwards.
    t.console().keepFrames(true);
    for (int i = 0; i < 10; ++i) t.keys({' '});  // room for a news event of the day as well
    runDayStep(t.game());
    // A message is on the screen while its window carries today's date.
    std::vector<std::string> shown;
    for (const TextBuffer& frame : t.console().presented()) {
        const ScreenView v(frame);
        if (v.text(35, 11, 10) != "03.01.1993") continue;
        // A message can be presented in several frames in a row; comparing it with the last one
        // kept counts it once.
        if (shown.empty() || shown.back() != v.centredRow(12)) shown.push_back(v.centredRow(12));
    }
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Wareneingang von 300 x Stahl in London");
    EXPECT_EQ(shown[1], "200 x Stahl können in London, nicht eingelagert werden!!!");
    EXPECT_EQ(t.screen().text(35, 11, 10), "03.01.1993");
}

TEST(DayStep, TheInquiriesOfYesterdayAreGone) {
    TestGame t;
    auto& s = t.state();
    s.showMessages = 0;
    // The game has no sales office, so no new inquiry can take the place of the old one.
    addInquiry(s, kLondon, 2, 3000);
    runDayStep(t.game());
    EXPECT_EQ(s.inquiryCount, 0);
    EXPECT_EQ(s.inquiries[1], CustomerInquiry{});
}

TEST(DayStep, OnTheCalendarsLastDayTheDateStandsStill) {
    TestGame t;
    auto& s = t.state();
    s.dayNumber = kLastDayNumber;
    s.mainMenuActive = 1;
    // The closing message waits for one key.
    t.keys({' '});
    runDayStep(t.game());
    EXPECT_EQ(s.dayNumber, kLastDayNumber);
    ASSERT_FALSE(t.console().tones().empty());
    // The warning tone comes first, in place of the 150 Hz tick of an ordinary day under the main
    // menu.
    EXPECT_EQ(t.console().tones()[0].hz, 2000);
    EXPECT_EQ(t.screen().centredRow(12), "Der Kalender endet am 18.09.2082!!!");
}

}  // namespace
