/*
 * Runs the two credit screens, taking and repaying, on a fresh game by queueing keys first and
 * then calling the screen once. What is typed goes through the screen's own input, and the tests
 * then read the drawn text, the colour roles, the beeps and the changed capital and bank credit.
 * Where runsOutOfKeys returns false, the screen has returned by itself within the queued keys.
 */
#include "finance/bank_credit.h"

#include <gtest/gtest.h>

#include "support/menu_run.h"
#include "support/test_game.h"

namespace {

TEST(TakeCreditScreen, ShowsTheTermsAndGrantsWithinTheLimit) {
    TestGame t;
    // With 5000000 already borrowed, asking for another 5000000 lands exactly on the 10000000
    // limit, which must still be granted. Capital then goes from the starting 1000000 to 6000000.
    t.state().bankCredit = 5000000;
    t.type("5000000");
    t.keys({Key::Return, Key::Space});
    EXPECT_FALSE(runsOutOfKeys([&] { takeCreditScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Kredit aufnehmen ---");
    EXPECT_EQ(v.text(21, 11, 38), "FREMDKAPITALZINSSATZ:           8.50 %");
    EXPECT_EQ(v.text(21, 12, 38), "KREDITLIMIT:           10000000.00 ECU");
    EXPECT_EQ(v.text(21, 13, 38), "LAUFENDER KREDIT:      10000000.00 ECU");
    EXPECT_EQ(v.role(21, 13), Role::Highlight);
    EXPECT_EQ(v.text(15, 16, 51), "WIEVIEL KREDIT WOLLEN SIE AUFNEHMEN? 5000000.00 ECU");
    EXPECT_EQ(v.centredRow(20), "IHR KREDITANTRAG IN HÖHE VON 5000000.00 ECU WURDE BEWILLIGT!!!");
    EXPECT_EQ(v.role(v.find(20, "IHR"), 20), Role::Normal);
    EXPECT_EQ(v.text(51, 23, 24), "SCHULDEN: 10000000.0 ECU");  // redrawn with the new credit
    EXPECT_DOUBLE_EQ(t.state().capital, 6000000.0);
    EXPECT_DOUBLE_EQ(t.state().bankCredit, 10000000.0);
}

TEST(TakeCreditScreen, TheBankThinksThreeSecondsThenRefusesBeyondTheLimit) {
    TestGame t;
    // Frames must be kept from before the screen runs: the answer later takes row 20 from the
    // waiting notice, so the final screen no longer shows it.
    t.console().keepFrames(true);
    // No credit is running here, so this is one ECU above the limit.
    t.type("10000001");
    t.keys({Key::Return, Key::Space});
    takeCreditScreen(t.game());
    bool waitedWithTheNotice = false;
    for (const TextBuffer& frame : t.console().presented()) {
        const ScreenView f(frame);
        if (f.centredRow(20) == "EINEN MOMENT BITTE - IHR KREDITANTRAG WIRD GEPRÜFT!!!" &&
            f.blink(14, 20))
            waitedWithTheNotice = true;
    }
    EXPECT_TRUE(waitedWithTheNotice);
    // The whole list is compared, so a second pause would fail as well as a missing one.
    EXPECT_EQ(t.console().delays(), (std::vector<int>{3000}));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(20), "IHR KREDITANTRAG IN HÖHE VON 10000001.00 ECU WURDE ABGELEHNT!!!");
    EXPECT_EQ(v.text(1, 20, 3), "░░░");  // the notice gave the row back to the desktop
    EXPECT_EQ(v.text(39, 13, 20), "            0.00 ECU");
    EXPECT_DOUBLE_EQ(t.state().bankCredit, 0.0);
    EXPECT_DOUBLE_EQ(t.state().capital, 1000000.0);
}

// The text decides, not the value: an empty entry and "00" both amount to zero but beep and ask
// again, while a single "0" leaves the screen.
TEST(CreditScreens, ZeroAloneLeavesAndAnyOtherZeroBeeps) {
    struct Case {
        void (*screen)(Game&);
        const char* name;
    };
    for (const Case& c : {Case{takeCreditScreen, "aufnehmen"}, Case{repayCreditScreen, "tilgen"}}) {
        SCOPED_TRACE(c.name);
        TestGame t;
        t.state().bankCredit = 1000;
        const GameState before = t.state();
        t.keys({Key::Return});  // empty: 0
        t.type("00");
        t.keys({Key::Return});
        t.type("0");
        t.keys({Key::Return});
        EXPECT_FALSE(runsOutOfKeys([&] { c.screen(t.game()); }));
        EXPECT_EQ(beepCount(t), 2);
        EXPECT_DOUBLE_EQ(t.state().capital, before.capital);
        EXPECT_DOUBLE_EQ(t.state().bankCredit, before.bankCredit);
        for (int ms : t.console().delays()) EXPECT_NE(ms, 3000);  // no application made
    }
}

TEST(RepayCreditScreen, RepaysAtMostTheCreditAndSaysHowMuch) {
    struct Case {
        double credit;
        double capital;
        const char* typed;
        const char* message;
        double capitalAfter;
    };
    // A repayment is capped by the running credit, not by the capital: 9999999999 repays only
    // 300000, 5000 against no credit repays 0, and 300000 out of a capital of 1000 leaves -299000.
    const Case cases[] = {
        {300000, 1000000, "9999999999", "IHR KREDIT WURDE UM 300000.00 ECU GETILGT!!!", 700000},
        {0, 1000000, "5000", "IHR KREDIT WURDE UM 0.00 ECU GETILGT!!!", 1000000},
        {300000, 1000, "300000", "IHR KREDIT WURDE UM 300000.00 ECU GETILGT!!!", -299000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TestGame t;
        t.state().bankCredit = c.credit;
        t.state().capital = c.capital;
        t.type(c.typed);
        t.keys({Key::Return, Key::Space});
        EXPECT_FALSE(runsOutOfKeys([&] { repayCreditScreen(t.game()); }));
        const ScreenView v = t.screen();
        EXPECT_EQ(v.centredRow(4), "--- Kredit tilgen ---");
        // The question fills 34 columns from column 15, so the entry checked next begins at column
        // 49; its length is the typed digits plus the seven characters of ".00 ECU".
        EXPECT_EQ(v.text(15, 15, 34), "WIEVIEL KREDIT WOLLEN SIE TILGEN? ");
        // The entry as typed, before it is capped.
        EXPECT_EQ(v.text(49, 15, static_cast<int>(std::string(c.typed).size()) + 7),
                  std::string(c.typed) + ".00 ECU");
        EXPECT_EQ(v.text(21, 12, 38), "LAUFENDER KREDIT:             0.00 ECU");
        EXPECT_EQ(v.centredRow(20), c.message);
        EXPECT_DOUBLE_EQ(t.state().capital, c.capitalAfter);
        EXPECT_DOUBLE_EQ(t.state().bankCredit, 0.0);
    }
}

}  // namespace
