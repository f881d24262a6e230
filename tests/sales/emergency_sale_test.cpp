/*
 * Plays emergencySale for one location and checks the list of goods, the quantity prompt and the
 * bookings of a sale. The path runs from the list through the quantity to the closing message,
 * after which the function returns instead of showing the list again. Goods are sold at half the
 * market average plus VAT, so printerMarket must set prices and VAT rate before a sale with fixed
 * amounts. As the keys are read during the run, stock may still be set after they are queued.
 */
#include "sales/emergency_sale.h"

#include <gtest/gtest.h>

#include "sales/sales_screen_support.h"
#include "support/menu_run.h"
#include "support/test_game.h"

namespace {

// Every supplier asks 1000 ECU for a printer: the market average is 1000.
void printerMarket(GameState& s) {
    // Index 2 of the trade goods is the printer. Equal prices at all locations keep the average at
    // 1000.
    for (int l = 1; l <= kLocations; ++l) s.supplierTradePrice[l][2] = 1000;
    s.vatRate = 14;
}

TEST(EmergencySaleScreen, ALocationWithOnlyRawMaterialsHasNothingToSell) {
    TestGame t;
    // Raw materials do not count as goods for sale, and stock at location 4 does not count for
    // location 3. With both present the list must still be empty.
    t.state().rawStock[3][1] = 900;
    t.state().tradeStock[4][1] = 5;  // elsewhere
    const GameState before = shownState(t);
    t.keys({Key::Return, Key::Space});
    EXPECT_FALSE(runsOutOfKeys([&] { emergencySale(t.game(), 3); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Notverkauf in Istanbul ---");
    EXPECT_EQ(v.centredRow(12), "Sie haben nichts in Istanbul, das Sie verkaufen könnten!!!");
    EXPECT_EQ(v.role(v.find(12, "Sie"), 12), Role::Alert);
    EXPECT_EQ(beepCount(t), 1);
    EXPECT_EQ(t.state(), before);
}

TEST(EmergencySaleScreen, ListsTheGoodsInStockWithACursorThatStops) {
    TestGame t;
    // Products and trade goods have separate tables with their own numbers, so index 2 is a
    // computer in one and a printer in the other. The list shows the products first.
    t.state().productStock[2][2] = 40;
    t.state().tradeStock[2][2] = 12345;
    t.state().tradeStock[2][4] = 7;
    t.scan({Key::Up, Key::Down, Key::Down, Key::Down});
    t.keys({Key::Escape});  // has no effect here
    EXPECT_TRUE(runsOutOfKeys([&] { emergencySale(t.game(), 2); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(20, 8, 1), "╒");
    EXPECT_EQ(v.text(60, 12, 1), "╛");
    EXPECT_EQ(v.block(21, 9, 33, 3), (std::vector<std::string>{
                                         "Computer                       40",
                                         "Drucker                     12345",
                                         "Glaswaren                       7",
                                     }));
    EXPECT_EQ(v.role(21, 11), Role::Normal);
    EXPECT_EQ(v.role(21, 9), Role::Highlight);
    EXPECT_EQ(v.role(49, 10), Role::Highlight);
}

TEST(EmergencySaleScreen, TenPrintersBringHalfTheMarketPricePlusVat) {
    TestGame t;
    printerMarket(t.state());
    t.state().tradeStock[2][2] = 30;
    t.state().capital = 1000;
    t.scan({Key::Down});
    t.keys({Key::Return});
    // Puts a second line above the printers, so the Down queued earlier is needed to reach them.
    // Its stock of 5 must be untouched afterwards.
    t.state().productStock[2][1] = 5;  // Waschmaschinen first, Drucker second
    t.type("10");
    t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { emergencySale(t.game(), 2); }));
    const ScreenView v = t.screen();
    // Ten printers at half of 1000 make 5000, and 14 % VAT adds 700.
    EXPECT_EQ(v.centredRow(12), "Sie erhalten 5700.00 ECU!!!");
    EXPECT_EQ(v.trimmedRow(25), "Weiter mit [SPACE]!!!");
    EXPECT_EQ(v.text(33, 23, 13), "      6700.00");
    const GameState& s = t.state();
    EXPECT_EQ(s.tradeStock[2][2], 20);
    EXPECT_EQ(s.productStock[2][1], 5);
    EXPECT_DOUBLE_EQ(s.capital, 6700);
    // The revenue takes the full 5700 with the VAT in it, while the 700 are booked on the VAT
    // account too.
    EXPECT_DOUBLE_EQ(s.salesRevenue, 5700);
    EXPECT_DOUBLE_EQ(s.vatAccount, 700);
}

TEST(EmergencySaleScreen, TheQuantityPromptAsksAgainAboveTheStockWithoutABeep) {
    TestGame t;
    printerMarket(t.state());
    t.state().tradeStock[2][2] = 30;
    t.keys({Key::Return});
    // One more than the 30 in stock. The entry is dropped and the cursor is back behind the 15
    // columns of the label, on 21 + 15 = 36.
    t.type("31");
    t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { emergencySale(t.game(), 2); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(20, 12, 1), "╒");
    EXPECT_EQ(v.text(60, 14, 1), "╛");
    EXPECT_EQ(v.text(21, 13, 15), "Verkaufsmenge: ");
    EXPECT_EQ(v.cursorX(), 36);
    EXPECT_EQ(v.cursorY(), 13);
    EXPECT_EQ(beepCount(t), 0);
    EXPECT_EQ(t.state().tradeStock[2][2], 30);
}

TEST(EmergencySaleScreen, ZeroOrNothingSellsNothing) {
    // Here all three entries end the sale. The offer form of the inquiries differs: there a single
    // 0 leaves and the other two lead back to the list.
    for (const char* entry : {"0", "", "000"}) {
        TestGame t;
        printerMarket(t.state());
        t.state().tradeStock[2][2] = 30;
        const GameState before = shownState(t);
        t.keys({Key::Return});
        t.type(entry);
        t.keys({Key::Return});
        EXPECT_FALSE(runsOutOfKeys([&] { emergencySale(t.game(), 2); })) << entry;
        EXPECT_EQ(t.state(), before) << entry;
    }
}

TEST(EmergencySaleScreen, SellingTheWholeStockTakesTheGoodsOffTheNextList) {
    TestGame t;
    printerMarket(t.state());
    t.state().productStock[5][3] = 8;
    t.state().tradeStock[5][2] = 30;
    t.keys({Key::Return});
    t.type("8");
    t.keys({Key::Return, Key::Space});
    EXPECT_FALSE(runsOutOfKeys([&] { emergencySale(t.game(), 5); }));
    EXPECT_EQ(t.state().productStock[5][3], 0);
    // The same game is run a second time with no keys left. The sold-out product has lost its
    // line, so the printers are on row 9 and the border is on row 10.
    EXPECT_TRUE(runsOutOfKeys([&] { emergencySale(t.game(), 5); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(21, 9, 7), "Drucker");
    EXPECT_EQ(v.text(60, 10, 1), "╛");
}

TEST(EmergencySaleScreen, WithMessagesOffTheSaleHappensWithoutTheClosingMessage) {
    TestGame t;
    printerMarket(t.state());
    t.state().showMessages = 0;
    t.state().tradeStock[2][2] = 10;
    t.keys({Key::Return});
    t.type("10");
    // No Space follows, because without the closing message there is nothing to confirm and the
    // function must return by itself.
    t.keys({Key::Return});
    EXPECT_FALSE(runsOutOfKeys([&] { emergencySale(t.game(), 2); }));
    EXPECT_EQ(t.state().tradeStock[2][2], 0);
    EXPECT_DOUBLE_EQ(t.state().capital, 1000000 + 5700);
    EXPECT_EQ(t.buffer().find(12, "Sie erhalten"), 0);
    EXPECT_TRUE(t.toneHz().empty());
}

}  // namespace
