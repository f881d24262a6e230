/*
 * Plays openCustomerOrdersScreen, which lists the customer orders and changes nothing in the
 * state. There is no cursor: Space turns the page and, on the last page, leaves the screen. The
 * tests fill the order table first, then stop the keys at the page they want to read.
 */
#include "sales/open_customer_orders.h"

#include <gtest/gtest.h>

#include "sales/sales_screen_support.h"
#include "support/menu_run.h"
#include "support/records.h"
#include "support/test_game.h"

namespace {

TEST(OpenOrdersScreen, WithoutOrdersOnlyTheMessageAndTheSpacePrompt) {
    TestGame t;
    const GameState before = shownState(t);
    t.keys({Key::Return, Key::Space});
    EXPECT_FALSE(runsOutOfKeys([&] { openCustomerOrdersScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Offene Aufträge ---");
    EXPECT_EQ(v.centredRow(12), "ES SIND KEINE OFFENEN AUFTRÄGE VORHANDEN!!!");
    EXPECT_EQ(v.role(v.find(12, "ES"), 12), Role::Alert);
    // The background pattern shows where the corner of the list would be, so the message stands on
    // the bare page.
    EXPECT_EQ(v.text(10, 8, 1), "░");  // no window
    EXPECT_EQ(v.trimmedRow(25), "Weiter mit [SPACE]!!!");
    EXPECT_EQ(beepCount(t), 1);
    EXPECT_EQ(t.state(), before);
}

TEST(OpenOrdersScreen, OrdersForTheSameGoodsAndLocationAreTwoRows) {
    TestGame t;
    addCustomerOrder(t.state(), 2, 6, 2, 4000, 40, 1000);  // due 10.02.1993
    // Days count from 01.01.1993 as day 0. Day 40 is therefore 10.02.1993, day 3 is 04.01.1993 and
    // day 365 is the first day of 1994.
    addCustomerOrder(t.state(), 2, 6, 2, 250, 365, 12345.5);
    addCustomerOrder(t.state(), 8, 1, 2, 7499, 3, 99999);
    const GameState before = shownState(t);
    EXPECT_TRUE(runsOutOfKeys([&] { openCustomerOrdersScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(10, 8, 1), "╒");
    EXPECT_EQ(v.text(70, 12, 1), "╛");
    EXPECT_EQ(v.block(11, 9, 59, 3),
              (std::vector<std::string>{
                  "4000     Drucker        Frankfurt      10.02.1993   1000.00",
                  "250      Drucker        Frankfurt      01.01.1994  12345.50",
                  "7499     Waschmaschinen Moskau         04.01.1993  99999.00",
              }));
    // The colours alternate by order number, Highlight for odd and Normal for even. They do not
    // mark a selected line as in the lists with a cursor.
    EXPECT_EQ(v.roleOf(11, 9, 4), Role::Highlight);
    EXPECT_EQ(v.roleOf(11, 10, 3), Role::Normal);
    EXPECT_EQ(v.roleOf(60, 10, 10), Role::Normal);
    EXPECT_EQ(v.roleOf(11, 11, 4), Role::Highlight);
    EXPECT_EQ(v.trimmedRow(25), "Weiter mit [SPACE]!!!");
    // A second run on the same game, now with the Space that leaves the screen.
    t.keys({Key::Return, Key::Space});
    EXPECT_FALSE(runsOutOfKeys([&] { openCustomerOrdersScreen(t.game()); }));
    EXPECT_EQ(t.state(), before);
}

TEST(OpenOrdersScreen, MoreOrdersThanFitArePagedAboveTheStatusLine) {
    TestGame t;
    // The quantity carries the order's position: 101 is the first order and 120 the last.
    for (int i = 1; i <= 20; ++i) addCustomerOrder(t.state(), 1, 1, 2, 100 + i, 10, 1);
    TestGame plain;
    plain.ui().drawTitledPageHeader("Offene Aufträge"_cp);
    EXPECT_TRUE(runsOutOfKeys([&] { openCustomerOrdersScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(70, 21, 1), "╛");
    EXPECT_EQ(v.text(11, 9, 3), "101");
    // Twelve orders fit on rows 9 to 20, so the first page ends with order 12 and the second
    // starts with order 13.
    EXPECT_EQ(v.text(11, 20, 3), "112");
    for (int y = 22; y <= 24; ++y) EXPECT_EQ(v.row(y), plain.buffer().row(y)) << y;

    TestGame paged;
    for (int i = 1; i <= 20; ++i) addCustomerOrder(paged.state(), 1, 1, 2, 100 + i, 10, 1);
    paged.keys({Key::Space});
    EXPECT_TRUE(runsOutOfKeys([&] { openCustomerOrdersScreen(paged.game()); }));
    const ScreenView second = paged.screen();
    EXPECT_EQ(second.text(11, 9, 3), "113");
    EXPECT_EQ(second.text(11, 16, 3), "120");
    // Eight orders remain for the second page, on rows 9 to 16. Row 17 held an order on the first
    // page and must have been cleared.
    EXPECT_EQ(second.text(11, 17, 59), std::string(59, ' '));
    // Order 13 is odd and keeps its colour on the second page.
    EXPECT_EQ(second.role(11, 9), Role::Highlight);
    EXPECT_EQ(second.role(11, 10), Role::Normal);

    TestGame done;
    for (int i = 1; i <= 20; ++i) addCustomerOrder(done.state(), 1, 1, 2, 100 + i, 10, 1);
    // The first Space turns to the second page, the second leaves from there.
    done.keys({Key::Space, Key::Space});
    EXPECT_FALSE(runsOutOfKeys([&] { openCustomerOrdersScreen(done.game()); }));
}

}  // namespace
