/*
 * Runs the three price lists against a scripted console and reads the resulting screen by column
 * and row, both counted from 1. The layout tests queue no keys, so a list is still waiting for
 * input when runsOutOfKeys returns, and its finished page can be inspected for text and colour
 * roles. Offers go straight into the game state before the list is run, because the lists print
 * what is stored there. One further test queues keys to check how a list is left.
 */
#include "purchasing/price_lists.h"

#include <gtest/gtest.h>

#include <string>

#include "support/menu_run.h"
#include "support/test_game.h"

namespace {

// Writes supply, days and price independently and does not recompute the offers, so a test can
// combine figures freely to probe the column widths. The days are narrowed to int8_t, so values
// must stay at or below 127.
void setRawOffer(GameState& s, int location, int item, int supply, int days, double price) {
    s.supplierRawSupply[location][item] = supply;
    s.supplierRawDays[location][item] = static_cast<int8_t>(days);
    s.supplierRawPrice[location][item] = price;
}

// An item takes two rows, supply and time above price: item 1 starts on row 6 and item 8 on row
// 20, so row 21 has a blank name block and the status line begins on row 22.
TEST(RawPriceList, TitleHeaderAndANameBlockPerItem) {
    TestGame t;
    EXPECT_TRUE(runsOutOfKeys([&] { rawPriceList(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(1), "--- Lieferzeiten und Preise für Rohstoffe ---");
    EXPECT_EQ(v.roleOf(24, 3, 33), Role::Secondary);
    EXPECT_EQ(v.centredRow(3), "Angebotsmenge/Lieferzeit in Tagen");
    EXPECT_EQ(v.centredRow(4), "Angebotspreis in ECU");
    EXPECT_EQ(v.row(5),
              "               LO      FR      IS      NY      BR      SY      TO      MO    "
              "   ");
    EXPECT_EQ(v.roleOf(1, 5, 77), Role::Highlight);
    EXPECT_EQ(v.text(1, 6, 11), "      Stahl");
    EXPECT_EQ(v.text(1, 20, 11), "     Zucker");
    EXPECT_EQ(v.text(1, 21, 11), "           ");
    EXPECT_EQ(v.roleOf(1, 21, 11), Role::Highlight);
    EXPECT_EQ(v.text(5, 22, 1), "╒");  // the status line follows the last item
    EXPECT_EQ(v.centredRow(25), "Weiter mit [SPACE]!!!");
}

// Fields are eight columns wide and start at column 13, so location 8 starts at 13 + 7 * 8 = 69.
// Odd locations print in Normal and even ones in Secondary.
TEST(RawPriceList, EntriesSitUnderTheirCodesInAlternatingColours) {
    TestGame t;
    GameState& s = t.state();
    setRawOffer(s, 1, 1, 10234, 61, 977.14);  // two-digit time fills the eight columns
    setRawOffer(s, 2, 1, 500, 100, 20000.0);  // runs one column into Istanbul's field
    setRawOffer(s, 3, 1, 7000, 43, 1428.57);
    setRawOffer(s, 8, 1, 6100, 100, 1639.34);  // nothing follows Moskau
    setRawOffer(s, 8, 2, 123456, 50, 40.5);    // six digits push the entry right
    EXPECT_TRUE(runsOutOfKeys([&] { rawPriceList(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(13, 6, 8), "10234/61");
    EXPECT_EQ(v.text(16, 5, 2), "LO");
    EXPECT_EQ(v.text(13, 7, 8), "  977.14");
    // The supply is padded to five columns, so "  500/100" needs nine. Istanbul is drawn
    // afterwards from column 29, and its leading blank covers the final 0.
    EXPECT_EQ(v.text(21, 6, 8), "  500/10");  // the last digit lies under Istanbul's entry
    EXPECT_EQ(v.text(29, 6, 8), " 7000/43");
    EXPECT_EQ(v.text(21, 7, 8), "20000.00");
    EXPECT_EQ(v.text(69, 6, 9), " 6100/100");
    EXPECT_EQ(v.text(69, 8, 9), "123456/50");
    EXPECT_EQ(v.text(69, 9, 8), "   40.50");
    EXPECT_EQ(v.roleOf(13, 6, 8), Role::Normal);
    EXPECT_EQ(v.roleOf(21, 6, 8), Role::Secondary);
    EXPECT_EQ(v.roleOf(29, 7, 8), Role::Normal);
    EXPECT_EQ(v.roleOf(69, 6, 9), Role::Secondary);
}

// The name block is 13 columns wide here, against 11 for raw materials, and the first field starts
// at column 14. The fourth good uses rows 12 and 13.
TEST(TradePriceList, FourGoodsOneColumnFurtherRight) {
    TestGame t;
    GameState& s = t.state();
    s.supplierTradeSupply[1][1] = 5000;
    s.supplierTradeDays[1][1] = 25;
    s.supplierTradePrice[1][1] = 1800.0;
    EXPECT_TRUE(runsOutOfKeys([&] { tradePriceList(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(1), "--- Lieferzeiten und Preise für Handelswaren ---");
    EXPECT_EQ(v.text(1, 5, 18), "                LO");
    EXPECT_EQ(v.text(1, 6, 13), "Spülmaschinen");
    EXPECT_EQ(v.text(1, 12, 13), "    Glaswaren");
    EXPECT_EQ(v.text(14, 6, 8), " 5000/25");
    EXPECT_EQ(v.text(14, 7, 8), " 1800.00");
    EXPECT_EQ(v.trimmedRow(14), "");  // nothing below the fourth good
}

// The first three keys must be swallowed without a beep and the space must end the list. An empty
// key queue afterwards shows that none of the earlier keys ended it.
TEST(PriceLists, EndWithTheSpaceBarAndChangeNothing) {
    for (auto* list : {rawPriceList, tradePriceList, machinePriceList}) {
        TestGame t;
        t.keys({'x', Key::Escape, Key::Return, ' '});
        list(t.game());
        EXPECT_EQ(t.console().pendingKeys(), 0u);
        EXPECT_EQ(beepCount(t), 0);
    }
}

// Only the second price is set; the others are those of a new game. The amount is right-aligned in
// eleven columns after the colon, so six-digit prices still line up.
TEST(MachinePriceList, OnePriceLinePerProductInTheWindow) {
    TestGame t;
    t.state().machinePrice[2] = 104321.5;
    EXPECT_TRUE(runsOutOfKeys([&] { machinePriceList(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Preise für Maschinen ---");
    EXPECT_EQ(v.text(20, 11, 1), "╒");
    EXPECT_EQ(v.text(60, 16, 1), "╛");
    EXPECT_EQ(v.text(21, 12, 18), "M1:   80000.00 ECU");
    EXPECT_EQ(v.text(21, 13, 18), "M2:  104321.50 ECU");
    EXPECT_EQ(v.text(21, 15, 18), "M4:   40000.00 ECU");
    EXPECT_EQ(v.roleOf(21, 12, 18), Role::Highlight);
}

}  // namespace
