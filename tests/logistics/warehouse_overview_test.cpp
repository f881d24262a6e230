/*
 * Opens the warehouse overview for one class of goods and reads the table it draws: items down,
 * locations across, a total at the right edge, and below them the sums and the free capacity. The
 * tests set stocks and stores in the state, let shown draw the screen, and compare cells by
 * position. They cover the layout of the three classes, the capacity arithmetic, and how a row
 * gives way when a figure is wider than its five columns.
 */
#include "logistics/warehouse_overview.h"

#include <gtest/gtest.h>

#include <string>

#include "state/calendar.h"
#include "support/menu_run.h"
#include "support/test_game.h"

namespace {

// No key is queued, so the overview has to be still waiting when the view is taken. EXPECT is used
// because a fatal gtest assertion cannot stand in a function that returns a value.
ScreenView shown(TestGame& t, GoodsClass cls) {
    EXPECT_TRUE(runsOutOfKeys([&] { warehouseOverview(t.game(), cls); }));
    return t.screen();
}

// The column where a location's cell starts: 8 × location + the class's offset.
int cellX(int location, int offset = 5) {
    // London's cell starts at 13 and Moskau's at 69. Trade goods take offset 6, as their names are
    // two columns wider than those of the raw materials.
    return 8 * location + offset;
}

TEST(WarehouseOverview, RawMaterialsLayout) {
    TestGame t;
    t.state().rawStock[kLondon][1] = 250;
    t.state().rawStock[kMoskau][8] = 40;
    const ScreenView v = shown(t, GoodsClass::RawMaterial);
    EXPECT_EQ(v.centredRow(2), "--- Lagerbestände und -kapazitäten: Rohstoffe ---");
    EXPECT_EQ(v.text(1, 4, 80),
              "               LO      FR      IS      NY      BR      SY      TO      MO      Σ");
    EXPECT_EQ(v.roleOf(1, 4, 80), Role::Highlight);
    EXPECT_EQ(v.text(1, 5, 17), "      Stahl   250");
    EXPECT_EQ(v.roleOf(1, 5, 11), Role::Highlight);
    EXPECT_EQ(v.roleOf(1, 6, 11), Role::Highlight);  // the blank row under the name
    EXPECT_EQ(v.text(1, 19, 11), "     Zucker");
    // Items are two rows apart, item i on row 3 + 2 × i, so Zucker as item 8 is on 19 and the sums
    // follow directly on 20.
    EXPECT_EQ(v.text(cellX(kMoskau), 19, 5), "   40");
    EXPECT_EQ(v.text(76, 5, 5), "  250");
    EXPECT_EQ(v.text(1, 20, 11), "          Σ");
    EXPECT_EQ(v.text(1, 21, 11), "   Freie LK");
    EXPECT_EQ(v.text(cellX(kLondon), 20, 5), "  250");
    // The 250 in London and the 40 in Moskau.
    EXPECT_EQ(v.text(76, 20, 5), "  290");
    for (int l = 1; l <= 8; ++l) {
        // Odd locations are Normal here, the reverse of the distance table.
        const Role role = l % 2 == 1 ? Role::Normal : Role::Secondary;
        EXPECT_EQ(v.roleOf(cellX(l), 5, 5), role) << l;
        EXPECT_EQ(v.roleOf(cellX(l), 21, 5), role) << l;
    }
    EXPECT_EQ(v.roleOf(76, 5, 5), Role::Normal);
    EXPECT_EQ(v.roleOf(76, 21, 5), Role::Normal);
    EXPECT_EQ(v.text(6, 23, 17), "DATUM: 02.01.1993");
    EXPECT_EQ(v.centredRow(25), "Weiter mit [SPACE]!!!");
}

TEST(WarehouseOverview, TradeGoodsAndProductsTakeTheirOwnWidthsAndSummaryRows) {
    TestGame t;
    t.state().tradeStock[kNewYork][1] = 5;
    t.state().productStock[kNewYork][2] = 6;
    {
        const ScreenView v = shown(t, GoodsClass::TradeGood);
        EXPECT_EQ(v.centredRow(2), "--- Lagerbestände und -kapazitäten: Handelswaren ---");
        EXPECT_EQ(v.text(1, 4, 20), "                LO  ");
        EXPECT_EQ(v.text(1, 5, 13), "Spülmaschinen");
        EXPECT_EQ(v.text(1, 11, 13), "    Glaswaren");
        EXPECT_EQ(v.text(cellX(kNewYork, 6), 5, 5), "    5");
        // The last trade good is on row 11, and the sums come on 13 with a blank row between,
        // unlike for raw materials.
        EXPECT_EQ(v.text(1, 13, 13), "            Σ");
        EXPECT_EQ(v.text(1, 14, 13), "     Freie LK");
        EXPECT_EQ(v.text(cellX(kNewYork, 6), 13, 5), "    5");
        // New York has no store, so its five units count against a capacity of zero.
        EXPECT_EQ(v.text(cellX(kNewYork, 6), 14, 5), "   -5");
    }
    {
        const ScreenView v = shown(t, GoodsClass::Product);
        EXPECT_EQ(v.centredRow(2), "--- Lagerbestände und -kapazitäten: Fertigprodukte ---");
        EXPECT_EQ(v.text(1, 7, 12), "    Computer");
        EXPECT_EQ(v.text(cellX(kNewYork), 7, 5), "    6");
        EXPECT_EQ(v.text(1, 13, 12), "           Σ");
        EXPECT_EQ(v.text(1, 14, 12), "    Freie LK");
        EXPECT_EQ(v.text(76, 13, 5), "    6");
    }
}

TEST(WarehouseOverview, FreeCapacityCountsOwnedAndRentedStoresAndGoesNegativeWithout) {
    TestGame t;
    auto& s = t.state();
    // A store adds 1000 whether owned or rented: Frankfurt's two give 2000, Moskau's three rented
    // ones 3000.
    s.ownedFacilities[kFrankfurt][kRawMaterialStore] = 1;
    s.rentedFacilities[kFrankfurt][kRawMaterialStore] = 1;
    s.rawStock[kFrankfurt][1] = 300;
    s.rawStock[kFrankfurt][2] = 200;
    s.rawStock[kNewYork][3] = 120;  // no store there (given up, say)
    s.rentedFacilities[kMoskau][kRawMaterialStore] = 3;
    s.rentedFacilities[kMoskau][kTradeGoodsStore] = 1;  // another kind does not count
    computeDate(s, s.dayNumber);                        // what drawing the status line does
    // Copied after the date has been computed, so that only a change made by the overview itself
    // could break the comparison at the end.
    const GameState before = s;
    const ScreenView v = shown(t, GoodsClass::RawMaterial);
    EXPECT_EQ(v.text(cellX(kFrankfurt), 20, 5), "  500");
    EXPECT_EQ(v.text(cellX(kFrankfurt), 21, 5), " 1500");  // 2000 - 500
    EXPECT_EQ(v.text(cellX(kNewYork), 21, 5), " -120");
    EXPECT_EQ(v.text(cellX(kMoskau), 21, 5), " 3000");
    EXPECT_EQ(v.text(cellX(kLondon), 21, 5), "    0");
    // The last cell is the sum of the eight free capacities to its left.
    EXPECT_EQ(v.text(76, 21, 5), " 4380");
    EXPECT_EQ(v.text(76, 20, 5), "  620");
    EXPECT_TRUE(t.state() == before);
}

TEST(WarehouseOverview, SixDigitStocksWidenTheirCellAndNothingIsCutOff) {
    TestGame t;
    auto& s = t.state();
    s.rawStock[kLondon][1] = 123456;
    s.rawStock[kFrankfurt][1] = 7;
    s.rawStock[kMoskau][1] = 654321;
    const ScreenView v = shown(t, GoodsClass::RawMaterial);
    // Six digits run from 13 to 18 and still end before Frankfurt's cell at 21, so that cell keeps
    // its place.
    EXPECT_EQ(v.text(cellX(kLondon), 5, 6), "123456");
    EXPECT_EQ(v.text(cellX(kFrankfurt), 5, 5), "    7");
    // The total, 777784, keeps its six digits and ends on the last column; Moskau's
    // cell gives way by one column so that a blank still parts the two.
    EXPECT_EQ(v.text(cellX(kMoskau) - 1, 5, 13), "654321 777784");
    EXPECT_EQ(v.text(1, 6, 11), std::string(11, ' '));  // nothing ran onto the next row
    // The summary rows likewise.
    EXPECT_EQ(v.text(75, 20, 6), "777784");
    // The sign makes it seven columns, 13 to 19, which again fits before the next cell.
    EXPECT_EQ(v.text(cellX(kLondon), 21, 7), "-123456");
}

TEST(WarehouseOverview, HugeFiguresPushTheRestOfTheRowRight) {
    TestGame t;
    auto& s = t.state();
    s.rawStock[kLondon][1] = 123456789;
    s.rawStock[kFrankfurt][1] = 5;
    const ScreenView v = shown(t, GoodsClass::RawMaterial);
    EXPECT_EQ(v.text(cellX(kLondon), 5, 9), "123456789");
    // Nine digits cover 13 to 21 and reach into Frankfurt's cell, so that cell moves to 23 to 27
    // behind a blank on 22.
    EXPECT_EQ(v.text(cellX(kLondon) + 9, 5, 6), "     5");  // one blank after, then its cell
    // The total is still aligned to the last column: nine digits from 72 to 80.
    EXPECT_EQ(v.text(72, 5, 9), "123456794");
}

}  // namespace
