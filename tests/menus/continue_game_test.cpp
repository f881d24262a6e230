#include <gtest/gtest.h>

#include "menus/main_menu.h"
#include "support/menu_run.h"
#include "support/test_game.h"

namespace {

// A front end that kept the game goes on with it: the main menu at once, with
// the kept game's day and company, and the menus' jumps work as after a start.
TEST(ContinueGame, OpensTheMainMenuOfTheKeptGameWithoutTheTitlePage) {
    TestGame t;
    t.state().companyName = "Weiter GmbH"_cp;
    t.state().dayNumber += 9;
    t.game().begun = true;
    t.ext(Key::End);
    t.keys({Key::Return});
    t.type("ha00");  // a jump to the main menu, caught by the same loop
    t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { continueGame(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.find(6, "--- HAUPTMENU ---"), 12);
    EXPECT_EQ(v.find(8, "* * *"), 0);  // no title page under it
    EXPECT_NE(v.row(23).find("DATUM: 11.01.1993"), std::string::npos) << v.row(23);
}

TEST(ContinueGame, ExitEndsTheProgramWithItsCode) {
    TestGame t;
    t.game().begun = true;
    t.ext(Key::End);
    t.keys({Key::Return});
    t.type("exit");
    t.keys({Key::Return});
    EXPECT_EQ(continueGame(t.game()), 0);
}

}  // namespace
