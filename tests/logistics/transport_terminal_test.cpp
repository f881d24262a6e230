// The transport screens in a real terminal (tmux at 80x25), from a saved game with
// Stahl in a London store.
#include <gtest/gtest.h>

#include <string>

#include "frontends/native/folder_slot_storage.h"
#include "state/save_slots.h"
#include "support/save_fixtures.h"
#include "support/terminal_game.h"
#include "support/test_game.h"
#include "support/tmux_session.h"

namespace {

// Plays the whole way through the real program: load a saved game, ship 200 Stahl, then find the
// shipment in the list.
TEST(TransportTerminal, ShipsStahlFromLondonToNewYorkAndListsItUnderWay) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempSaveHome home;
    GameState saved = newGameState(11);
    saved.companyName = "Spedition"_cp;
    saved.showMessages = 0;
    // Locations are plain numbers here: 1 is London and 4 is New York.
    saved.rentedFacilities[1][kRawMaterialStore] = 1;
    saved.ownedFacilities[4][kRawMaterialStore] = 1;
    saved.rawStock[1][1] = 500;
    ASSERT_TRUE(FolderSaves().save(saved, 1, 1798000000).ok);

    TmuxSession t(gameCommand(home.root()));
    // A fatal assertion inside a helper ends only that helper; the wrapper makes it end this test
    // too. The company founded here just opens the main menu, from which sy20 replaces it with the
    // saved game.
    ASSERT_NO_FATAL_FAILURE(foundCompany(t, "Neu"));
    ASSERT_NO_FATAL_FAILURE(directSelection(t, "sy20"));
    ASSERT_TRUE(t.waitForAnywhere("Spedition")) << screenOf(t);
    t.keys("Enter");
    ASSERT_TRUE(t.waitForAnywhere("[J/N]")) << screenOf(t);
    t.type("J");
    ASSERT_TRUE(t.waitForText(12, 6, "--- HAUPTMENU ---")) << screenOf(t);

    ASSERT_NO_FATAL_FAILURE(directSelection(t, "tr10"));
    ASSERT_TRUE(t.waitForText(25, 9, "--- ENTFERNUNGSTABELLE [KM] ---")) << screenOf(t);
    EXPECT_EQ(t.text(11, 14, 58), "NY   5561   6196   8057      0   6830  15982  10837   7505");
    t.keys("Space");
    // The program draws in its own time, so the test waits for one text of a new screen before it
    // reads the others at once.
    ASSERT_TRUE(t.waitForText(6, 8, "TRANSPORTWARE:      Rohstoffe")) << screenOf(t);
    EXPECT_EQ(t.text(6, 12, 22), "Stahl              500");
    EXPECT_EQ(t.text(41, 12, 24), "Stahl                500");  // London again
    t.keys("End");
    // Three steps lead from location 1 to 4.
    for (int i = 0; i < 3; ++i) t.keys("Enter");
    ASSERT_TRUE(t.waitForText(40, 9, "NACH:  New York")) << screenOf(t);
    ASSERT_TRUE(t.waitForText(41, 12, "Stahl                  0")) << screenOf(t);
    t.keys("F1");
    t.keys("Enter");
    t.type("200");
    // Waiting for the digits to appear keeps Enter from being sent before the quantity has been
    // taken in.
    ASSERT_TRUE(t.waitForText(30, 12, "200")) << screenOf(t);
    t.keys("Enter");
    ASSERT_TRUE(t.waitForText(12, 6, "--- HAUPTMENU ---")) << screenOf(t);
    // The freight is 1668.30, taken from a starting capital of 1000000.
    EXPECT_EQ(t.text(33, 23, 17), "    998331.70 ECU");  // 5561 km at 0.30 ECU

    ASSERT_NO_FATAL_FAILURE(directSelection(t, "tr20"));
    ASSERT_TRUE(t.waitForText(11, 9, "07.01.1993   200   Stahl        New York")) << screenOf(t);
    EXPECT_EQ(t.text(10, 10, 1), "└");
    t.keys("Space");
    ASSERT_TRUE(t.waitForText(12, 6, "--- HAUPTMENU ---")) << screenOf(t);
}

}  // namespace
