/*
 * Drives the insurance, crisis area and donation screens with scripted keys and checks what they
 * draw and what they change in the game state. The screen tests queue their keys in a TestGame,
 * run the screen and read the result back through a ScreenView, whose coordinates are column
 * first, then row. A run wrapped in runsOutOfKeys gives true when the screen still wanted a key
 * and false when it returned by itself, so the expected value tells whether the keys were meant to
 * close it. The premium test works on a bare GameState with the monthly cost rules, because the
 * insurance screen itself charges nothing.
 */
#include <gtest/gtest.h>

#include "services/crisis_areas.h"
#include "services/donations.h"
#include "services/insurance.h"
#include "services/service_rules.h"
#include "sim/monthly_closing.h"
#include "support/menu_run.h"
#include "support/records.h"
#include "support/test_game.h"

namespace {

TEST(InsuranceScreen, ThreeFlagsWithTheFirstSelected) {
    TestGame t;
    t.state().fireInsurance = 1;
    // With no key queued the screen draws once and stops at its first wait, which leaves it open
    // for inspection.
    EXPECT_TRUE(runsOutOfKeys([&] { insuranceScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Versicherungen ---");
    EXPECT_EQ(v.block(10, 10, 61, 5),
              (std::vector<std::string>{
                  "╒═══════════════════════════════════════════════════════════╕",
                  "│Diebstahlversicherung: NEIN                                │",
                  "│Feuerversicherung    :   JA                                │",
                  "│Transportversicherung: NEIN                                │",
                  "╘═══════════════════════════════════════════════════════════╛",
              }));
    // Labels start at column 11 and the four-column value field at column 34. JA is right-aligned
    // there, so its J stands at column 36. The selected row is the one whose value is in the
    // Normal role.
    EXPECT_EQ(v.role(11, 11), Role::Highlight);
    EXPECT_EQ(v.role(34, 11), Role::Normal);
    EXPECT_EQ(v.role(36, 12), Role::Highlight);
    EXPECT_EQ(v.role(34, 13), Role::Highlight);
    EXPECT_EQ(v.centredRow(25), "Auswahl mit [↑] und [↓] Veränderung mit [RETURN] ODER [SPACE]");
}

TEST(InsuranceScreen, ReturnAndSpaceToggleAndTheRowsWrap) {
    struct Case {
        std::vector<KeyStroke> keys;
        uint8_t theft, fire, transport;
        int selectedRow;
    };
    // The rows 11, 12 and 13 are theft, fire and transport. Three times down goes 11, 12, 13 and
    // back to 11, so the following space toggles theft. The 'x' must be swallowed without moving
    // the selection, toggling a flag or sounding a beep.
    const Case cases[] = {
        {{Key::Return, Key::Return}, 0, 0, 0, 11},  // twice is as before
        {{Key::Space}, 1, 0, 0, 11},
        {{extKey(Key::Up), Key::Return}, 0, 0, 1, 13},  // up from the first is the third
        {{extKey(Key::Down), extKey(Key::Down), extKey(Key::Down), Key::Space}, 1, 0, 0, 11},
        {{extKey(Key::Down), 'x', Key::Return}, 0, 1, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selectedRow);
        TestGame t;
        t.press(c.keys);
        EXPECT_TRUE(runsOutOfKeys([&] { insuranceScreen(t.game()); }));
        EXPECT_EQ(t.state().theftInsurance, c.theft);
        EXPECT_EQ(t.state().fireInsurance, c.fire);
        EXPECT_EQ(t.state().transportInsurance, c.transport);
        // All three rows are checked, so a selection mark left behind on the previous row fails as
        // well.
        for (int row = 11; row <= 13; ++row)
            EXPECT_EQ(t.screen().role(34, row),
                      row == c.selectedRow ? Role::Normal : Role::Highlight)
                << row;
        EXPECT_EQ(beepCount(t), 0);
    }
}

TEST(InsuranceScreen, EscapeLeavesAndNothingIsCharged) {
    TestGame t;
    const double capital = t.state().capital;
    t.keys({Key::Return, Key::Escape});
    EXPECT_FALSE(runsOutOfKeys([&] { insuranceScreen(t.game()); }));
    EXPECT_EQ(t.state().theftInsurance, 1);
    EXPECT_DOUBLE_EQ(t.state().capital, capital);
    EXPECT_DOUBLE_EQ(t.state().monthInsuranceCost, 0.0);
}

TEST(InsurancePremiums, TheMonthChargesWhatTheScreenTookOut) {
    struct Case {
        bool withOffice;
        double theftPremium;
        double firePremium;
    };
    // Two rented stores and one owned store give 1500, which is 500 each. The purchasing office
    // raises the fire premium by another 500 to 2000 but leaves the theft premium at 1500.
    for (const Case& c : {Case{false, 1500, 1500}, Case{true, 1500, 2000}}) {
        SCOPED_TRACE(c.withOffice);
        // The cast relies on Theft being 1 and Fire being 2 in the Insurance enum; the expected
        // premium below is picked by the same numbers.
        for (int which = 1; which <= 2; ++which) {
            GameState s = newGameState(3);
            s.rentedFacilities[1][kRawMaterialStore] = 2;
            s.ownedFacilities[7][kFinishedGoodsStore] = 1;
            if (c.withOffice) s.rentedFacilities[1][kPurchasingOffice] = 1;
            toggleInsurance(s, static_cast<Insurance>(which));
            toggleInsurance(s, Insurance::Transport);  // costs nothing
            computeMonthlyCosts(s);
            EXPECT_DOUBLE_EQ(s.monthInsuranceCost, which == 1 ? c.theftPremium : c.firePremium);
        }
    }
    // Premiums depend on the facilities, so both flags set in a company without any cost nothing.
    GameState none = newGameState(3);
    toggleInsurance(none, Insurance::Theft);
    toggleInsurance(none, Insurance::Fire);
    computeMonthlyCosts(none);
    EXPECT_DOUBLE_EQ(none.monthInsuranceCost, 0.0);
}

TEST(CrisisAreasScreen, NoCrisisIsSaidOnRow12) {
    TestGame t;
    t.keys({Key::Space});
    EXPECT_FALSE(runsOutOfKeys([&] { crisisAreasScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Krisengebiete ---");
    EXPECT_EQ(v.centredRow(12), "Zur Zeit gibt es keine Krisengebiete!!!");
    // The text has 39 characters, so centring it on 80 columns starts it at column 21.
    EXPECT_EQ(v.role(21, 12), Role::Normal);
}

TEST(CrisisAreasScreen, TownsCentredInAWindowSizedToTheList) {
    TestGame t;
    auto& s = t.state();
    addCrisis(s, 3, 2);  // Tel Aviv
    addCrisis(s, 7, 1);  // Peking
    addCrisis(s, 8, 4);  // Wilna
    t.keys({Key::Space});
    EXPECT_FALSE(runsOutOfKeys([&] { crisisAreasScreen(t.game()); }));
    const ScreenView v = t.screen();
    // Three towns need rows 7 to 9, with the frame on rows 6 and 10. The pattern on row 11 shows
    // that the window reaches no further down.
    EXPECT_EQ(v.text(30, 6, 1), "╒");
    EXPECT_EQ(v.text(50, 10, 1), "╛");
    EXPECT_EQ(v.text(30, 11, 1), "░");
    struct Town {
        int row;
        const char* name;
        int column;
    };
    // Each name is centred in the 21 columns from 30 on, rounding to the left: Tel Aviv has 8
    // letters, (21 - 8) / 2 gives 6, hence column 36.
    for (const Town& town :
         {Town{7, "Tel Aviv", 36}, Town{8, "Peking", 37}, Town{9, "Wilna", 38}}) {
        EXPECT_EQ(v.find(town.row, town.name), town.column);
        EXPECT_EQ(v.role(town.column, town.row), Role::Highlight);
    }
    EXPECT_EQ(v.text(30, 25, 21), "Weiter mit [SPACE]!!!");
}

TEST(DonationScreen, AboveFiftyThousandRaisesTheImage) {
    struct Case {
        const char* typed;
        double donated;
        int imageBefore;
        int imageAfter;
    };
    // The limit is exclusive: 50000 leaves the image alone and 50001 raises it. The gain is one
    // point whatever the size of the gift, so 999999 moves -3 just to -2.
    const Case cases[] = {
        {"50000", 50000, 0, 0},
        {"50001", 50001, 0, 1},
        {"999999", 999999, -3, -2},
        {"60000", 60000, 127, 127},  // the image stays within its byte
        {"", 0, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TestGame t;
        t.state().companyImage = static_cast<int8_t>(c.imageBefore);
        t.type(c.typed);
        t.keys({Key::Return});
        EXPECT_FALSE(runsOutOfKeys([&] { donationScreen(t.game()); }));
        EXPECT_EQ(t.state().companyImage, c.imageAfter);
        EXPECT_DOUBLE_EQ(t.state().capital, 1000000.0 - c.donated);
        EXPECT_DOUBLE_EQ(t.state().donationsMonth, c.donated);
    }
}

TEST(DonationScreen, TheAmountIsAskedForInTheWindowAndNeedNotBeThere) {
    TestGame t;
    t.state().capital = 1000;
    t.type("1234567");  // six digits at most
    t.keys({Key::Return});
    donationScreen(t.game());
    const ScreenView v = t.buffer();  // as the screen leaves it
    EXPECT_EQ(v.centredRow(4), "--- Spenden ---");
    EXPECT_EQ(v.text(10, 11, 1), "╒");
    EXPECT_EQ(v.text(11, 12, 42), "Welchen Betrag möchten Sie spenden? 123456");
    EXPECT_EQ(v.role(47, 12), Role::Highlight);
    // The seventh digit is dropped, so 123456 is donated: 1000 - 123456 = -122456. The donation
    // goes through although the capital does not cover it.
    EXPECT_DOUBLE_EQ(t.state().capital, -122456.0);
    EXPECT_EQ(t.state().companyImage, 1);

    // The next screen's status line shows the capital below zero.
    t.keys({Key::Space});
    crisisAreasScreen(t.game());
    EXPECT_EQ(t.screen().text(33, 23, 17), "   -122456.00 ECU");
}

TEST(DonationScreen, AnEmptyEntryChangesNothing) {
    TestGame t;
    // Comparing the whole state also catches a change in a field that the test does not name.
    const GameState before = t.state();
    t.keys({Key::Return});
    donationScreen(t.game());
    EXPECT_TRUE(t.state() == before);
}

}  // namespace
