/*
 * Drives the screens that list, buy and sell shares with scripted keys, then checks the screen
 * text, the holdings and the capital. Company c stands on row c + 5, from 6 to 21, and sharesHeld
 * uses the same numbers starting at 1. To trade, a test moves the arrow, presses Return, types a
 * quantity and confirms it with Return, in that order. A run that ends with runsOutOfKeys true
 * stopped while the screen was still waiting for input.
 */
#include "finance/shares.h"

#include <gtest/gtest.h>

#include "sim/monthly_report.h"
#include "support/menu_run.h"
#include "support/test_game.h"

namespace {

TEST(SharePortfolio, ListsAllSixteenCompaniesAlsoWithoutShares) {
    TestGame t;
    t.state().sharesHeld[2] = 150;
    // 32767 is the largest signed 16-bit value, so this also checks that the widest holding fits
    // its column.
    t.state().sharesHeld[16] = 32767;
    t.keys({Key::Space});
    EXPECT_FALSE(runsOutOfKeys([&] { shareHoldingsScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Aktienbestand anzeigen ---");
    EXPECT_EQ(v.text(8, 6, 60), "BTC British Trading Company     0                    2010.50");
    EXPECT_EQ(v.text(8, 7, 60), "Hessische Handels AG            150                   560.80");
    EXPECT_EQ(v.text(8, 14, 60), "AEG                             0                     803.20");
    EXPECT_EQ(v.text(8, 21, 60), "Schneider                       32767                 603.20");
    for (int c = 1; c <= 16; ++c) {
        // Odd companies are Normal and even ones Secondary; the second check makes sure the colour
        // holds further along the row.
        EXPECT_EQ(v.role(8, c + 5), c % 2 == 1 ? Role::Normal : Role::Secondary) << c;
        EXPECT_EQ(v.role(40, c + 5), v.role(8, c + 5)) << c;
    }
    EXPECT_EQ(v.role(72, 6), Role::Normal);  // the area is black to column 72
    EXPECT_EQ(v.text(73, 6, 1), "░");
    EXPECT_EQ(v.text(30, 25, 21), "Weiter mit [SPACE]!!!");
}

TEST(BuyShares, TheListHasAnArrowThatStopsAtTheEnds) {
    TestGame t;
    t.scan({Key::Up});
    EXPECT_TRUE(runsOutOfKeys([&] { buySharesScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Aktien kaufen ---");
    EXPECT_EQ(v.text(6, 6, 64), "-> BTC British Trading Company       2010.50 ECU         0 Stück");
    EXPECT_EQ(v.centredRow(25), "Mit [↑] und [↓] Aktie auswählen oder ZURÜCK mit [ESCAPE]");
    EXPECT_EQ(v.role(9, 6), Role::Normal);
    EXPECT_EQ(v.role(9, 7), Role::Secondary);

    TestGame u;
    // End goes to company 16 on row 21, where Down has no further effect. The letter after it is
    // ignored silently.
    u.scan({Key::End, Key::Down});
    u.keys({'x'});
    EXPECT_TRUE(runsOutOfKeys([&] { buySharesScreen(u.game()); }));
    EXPECT_EQ(u.screen().text(6, 21, 2), "->");
    EXPECT_EQ(u.screen().text(6, 6, 2), "  ");
    EXPECT_EQ(beepCount(u), 0);
}

// Company 2 costs 560.80, so ten shares take 5608.00 from the capital. The balance sheet must show
// the same amount as shares.
TEST(BuyShares, BoughtSharesArePaidAndShowAtOnce) {
    TestGame t;
    t.ext(Key::Down);
    t.keys({Key::Return});
    t.type("10");
    t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { buySharesScreen(t.game()); }));
    EXPECT_EQ(t.state().sharesHeld[2], 10);
    EXPECT_NEAR(t.state().capital, 1000000.0 - 5608.0, 1e-6);
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(58, 7, 12), "    10 Stück");
    EXPECT_EQ(v.text(6, 7, 2), "->");  // the arrow stays on the company
    EXPECT_DOUBLE_EQ(balanceSheet(t.state()).shares, 5608.0);
}

TEST(BuyShares, AskingForTheQuantityOnTheBottomLine) {
    TestGame t;
    t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { buySharesScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(1, 25, 55), "Wieviel Aktien von BTC British Trading Company kaufen? ");
    EXPECT_EQ(v.role(1, 25), Role::Secondary);
    EXPECT_EQ(v.cursorY(), 25);
}

// Four steps up from company 16 reach company 12, whose price of 6032.10 is 0.10 above the
// capital. Even one share must be refused, and the state must stay equal to the copy.
TEST(BuyShares, MoreThanTheCapitalIsRefusedAndChangesNothing) {
    TestGame t;
    t.state().capital = 6032.0;
    const GameState before = t.state();
    t.scan({Key::End});  // ... Nestle costs 6032.10
    t.scan({Key::Up, Key::Up, Key::Up, Key::Up});
    t.keys({Key::Return});
    t.type("1");
    t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { buySharesScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(26, 12, 29), "Sie haben nicht genug Kapital");  // centred
    EXPECT_EQ(v.role(v.find(12, "Sie"), 12), Role::Alert);
    EXPECT_EQ(beepCount(t), 1);
    EXPECT_TRUE(t.state() == before);
}

// 32760 + 8 would be 32768, one too many for a signed 16-bit holding, while 32760 + 7 is exactly
// 32767. The starting capital covers either purchase, so only the holding can be the reason for
// the beep. The second number is typed straight away because the question stays open after a
// refusal.
TEST(BuyShares, AHoldingThatWouldOutgrowSixteenBitsIsAskedAgain) {
    TestGame t;
    t.state().sharesHeld[1] = 32760;
    t.keys({Key::Return});
    t.type("8");
    t.keys({Key::Return});
    t.type("7");
    t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { buySharesScreen(t.game()); }));
    EXPECT_EQ(beepCount(t), 1);
    EXPECT_EQ(t.state().sharesHeld[1], 32767);
}

// 21 is one more than the holding, so it beeps and the question stays; 20 is accepted and sells
// everything. The proceeds are 20 * 55.90 = 1118.00. Escape is still needed, as the list remains
// open after a sale.
TEST(SellShares, UpToTheHoldingIntoCapital) {
    TestGame t;
    t.state().sharesHeld[3] = 20;
    t.scan({Key::Down, Key::Down});
    t.keys({Key::Return});
    t.type("21");
    t.keys({Key::Return});
    t.type("20");
    t.keys({Key::Return, Key::Escape});
    EXPECT_FALSE(runsOutOfKeys([&] { sellSharesScreen(t.game()); }));
    EXPECT_EQ(beepCount(t), 1);
    EXPECT_EQ(t.state().sharesHeld[3], 0);
    EXPECT_NEAR(t.state().capital, 1000000.0 + 20 * 55.9, 1e-6);
    EXPECT_EQ(t.screen().centredRow(4), "--- Aktien verkaufen ---");
    EXPECT_EQ(t.screen().text(58, 8, 12), "     0 Stück");
}

// The upper bound in the prompt is the current holding. A quantity of 0 is valid input that
// returns to the list without a trade, so the Escape after it closes the screen.
TEST(SellShares, ThePromptNamesTheHoldingAndZeroGoesBack) {
    TestGame t;
    t.state().sharesHeld[1] = 120;
    const GameState before = t.state();
    t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { sellSharesScreen(t.game()); }));
    EXPECT_EQ(t.screen().text(1, 25, 68),
              "Wieviel Aktien von BTC British Trading Company verkaufen? [0 - 120] ");

    TestGame u;
    u.state() = before;
    u.keys({Key::Return});
    u.type("0");
    u.keys({Key::Return, Key::Escape});
    EXPECT_FALSE(runsOutOfKeys([&] { sellSharesScreen(u.game()); }));
    EXPECT_TRUE(u.state() == before);
}

// Without a holding, Return on the company leads to the message and one beep instead of the
// question for a quantity.
TEST(SellShares, NoSharesOfTheCompanyIsSaid) {
    TestGame t;
    const GameState before = t.state();
    t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { sellSharesScreen(t.game()); }));
    EXPECT_EQ(t.screen().text(12, 12, 57),
              "Sie besitzen keine Aktien von BTC British Trading Company");
    EXPECT_EQ(beepCount(t), 1);
    EXPECT_TRUE(t.state() == before);
}

}  // namespace
