/*
 * Checks hiring and dismissing of factory workers twice: first as rules applied directly to a game
 * state, then through the screens, fed with prepared keys and read back from the display. Both
 * actions cost 500 ECU a worker, taken from capital and added to the month's other personnel
 * costs, and a dismissal also lowers the company image. On the screens a factory is chosen first
 * and a number typed next. Where a test lets the keys run out, the screen stops while waiting for
 * input and can be examined in that state.
 */
#include "plant/personnel.h"

#include <gtest/gtest.h>

#include "menus/menu_tree.h"
#include "plant/personnel_rules.h"
#include "sim/monthly_report.h"
#include "support/menu_run.h"
#include "support/plant_fixtures.h"
#include "support/test_game.h"

namespace {

// --- Rules -----------------------------------------------------------------------

TEST(PersonnelRules, HiringAndDismissingCost500EcuEachAsOtherPersonnelCosts) {
    GameState s = newGameState(3);
    const int f = addFactory(s, kFrankfurt, 1);
    const double capital = s.capital;

    // 100 workers x 500 = 50000. Hiring costs money but leaves the image alone.
    ASSERT_EQ(hireFactoryWorkers(s, kFrankfurt, f, 100), PersonnelRefusal::None);
    EXPECT_EQ(s.factoryWorkers[kFrankfurt][f], 100);
    EXPECT_DOUBLE_EQ(s.capital, capital - 50000.0);
    EXPECT_DOUBLE_EQ(s.monthOtherPersonnelCost, 50000.0);
    EXPECT_EQ(s.companyImage, 0);

    ASSERT_EQ(dismissFactoryWorkers(s, kFrankfurt, f, 100), PersonnelRefusal::None);
    EXPECT_EQ(s.factoryWorkers[kFrankfurt][f], 0);
    // The second 50000 comes on top of the first, in capital as well as in the month's total, so
    // dismissing gives nothing back.
    EXPECT_DOUBLE_EQ(s.capital, capital - 100000.0);
    EXPECT_DOUBLE_EQ(s.monthOtherPersonnelCost, 100000.0);
    // The image falls by one for the dismissal as a whole, not for each of the 100 workers.
    EXPECT_EQ(s.companyImage, -1);
}

TEST(PersonnelRules, OnlyTheChosenFactoryChanges) {
    GameState s = newGameState(3);
    addFactory(s, kTokio, 2, 7);
    // addFactory returns the slot it filled, here 2, so the hiring below goes to the second
    // factory.
    const int second = addFactory(s, kTokio, 3, 9);
    ASSERT_EQ(hireFactoryWorkers(s, kTokio, second, 4), PersonnelRefusal::None);
    EXPECT_EQ(s.factoryWorkers[kTokio][1], 7);
    EXPECT_EQ(s.factoryWorkers[kTokio][2], 13);
    ASSERT_EQ(dismissFactoryWorkers(s, kTokio, 1, 7), PersonnelRefusal::None);
    EXPECT_EQ(s.factoryWorkers[kTokio][1], 0);
    EXPECT_EQ(s.factoryWorkers[kTokio][2], 13);
}

TEST(PersonnelRules, DismissingNobodyChangesNothingNotEvenTheImage) {
    GameState s = newGameState(3);
    addFactory(s, kFrankfurt, 1, 20);
    s.companyImage = 5;
    const GameState before = s;
    // A count of 0 is accepted, not refused, but it must not be treated as a dismissal that costs
    // image.
    EXPECT_EQ(dismissFactoryWorkers(s, kFrankfurt, 1, 0), PersonnelRefusal::None);
    EXPECT_EQ(s, before);
}

TEST(PersonnelRules, TheImageStopsAtItsFloor) {
    struct Case {
        int image;
        int expected;
    };
    // The image is a signed byte. At -128 it stays put, since one step further would wrap round to
    // a positive value.
    const Case cases[] = {{0, -1}, {-127, -128}, {-128, -128}, {127, 126}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        GameState s = newGameState(3);
        addFactory(s, kFrankfurt, 1, 20);
        s.companyImage = static_cast<int8_t>(c.image);
        ASSERT_EQ(dismissFactoryWorkers(s, kFrankfurt, 1, 1), PersonnelRefusal::None);
        EXPECT_EQ(s.companyImage, c.expected);
        // The worker leaves even when the image can fall no further.
        EXPECT_EQ(s.factoryWorkers[kFrankfurt][1], 19);
    }
}

TEST(PersonnelRules, RefusalsChangeNothing) {
    struct Case {
        const char* what;
        bool hire;
        int slot;
        int count;
        PersonnelRefusal refusal;
    };
    // The worker field ends at 32767: with 30 employed, 32738 more would make 32768, one too many.
    // Negative counts are refused in both directions, since hiring -1 would otherwise act as a
    // dismissal.
    const Case cases[] = {
        {"hire into a slot without a building", true, 2, 5, PersonnelRefusal::NoSuchFactory},
        {"dismiss from a slot without a building", false, 2, 1, PersonnelRefusal::NoSuchFactory},
        {"hire past the 16-bit field", true, 1, 32768 - 30, PersonnelRefusal::TooManyWorkers},
        {"dismiss more than employed", false, 1, 31, PersonnelRefusal::MoreThanEmployed},
        {"hire a negative count", true, 1, -1, PersonnelRefusal::NegativeCount},
        {"dismiss a negative count", false, 1, -1, PersonnelRefusal::NegativeCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState s = newGameState(3);
        addFactory(s, kFrankfurt, 1, 30);
        const GameState before = s;
        const PersonnelRefusal r = c.hire ? hireFactoryWorkers(s, kFrankfurt, c.slot, c.count)
                                          : dismissFactoryWorkers(s, kFrankfurt, c.slot, c.count);
        EXPECT_EQ(r, c.refusal);
        EXPECT_EQ(s, before);
    }
}

TEST(PersonnelRules, AFactoryFillsItsFieldToTheLastWorker) {
    GameState s = newGameState(3);
    addFactory(s, kFrankfurt, 1, 30);
    // 32767 - 30 = 32737, and exactly that number can still be hired.
    EXPECT_EQ(workerRoom(s, kFrankfurt, 1), 32737);
    EXPECT_EQ(hireFactoryWorkers(s, kFrankfurt, 1, 32737), PersonnelRefusal::None);
    EXPECT_EQ(s.factoryWorkers[kFrankfurt][1], 32767);
}

// --- Screens ---------------------------------------------------------------------

TEST(HireWorkers, TheChosenFactoryGetsTheWorkersAndTheNextVisitShowsThem) {
    // Werk 1 with 5 workers, Werk 2 with 12.
    const auto twoFactories = [](TestGame& g) {
        addFactory(g.state(), kFrankfurt, 1, 5);
        addFactory(g.state(), kFrankfurt, 2, 12);
    };
    TestGame t;
    twoFactories(t);
    const double capital = t.state().capital;
    t.scan({Key::Down});
    // No Return follows the Down, so the screen is still in the chooser when the keys run out.
    EXPECT_TRUE(runsOutOfKeys([&] { hireWorkers(t.game(), kFrankfurt); }));
    {
        const ScreenView v = t.screen();
        EXPECT_EQ(v.centredRow(4), "--- Personal in Frankfurt einstellen ---");
        EXPECT_EQ(v.text(15, 8, 1), "╒");
        EXPECT_EQ(v.text(16, 9, 24), "Werk 1: Waschmaschinen  ");
        EXPECT_EQ(v.text(45, 9, 5), "    5");
        EXPECT_EQ(v.text(16, 10, 16), "Werk 2: Computer");
        EXPECT_EQ(v.text(45, 10, 5), "   12");
        // Down has moved the choice to Werk 2. The chosen line is the one in Normal, and the line
        // not chosen is in Highlight.
        EXPECT_EQ(v.role(16, 10), Role::Normal);
        EXPECT_EQ(v.role(16, 9), Role::Highlight);
    }

    // A new game replays the keys from the start and goes one step further, stopping inside the
    // number field.
    TestGame t2;
    twoFactories(t2);
    t2.scan({Key::Down});
    t2.keys({Key::Return});
    t2.type("100");
    EXPECT_TRUE(runsOutOfKeys([&] { hireWorkers(t2.game(), kFrankfurt); }));
    {
        // The question on row 25, the typed number on the factory's row at column 55.
        const ScreenView v = t2.screen();
        EXPECT_EQ(v.centredRow(25), "Wieviele Arbeiter wollen Sie in Frankfurt einstellen?");
        EXPECT_EQ(v.text(55, 10, 5), "100  ");
        EXPECT_EQ(v.role(55, 10), Role::Secondary);
        EXPECT_TRUE(v.cursorVisible());
        EXPECT_EQ(v.cursorY(), 10);
    }

    TestGame t3;
    twoFactories(t3);
    t3.scan({Key::Down});
    t3.keys({Key::Return});
    t3.type("100");
    t3.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] {
        hireWorkers(t3.game(), kFrankfurt);
        hireWorkers(t3.game(), kFrankfurt);  // the next visit, waiting in the chooser
    }));
    // 12 + 100 = 112, while Werk 1 keeps its 5.
    EXPECT_EQ(t3.state().factoryWorkers[kFrankfurt][2], 112);
    EXPECT_EQ(t3.state().factoryWorkers[kFrankfurt][1], 5);
    EXPECT_DOUBLE_EQ(t3.state().capital, capital - 50000.0);
    EXPECT_DOUBLE_EQ(t3.state().monthOtherPersonnelCost, 50000.0);
    EXPECT_EQ(t3.screen().text(16, 10, 16), "Werk 2: Computer");
    EXPECT_EQ(t3.screen().text(45, 10, 5), "  112");
}

TEST(HireWorkers, HiringAndDismissingAHundredShowAsOtherPersonnelCostsOfTheMonth) {
    TestGame t;
    addFactory(t.state(), kFrankfurt, 1);
    const double capital = t.state().capital;
    // All keys are queued before the first call: choice, number and Return for hiring, the same
    // again for dismissing, and a Space for the expense page. A screen taking one key too many
    // would upset those after it.
    t.keys({Key::Return});
    t.type("100");
    t.keys({Key::Return, Key::Return});
    t.type("100");
    t.keys({Key::Return, Key::Space});
    hireWorkers(t.game(), kFrankfurt);
    dismissWorkers(t.game(), kFrankfurt);
    showExpensePage(t.game());
    EXPECT_EQ(t.screen().text(6, 17, 37), "Sonst. Personalkosten:  100000.00 ECU");
    EXPECT_DOUBLE_EQ(t.state().capital, capital - 100000.0);
    EXPECT_EQ(t.state().factoryWorkers[kFrankfurt][1], 0);
}

TEST(HireWorkers, AfterTheLocationMenuTheChooserOffersNoEscape) {
    TestGame t;
    addFactory(t.state(), kFrankfurt, 1, 5);
    // Down and Return answer the location menu, so the Escape reaches the factory chooser.
    t.scan({Key::Down});
    t.keys({Key::Return, Key::Escape});
    EXPECT_TRUE(runsOutOfKeys([&] { menuCodeTarget("pe10")(t.game()); }));
    EXPECT_EQ(t.screen().text(16, 9, 22), "Werk 1: Waschmaschinen");
    EXPECT_EQ(t.screen().trimmedRow(25), "");  // the menu's "ZURÜCK mit [ESCAPE]" is gone
    EXPECT_EQ(beepCount(t), 1);                // Escape does not leave the chooser
}

TEST(HireWorkers, AnEntryPastTheFieldBeepsAndIsAskedAgain) {
    TestGame t;
    // 32000 + 768 = 32768 does not fit, so the field asks again; 767 fills it to exactly 32767.
    // Only the accepted entry is paid for.
    addFactory(t.state(), kFrankfurt, 1, 32000);
    t.keys({Key::Return});
    t.type("768");
    t.keys({Key::Return});
    t.type("767");
    t.keys({Key::Return});
    hireWorkers(t.game(), kFrankfurt);
    EXPECT_EQ(beepCount(t), 1);
    EXPECT_EQ(t.state().factoryWorkers[kFrankfurt][1], 32767);
    EXPECT_DOUBLE_EQ(t.state().monthOtherPersonnelCost, 767 * 500.0);
}

TEST(HireWorkers, AnEmptyEntryHiresNobody) {
    TestGame t;
    addFactory(t.state(), kFrankfurt, 1, 3);
    const GameState before = drawnState(t);
    // The first Return picks the factory, the second closes the field with nothing typed, which
    // counts as 0 and not as an error.
    t.keys({Key::Return, Key::Return});
    hireWorkers(t.game(), kFrankfurt);
    EXPECT_EQ(t.state(), before);
    EXPECT_EQ(beepCount(t), 0);
}

TEST(DismissWorkers, MoreThanTheFactoryHasKeepsTheFieldOpen) {
    TestGame t;
    addFactory(t.state(), kTokio, 2, 30);
    t.keys({Key::Return});
    t.type("31");
    t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { dismissWorkers(t.game(), kTokio); }));
    {
        const ScreenView v = t.screen();
        EXPECT_EQ(v.centredRow(4), "--- Personal in Tokio entlassen ---");
        EXPECT_TRUE(v.cursorVisible());
        // The cursor is back at the start of the field, ready for a new number.
        EXPECT_EQ(v.cursorX(), 55);
        EXPECT_EQ(v.cursorY(), 9);
        EXPECT_EQ(v.trimmedRow(25), "");  // no question when dismissing
    }
    EXPECT_EQ(t.state().factoryWorkers[kTokio][1], 30);
    EXPECT_EQ(t.state().companyImage, 0);
    EXPECT_EQ(beepCount(t), 0);  // asked again without a sound

    // The same keys again, now followed by a valid number: the refused 31 leaves no cost behind,
    // and dismissing all 30 costs 30 x 500 = 15000.
    TestGame u;
    addFactory(u.state(), kTokio, 2, 30);
    const double capital = u.state().capital;
    u.keys({Key::Return});
    u.type("31");
    u.keys({Key::Return});
    u.type("30");
    u.keys({Key::Return});
    dismissWorkers(u.game(), kTokio);
    EXPECT_EQ(u.state().factoryWorkers[kTokio][1], 0);
    EXPECT_EQ(u.state().companyImage, -1);
    EXPECT_DOUBLE_EQ(u.state().capital, capital - 15000.0);
    EXPECT_DOUBLE_EQ(u.state().monthOtherPersonnelCost, 15000.0);
}

TEST(DismissWorkers, ZeroWorkersChangesNothing) {
    TestGame t;
    addFactory(t.state(), kTokio, 2, 30);
    const GameState before = drawnState(t);
    t.keys({Key::Return});
    // A typed 0 ends the screen like a valid entry, without cost or loss of image.
    t.type("0");
    t.keys({Key::Return});
    dismissWorkers(t.game(), kTokio);
    EXPECT_EQ(t.state(), before);
}

}  // namespace
