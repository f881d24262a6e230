/*
 * Runs the currency holdings, buying and selling screens against a test game and checks both the
 * drawn text and the resulting game state. Keys must be queued before a screen runs, since nothing
 * can be typed while it is running. The result of runsOutOfKeys then tells the two endings apart:
 * false when the screen returned by itself, true when it still wanted a key. Amounts are in
 * foreign units and rates in units per ECU, so capital moves by amount divided by rate.
 */
#include "finance/currencies.h"

#include <gtest/gtest.h>

#include "support/menu_run.h"
#include "support/test_game.h"

namespace {

TEST(CurrencyHoldings, TheTableOfTheSixCurrenciesWithTheirEcuValue) {
    TestGame t;
    // Currency indices 3 to 8 fill table rows 11 to 16, so index 4 is the dollar in row 12 and
    // index 8 the rouble in row 16. Their ECU values are 1226 / 1.226 = 1000.00 and 4500.5 / 3000
    // = 1.50 rounded, which gives the sum 1001.50.
    t.state().currencyHolding[4] = 1226.0;
    t.state().currencyHolding[8] = 4500.5;
    t.keys({Key::Space});
    EXPECT_FALSE(runsOutOfKeys([&] { currencyHoldingsScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Devisenbestand ---");
    EXPECT_EQ(v.block(10, 8, 61, 12),
              (std::vector<std::string>{
                  "╒═══════════════════════════════════════════════════════════╕",
                  "│WÄHRUNG                    BESTAND      KURS       ECU-WERT│",
                  "│                                                           │",
                  "│Türkische Lira                0.00  5730.000           0.00│",
                  "│US Dollar                  1226.00     1.226        1000.00│",
                  "│Escudos                       0.00  4000.000           0.00│",
                  "│Australische Pfund            0.00     1.493           0.00│",
                  "│Japanische Yen                0.00     1.598           0.00│",
                  "│Rubel                      4500.50  3000.000           1.50│",
                  "│                                                           │",
                  "│                                           Σ       1001.50 │",
                  "╘═══════════════════════════════════════════════════════════╛",
              }));
    EXPECT_EQ(v.role(11, 12), Role::Highlight);
    EXPECT_EQ(v.role(65, 16), Role::Highlight);
    EXPECT_EQ(v.text(30, 25, 21), "Weiter mit [SPACE]!!!");
}

TEST(CurrencyChooser, TheCursorStaysOnTheSixForeignCurrencies) {
    struct Case {
        std::vector<uint8_t> scans;
        int row;  // the row drawn in Normal
    };
    const Case cases[] = {
        {{}, 11},
        {{Key::Up, Key::Up}, 11},  // never up to Frankfurt or London
        {{Key::Home}, 11},
        {{Key::Down}, 12},
        {{Key::End, Key::Down}, 16},
        {{Key::End, Key::Up}, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        TestGame t;
        for (uint8_t s : c.scans) t.ext(s);
        // True is expected here: with only cursor keys queued, the chooser is still waiting, and
        // its last drawing can be inspected.
        EXPECT_TRUE(runsOutOfKeys([&] { buyCurrencyScreen(t.game()); }));
        const ScreenView v = t.screen();
        EXPECT_EQ(v.centredRow(25), "Mit [↑] und [↓] Devisen auswählen oder ZURÜCK mit [ESCAPE]");
        // Rows 10 and 17 are the blank lines around the six currencies; including them shows that
        // the cursor bar never leaves the list.
        for (int row = 10; row <= 17; ++row)
            EXPECT_EQ(v.role(11, row), row == c.row ? Role::Normal : Role::Highlight) << row;
        EXPECT_EQ(v.role(59, c.row), Role::Normal);
    }
}

TEST(BuyCurrency, DollarsAtTheDaysRateOnTheSameLine) {
    TestGame t;
    t.state().exchangeRate[4] = 1.226;
    // The cursor starts on the lira, so one Down reaches the dollar.
    t.ext(Key::Down);
    t.keys({Key::Return});
    t.type("1226");
    t.keys({Key::Return});
    EXPECT_FALSE(runsOutOfKeys([&] { buyCurrencyScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Devisen kaufen ---");
    EXPECT_EQ(v.text(10, 20, 41), "Wieviel US Dollar wollen Sie kaufen? 1226");
    EXPECT_EQ(v.role(10, 20), Role::Secondary);
    EXPECT_EQ(v.role(11, 12), Role::Secondary);  // the chosen currency
    EXPECT_DOUBLE_EQ(t.state().currencyHolding[4], 1226.0);
    // 1226 / 1.226 = 1000 ECU leave the starting capital of 1000000.
    EXPECT_NEAR(t.state().capital, 999000.0, 1e-9);
}

TEST(BuyCurrency, AnEmptyEntryOrEscapeChangesNothing) {
    TestGame t;
    const GameState before = t.state();
    // The first Return picks the lira, the second enters an empty amount.
    t.keys({Key::Return, Key::Return});
    EXPECT_FALSE(runsOutOfKeys([&] { buyCurrencyScreen(t.game()); }));
    EXPECT_TRUE(t.state() == before);

    TestGame u;
    u.keys({Key::Escape});
    EXPECT_FALSE(runsOutOfKeys([&] { buyCurrencyScreen(u.game()); }));
    // Comparing with the other game's snapshot works because two new test games start out equal.
    EXPECT_TRUE(u.state() == before);
}

// Sells what `typed` says of 1226.37 dollars at 1.226.
struct Sale {
    explicit Sale(const std::string& typed, double held = 1226.37) {
        t.state().currencyHolding[4] = held;
        t.state().exchangeRate[4] = 1.226;
        // Taken after the holding and rate are set, so a later comparison shows only what the sale
        // changed.
        before = t.state();
        t.ext(Key::Down);
        t.keys({Key::Return});
        t.type(typed);
        t.keys({Key::Return});
        ranOut = runsOutOfKeys([&] { sellCurrencyScreen(t.game()); });
    }
    TestGame t;
    GameState before;
    bool ranOut = false;
};

TEST(SellCurrency, MaxOrTheExactHoldingSellsEverything) {
    for (const char* typed : {"max", "1226.37", " 1226.37 "}) {
        SCOPED_TRACE(typed);
        Sale sale(typed);
        EXPECT_FALSE(sale.ranOut);
        const ScreenView v = sale.t.screen();
        EXPECT_EQ(v.centredRow(4), "--- Devisen verkaufen ---");
        EXPECT_EQ(v.text(1, 20, 34), "Wieviel US Dollar [0.00 - 1226.37]");
        EXPECT_EQ(v.role(1, 20), Role::Highlight);
        EXPECT_EQ(v.text(1, 21, 22), "wollen Sie verkaufen? ");
        EXPECT_EQ(v.role(1, 21), Role::Secondary);
        // Compared exactly: selling everything must leave no rounding remainder behind.
        EXPECT_EQ(sale.t.state().currencyHolding[4], 0.0);
        EXPECT_NEAR(sale.t.state().capital, 1000000.0 + 1226.37 / 1.226, 1e-6);
        EXPECT_EQ(beepCount(sale.t), 0);
    }
}

TEST(SellCurrency, APartSellsAtTheDaysRate) {
    Sale sale("613.5");
    // 1226.37 - 613.5 = 612.87 dollars stay, and 613.5 / 1.226 brings in about 500.41 ECU.
    EXPECT_NEAR(sale.t.state().currencyHolding[4], 612.87, 1e-9);
    EXPECT_NEAR(sale.t.state().capital, 1000000.0 + 613.5 / 1.226, 1e-6);
}

TEST(SellCurrency, MoreThanTheHoldingBeepsAndAsksAgainOnTheSameLine) {
    // One cent above the holding, the closest amount that must be refused.
    Sale sale("1226.38");
    EXPECT_TRUE(sale.ranOut);
    EXPECT_EQ(beepCount(sale.t), 1);
    const ScreenView v = sale.t.screen();
    // The rejected digits are blanked, and the cursor returns to column 23, just after the 22
    // characters of the prompt.
    EXPECT_EQ(v.text(1, 21, 33), "wollen Sie verkaufen?            ");
    EXPECT_EQ(v.cursorX(), 23);
    EXPECT_EQ(v.cursorY(), 21);
    EXPECT_TRUE(sale.t.state() == sale.before);
}

TEST(SellCurrency, AnythingButAPlainDecimalSellsNothing) {
    for (const char* typed :
         {"nan", "inf", "-inf", "1e999", "-1000", "+5", "1e2", "12a", "1.2.3", "MAX", "", "."}) {
        SCOPED_TRACE(typed);
        // Unlike an excessive amount, these entries end the screen without a beep or a second
        // question. A negative amount would otherwise raise the holding, and nan compares false
        // with both range limits; MAX shows that the keyword is case-sensitive.
        Sale sale(typed);
        EXPECT_FALSE(sale.ranOut);
        EXPECT_EQ(beepCount(sale.t), 0);
        EXPECT_TRUE(sale.t.state() == sale.before);
    }
}

}  // namespace
