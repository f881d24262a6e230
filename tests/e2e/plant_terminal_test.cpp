// Staffing and planning a factory in the real program in a real terminal: a saved game
// with a Frankfurt factory is loaded, PE10, PR10 and PR20 are reached by their codes,
// and what the player sees is read back at its rows and columns.
#include <gtest/gtest.h>

#include <string>

#include "state/new_game.h"
#include "state/save_slots.h"
#include "support/plant_fixtures.h"
#include "support/save_fixtures.h"
#include "support/test_game.h"
#include "support/tmux_session.h"

namespace {

std::string gameCommand(const std::string& dataHome) {
    return "env -u LC_ALL -u ESCDELAY LANG=C.UTF-8 XDG_DATA_HOME=" + shellQuote(dataHome) + " " +
           shellQuote(KALMERANTO_BINARY) + "; echo \"EXIT=$?\"; exec sleep 600";
}

std::string screenOf(const TmuxSession& s) {
    std::string out;
    for (int y = 1; y <= 25; ++y) out += s.row(y) + "\n";
    return out;
}

// Direct selection from the main menu: its last entry, then the code.
void direct(TmuxSession& s, const std::string& code) {
    s.keys("End");
    s.keys("Enter");
    ASSERT_TRUE(s.waitForText(25, 13, "OPTION: ")) << screenOf(s);
    s.type(code);
    s.keys("Enter");
}

// PE10 by its code, Frankfurt in the STANDORT menu: the factory chooser.
void openHiringAtFrankfurt(TmuxSession& s) {
    ASSERT_NO_FATAL_FAILURE(direct(s, "pe10"));
    ASSERT_TRUE(s.waitForAnywhere("--- STANDORT ---")) << screenOf(s);
    s.keys("Down");
    s.keys("Enter");
    ASSERT_TRUE(s.waitForText(16, 9, "Werk 1: Waschmaschinen")) << screenOf(s);
}

TEST(PlantTerminal, HiringWorkersAndPlanningTheOutputOfAFrankfurtFactory) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempSaveHome home;
    GameState saved = newGameState(11);
    saved.companyName = "Werk"_cp;
    addFactory(saved, 2, 1, 5);
    ASSERT_TRUE(SlotFiles().save(saved, 1).ok);

    TmuxSession s(gameCommand(home.root()));
    ASSERT_TRUE(s.waitForText(11, 19, "NAME IHRES UNTERNEHMENS: ")) << screenOf(s);
    s.type("Test");
    s.keys("Enter");
    ASSERT_TRUE(s.waitForText(12, 6, "--- HAUPTMENU ---")) << screenOf(s);

    ASSERT_NO_FATAL_FAILURE(direct(s, "sy20"));
    ASSERT_TRUE(s.waitForAnywhere("Spielstand laden")) << screenOf(s);
    s.keys("Enter");
    ASSERT_TRUE(s.waitForAnywhere("SIND SIE SICHER")) << screenOf(s);
    s.type("j");
    ASSERT_TRUE(s.waitForText(12, 6, "--- HAUPTMENU ---")) << screenOf(s);

    ASSERT_NO_FATAL_FAILURE(openHiringAtFrankfurt(s));
    EXPECT_EQ(s.text(20, 4, 40), "--- Personal in Frankfurt einstellen ---");
    EXPECT_EQ(s.text(45, 9, 5), "    5");
    s.keys("Enter");
    ASSERT_TRUE(s.waitForAnywhere("Wieviele Arbeiter wollen Sie in Frankfurt einstellen?"))
        << screenOf(s);
    s.type("120");
    ASSERT_TRUE(s.waitForText(55, 9, "120")) << screenOf(s);
    s.keys("Enter");
    // Back where the code was typed; the next visit shows the new count.
    ASSERT_TRUE(s.waitForText(12, 6, "--- HAUPTMENU ---")) << screenOf(s);
    EXPECT_EQ(s.text(33, 23, 17), "    940000.00 ECU");

    ASSERT_NO_FATAL_FAILURE(openHiringAtFrankfurt(s));
    EXPECT_EQ(s.text(45, 9, 5), "  125");
    s.keys("Enter");  // Werk 1, and nobody more
    ASSERT_TRUE(s.waitForAnywhere("Wieviele Arbeiter")) << screenOf(s);
    s.type("0");
    s.keys("Enter");
    ASSERT_TRUE(s.waitForText(12, 6, "--- HAUPTMENU ---")) << screenOf(s);

    // PR10 at Frankfurt: 200 a day, then the overview's factory list shows it.
    ASSERT_NO_FATAL_FAILURE(direct(s, "pr10"));
    ASSERT_TRUE(s.waitForAnywhere("--- STANDORT ---")) << screenOf(s);
    s.keys("Down");
    s.keys("Enter");
    ASSERT_TRUE(s.waitForText(16, 9, "Werk 1: Waschmaschinen")) << screenOf(s);
    EXPECT_EQ(s.text(22, 4, 36), "--- STANDORTÜBERSICHT: Frankfurt ---");
    s.keys("Enter");
    ASSERT_TRUE(s.waitForAnywhere("Wieviel soll in diesem Werk täglich produziert werden?"))
        << screenOf(s);
    s.type("200");
    s.keys("Enter");
    ASSERT_TRUE(s.waitForText(12, 6, "--- HAUPTMENU ---")) << screenOf(s);
    ASSERT_NO_FATAL_FAILURE(direct(s, "pr20"));
    ASSERT_TRUE(s.waitForText(27, 9, "LO    FR")) << screenOf(s);
    EXPECT_EQ(s.text(33, 11, 2), " 1");
    s.keys("Space");
    ASSERT_TRUE(s.waitForText(6, 8, "STANDORT    PRODUKT")) << screenOf(s);
    EXPECT_EQ(s.text(6, 10, 69),
              "Frankfurt   Waschmaschinen     200              125                 0");
}

}  // namespace
