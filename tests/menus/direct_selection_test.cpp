/*
 * Tests of the DIREKTWAHL window, in which the player types a four-character code to jump to a
 * screen. A test queues its keys in a TestGame first, then runs directSelection, which uses them
 * up; what it left behind is read from the screen, the beeps, the delays or a thrown exception.
 * When the script is empty and the program still wants a key, runsOutOfKeys gives true, so true
 * means "still waiting" and false means "returned by itself". The later tests skip the typing
 * where they can and ask menuCodeTarget and directSelectionCodes directly, measuring both against
 * the table kMenuCodes.
 */
#include "menus/direct_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "finance/bank_credit.h"
#include "finance/currencies.h"
#include "finance/invoices.h"
#include "finance/shares.h"
#include "logistics/transports.h"
#include "menus/menu_tree.h"
#include "menus/save_screens.h"
#include "menus/system_menu.h"
#include "plant/facilities.h"
#include "plant/production.h"
#include "purchasing/price_lists.h"
#include "sales/customer_inquiries.h"
#include "sales/open_customer_orders.h"
#include "sales/sales_conditions.h"
#include "services/crisis_areas.h"
#include "services/donations.h"
#include "services/insurance.h"
#include "sim/time_shift.h"
#include "support/menu_run.h"
#include "support/test_game.h"

namespace {

// Queues the code and the Return that confirms it. Nothing reads them until the screen under test
// runs, so this has to come before the call to directSelection.
void typeCode(TestGame& t, const std::string& code) {
    t.type(code);
    t.keys({Key::Return});
}

TEST(DirectSelection, WindowBandAndPrompt) {
    TestGame t;
    t.ui().drawPageHeader();
    // With no key queued the window stops at its first wait, which leaves the freshly drawn window
    // on the screen for the checks below.
    EXPECT_TRUE(runsOutOfKeys([&] { directSelection(t.game()); }));
    const ScreenView v = t.screen();
    // Positions are column, then row, both counted from 1. The two corners put the frame at
    // columns 20 to 41 and rows 11 to 14.
    EXPECT_EQ(v.text(20, 11, 1), "╒");
    EXPECT_EQ(v.text(41, 14, 1), "╛");
    // find takes a row and gives the starting column, or 0 if the text is not there. The title has
    // 18 characters in an interior of 20 (columns 21 to 40), so it starts one column in, at 22.
    EXPECT_EQ(v.find(12, "--- DIREKTWAHL ---"), 22);
    EXPECT_EQ(v.roleOf(22, 12, 18), Role::Highlight);
    // The band has to cover the full width of row 21, as unknown codes later put their message on
    // it.
    for (int x = 1; x <= 80; ++x) EXPECT_EQ(v.text(x, 21, 1), "░") << x;
    EXPECT_EQ(v.roleOf(1, 21, 80), Role::Highlight);
    EXPECT_EQ(v.centredRow(25), "Bitte Option eingeben oder ZURÜCK mit [RETURN]");
    EXPECT_EQ(v.text(25, 13, 8), "OPTION: ");
    EXPECT_EQ(v.roleOf(25, 13, 8), Role::Secondary);
    // The prompt fills columns 25 to 32, so typing starts at 33. The field tests below look for
    // blanks at the same column.
    EXPECT_EQ(v.cursorX(), 33);
    EXPECT_TRUE(v.cursorVisible());
}

TEST(DirectSelection, EmptyEntryReturnsWithoutABeep) {
    TestGame t;
    t.keys({Key::Return});
    // False here: directSelection came back to its caller without asking for another key.
    EXPECT_FALSE(runsOutOfKeys([&] { directSelection(t.game()); }));
    EXPECT_EQ(beepCount(t), 0);
}

TEST(DirectSelection, ShortCodesBeepAndAskAgain) {
    // One, two and three characters, each in its own game so that the beep count starts from zero
    // for every code.
    for (const char* code : {"e", "ei", "ei2"}) {
        TestGame t;
        typeCode(t, code);
        EXPECT_TRUE(runsOutOfKeys([&] { directSelection(t.game()); })) << code;
        EXPECT_EQ(beepCount(t), 1) << code;
        const ScreenView v = t.screen();
        // The rejected characters are wiped from the field before the window asks again.
        EXPECT_EQ(v.text(33, 13, 4), "    ") << code;
        EXPECT_EQ(v.find(12, "--- DIREKTWAHL ---"), 22) << code;
    }
}

TEST(DirectSelection, UnknownCodesShowTheBlinkingMessageForTwoSeconds) {
    // These have the full four characters and so get past the length check, but are no known
    // codes. "EI10" and "Ei10" show that case matters: "ei10" would open a menu.
    for (const char* code : {"sy40", "EI10", "Ei10", "xy99", "dire"}) {
        TestGame t;
        // Must be switched on before the run: by the time the keys run out the message has been
        // replaced, so it can be found only in a kept frame.
        t.console().keepFrames(true);
        typeCode(t, code);
        EXPECT_TRUE(runsOutOfKeys([&] { directSelection(t.game()); })) << code;
        EXPECT_EQ(beepCount(t), 1) << code;
        const auto& delays = t.console().delays();
        // The pause is searched for among all delays, in milliseconds, so other delays in the run
        // do not disturb the check.
        EXPECT_NE(std::find(delays.begin(), delays.end(), 2000), delays.end()) << code;

        const auto& frames = t.console().presented();
        const auto shown = std::find_if(frames.begin(), frames.end(), [](const TextBuffer& b) {
            return ScreenView(b).find(21, "EINTRAG NICHT GEFUNDEN!!!") != 0;
        });
        // Stops the test if no frame has the message, because the end iterator must not be
        // dereferenced below.
        ASSERT_NE(shown, frames.end()) << code;
        const ScreenView message(*shown);
        // Centred on the 80 columns: 25 characters leave 55, of which 27 go to the left, so the
        // text starts at 28.
        EXPECT_EQ(message.find(21, "EINTRAG NICHT GEFUNDEN!!!"), 28) << code;
        EXPECT_EQ(message.roleOf(28, 21, 25), Role::Alert) << code;
        EXPECT_TRUE(message.blink(28, 21)) << code;
        // The message lies over the band and does not replace it; the band's first cell is still
        // there.
        EXPECT_EQ(message.text(1, 21, 1), "░") << code;

        // Then the window again, over a fresh band, asking for the next code.
        const ScreenView v = t.screen();
        EXPECT_EQ(v.find(21, "EINTRAG"), 0) << code;
        EXPECT_EQ(v.find(12, "--- DIREKTWAHL ---"), 22) << code;
        EXPECT_EQ(v.text(33, 13, 4), "    ") << code;
    }
}

TEST(DirectSelection, FieldHoldsFourCharacters) {
    TestGame t;
    // The fifth character finds no room, so the field holds "ei21" and the raw-material order
    // opens. Had it been kept, "ei211" would have matched no code.
    typeCode(t, "ei211");
    EXPECT_TRUE(runsOutOfKeys([&] { directSelection(t.game()); }));
    EXPECT_EQ(t.screen().centredRow(6), "--- ROHSTOFFBESTELLUNG AUSLÖSEN ---");
}

TEST(DirectSelection, ExitEndsTheProgramAndHa00JumpsToTheMainMenu) {
    TestGame t;
    typeCode(t, "exit");
    // Caught by hand rather than with EXPECT_THROW because the exit code inside the exception is
    // checked too. A normal return is reported as a failure.
    try {
        directSelection(t.game());
        ADD_FAILURE() << "exit returned";
    } catch (const EndProgram& end) {
        EXPECT_EQ(end.exitCode, 0);
    }

    // The jump leaves directSelection as an exception as well, so the menus in between need not
    // pass a result upwards. A second game keeps it apart from the run that exit ended.
    TestGame h;
    typeCode(h, "ha00");
    EXPECT_THROW(directSelection(h.game()), JumpToMainMenu);
}

// Every code the menus print, and what it opens. A screen without arguments is the
// target itself; menus, choosers and screens for one goods class open through their
// entry (nullptr here), which MenuCodesShowTheirMenu and the area tests follow.
struct CodeCase {
    const char* code;
    // Null does not mean that the code is unknown: the lookup must still find something, and just
    // the comparison with a particular screen is left out.
    Screen target;
};

// The order of the rows does not matter, since the lookup test takes them singly and the list test
// sorts. A code entered twice would fail both the count and the list comparison.
const std::vector<CodeCase> kMenuCodes = {
    {"ei00", nullptr},
    {"ei10", nullptr},
    {"ei11", rawPriceList},
    {"ei12", tradePriceList},
    {"ei13", machinePriceList},
    {"ei20", nullptr},
    {"ei21", nullptr},
    {"ei22", nullptr},
    {"ei23", nullptr},
    {"ei30", nullptr},
    {"ei31", nullptr},
    {"ei32", nullptr},
    {"ei40", nullptr},
    {"ei41", nullptr},
    {"ei42", nullptr},
    {"la00", nullptr},
    {"la10", nullptr},
    {"la20", nullptr},
    {"la30", nullptr},
    {"tr00", nullptr},
    {"tr10", distanceTableScreen},
    {"tr20", openTransportsList},
    {"ve00", nullptr},
    {"ve10", customerInquiriesScreen},
    {"ve20", openCustomerOrdersScreen},
    {"ve30", advertisingScreen},
    {"ve40", salesPricesScreen},
    {"ve50", paymentTermsScreen},
    {"ve60", nullptr},
    {"fi00", nullptr},
    {"fi10", nullptr},
    {"fi11", supplierInvoicesScreen},
    {"fi12", supplierInvoicePayment},
    {"fi13", customerInvoicesScreen},
    {"fi20", nullptr},
    {"fi21", takeCreditScreen},
    {"fi22", repayCreditScreen},
    {"fi30", nullptr},
    {"fi31", shareHoldingsScreen},
    {"fi32", buySharesScreen},
    {"fi33", sellSharesScreen},
    {"fi34", currencyHoldingsScreen},
    {"fi35", buyCurrencyScreen},
    {"fi36", sellCurrencyScreen},
    {"pr00", nullptr},
    {"pr10", nullptr},
    {"pr20", productionOverview},
    {"pe00", nullptr},
    {"pe10", nullptr},
    {"pe20", nullptr},
    {"an00", nullptr},
    {"an10", nullptr},
    {"an20", nullptr},
    {"an30", nullptr},
    {"an40", nullptr},
    {"an50", facilityOverview},
    {"so00", nullptr},
    {"so10", timeShift},
    {"so20", insuranceScreen},
    {"so30", crisisAreasScreen},
    {"so40", donationScreen},
    {"sy00", nullptr},
    {"sy10", confirmNewGame},
    {"sy20", loadGameScreen},
    {"sy30", saveGameScreen},
    {"sy50", optionsScreen},
};

TEST(DirectSelectionCodes, EveryMenuCodeOpensWhatItsEntryOpens) {
    EXPECT_EQ(kMenuCodes.size(), 66u);  // with exit and ha00 the 68 codes of the game
    for (const CodeCase& c : kMenuCodes) {
        // An ASSERT, so the first code without a target ends the test.
        ASSERT_NE(menuCodeTarget(c.code), nullptr) << c.code;
        if (c.target) {
            EXPECT_EQ(menuCodeTarget(c.code), c.target) << c.code;
        }
    }
    // exit and ha00 are refused here although the window accepts them: they are no screens, and
    // directSelection answers them with exceptions. "ei1" and "ei100" show that a code must match
    // in full, not by its beginning.
    for (const char* refused : {"sy40", "EI00", "ha00", "exit", "dire", "ei1", "ei100", ""})
        EXPECT_EQ(menuCodeTarget(refused), nullptr) << refused;
}

// The codes the window lists for others (the monkey types them) are exactly the ones
// it takes: every menu code above, exit and ha00, each once.
TEST(DirectSelectionCodes, TheListOfCodesIsWhatTheWindowTakes) {
    std::vector<std::string> expected;
    for (const CodeCase& c : kMenuCodes) expected.emplace_back(c.code);
    expected.emplace_back("exit");
    expected.emplace_back("ha00");
    // Taken as a copy so that it can be sorted. After sorting, the vectors are equal only if no
    // code is missing, added or repeated.
    std::vector<std::string> listed = directSelectionCodes();
    std::sort(expected.begin(), expected.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
}

// What the player sees after typing the code of a menu or chooser.
struct ShownCase {
    const char* code;
    // Screen row, counted from 1, on which the line is expected.
    int row;
    const char* line;
};

TEST(DirectSelectionCodes, MenuCodesShowTheirMenu) {
    // ei20 and ei30 have the same title, and so have fi00 and fi20; for these pairs the line
    // proves that a menu opened, not which of the two.
    const ShownCase cases[] = {
        {"ei00", 6, "--- EINKAUF ---"},
        {"ei10", 6, "--- LIEFERZEITEN UND PREISE ---"},
        {"ei20", 6, "--- BESTELLUNG AUSLÖSEN ---"},
        {"ei21", 6, "--- ROHSTOFFBESTELLUNG AUSLÖSEN ---"},
        {"ei22", 6, "--- HANDELSWARENBESTELLUNG AUSLÖSEN ---"},
        {"ei23", 4, "--- Maschinen bestellen ---"},
        {"ei30", 6, "--- BESTELLUNG AUSLÖSEN ---"},
        {"ei40", 6, "--- OFFENE BESTELLUNGEN ---"},
        {"la00", 6, "--- LAGER ---"},
        {"tr00", 6, "--- TRANSPORT ---"},
        {"ve00", 6, "--- VERKAUF ---"},
        {"ve60", 6, "--- Notverkauf ---"},
        {"fi00", 6, "--- FINANZEN ---"},
        {"fi10", 6, "--- RECHNUNGSWESEN ---"},
        {"fi20", 6, "--- FINANZEN ---"},
        {"fi30", 6, "--- AKTIEN & DEVISEN ---"},
        {"pr00", 6, "--- PRODUKTION ---"},
        {"pr10", 4, "--- Produktionsmenge ändern ---"},
        {"pe00", 6, "--- PERSONAL ---"},
        {"pe10", 4, "--- Personal einstellen ---"},
        {"pe20", 4, "--- Personal entlassen ---"},
        {"an00", 6, "--- ANLAGEN ---"},
        {"an10", 6, "--- ANLAGEN MIETEN ---"},
        {"an20", 6, "--- ANLAGENMIETVERTRAG KÜNDIGEN ---"},
        {"an30", 6, "--- ANLAGEKAUF ---"},
        {"an40", 6, "--- ANLAGEVERKAUF ---"},
        {"so00", 6, "--- SONSTIGES ---"},
        {"sy00", 6, "--- SYSTEM ---"},
        {"sy50", 4, "--- Optionen ---"},
        {"sy10", 19, "SIND SIE SICHER [J/N]???"},
    };
    for (const ShownCase& c : cases) {
        TestGame t;
        typeCode(t, c.code);
        // True because the opened menu or chooser is now the one waiting for a key, so its picture
        // is the last one on the screen.
        EXPECT_TRUE(runsOutOfKeys([&] { directSelection(t.game()); })) << c.code;
        EXPECT_EQ(t.screen().centredRow(c.row), c.line) << c.code;
    }
}

TEST(DirectSelectionCodes, EscapeInTheOpenedChooserReturnsToTheMenuOfDirektwahl) {
    TestGame t;
    // End moves to the last entry of the menu, which is DIREKTWAHL, however many entries stand
    // above it.
    t.ext(Key::End);
    t.keys({Key::Return});  // DIREKTWAHL in EINKAUF
    typeCode(t, "ei21");
    t.keys({Key::Escape});
    // Starts in EINKAUF through its code's target, so that the window has a menu below it to
    // return to. Escape closes the chooser, and the run ends with EINKAUF waiting again.
    EXPECT_TRUE(runsOutOfKeys([&] { menuCodeTarget("ei00")(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(6), "--- EINKAUF ---");
    EXPECT_EQ(v.find(12, "--- DIREKTWAHL ---"), 0);
}

}  // namespace
