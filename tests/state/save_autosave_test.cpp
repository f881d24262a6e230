#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "sim/day_step.h"
#include "state/calendar.h"
#include "state/save_file.h"
#include "support/save_fixtures.h"
#include "support/test_game.h"

namespace {

void playUntil(TestGame& t, int day) {
    while (t.state().dayNumber < day) {
        while (t.console().pendingKeys() < 64) t.console().pushByte(' ');
        runDayStep(t.game());
    }
}

TEST(AutosaveAfterClosing, TheDayOfTheClosingIsSavedWhenItIsComplete) {
    TempSaveHome home;
    TestGame t(17);
    t.state().mainMenuActive = 0;
    t.state().showMessages = 0;
    playUntil(t, 30);  // 31.01.1993
    EXPECT_FALSE(std::filesystem::exists(home.slotPath(kAutosaveSlot)));

    playUntil(t, 31);  // 01.02.1993: the first closing
    LoadResult r = loadGame(kAutosaveSlot);
    ASSERT_TRUE(r.state) << r.error;
    EXPECT_TRUE(*r.state == t.state());

    playUntil(t, 58);  // the autosave stays as it was until the next closing
    EXPECT_EQ(loadGame(kAutosaveSlot).state->dayNumber, 31);
    playUntil(t, 59);  // 01.03.1993
    r = loadGame(kAutosaveSlot);
    ASSERT_TRUE(r.state) << r.error;
    EXPECT_TRUE(*r.state == t.state());
}

// Whether the autosave works or fails, the player sees, hears and waits for nothing.
TEST(AutosaveAfterClosing, IsSilentWhetherItWorksOrNot) {
    TempSaveHome home;
    TestGame saving(23);
    TestGame failing(23);
    for (TestGame* t : {&saving, &failing}) {
        t->state().mainMenuActive = 0;
        t->state().showMessages = 1;
    }
    playUntil(saving, 40);
    // A file where the folder should be: every autosave of this game fails.
    const std::string blocked = home.root() + "/blocked";
    writeFileBytes(blocked, "");
    setenv("XDG_DATA_HOME", blocked.c_str(), 1);
    playUntil(failing, 40);
    setenv("XDG_DATA_HOME", home.root().c_str(), 1);

    ASSERT_TRUE(loadGame(kAutosaveSlot).state);
    EXPECT_TRUE(saving.state() == failing.state());
    EXPECT_EQ(saving.console().pendingKeys(), failing.console().pendingKeys());
    EXPECT_EQ(saving.console().tones(), failing.console().tones());
    EXPECT_EQ(saving.console().delays(), failing.console().delays());
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(saving.screen().row(y), failing.screen().row(y));
}

}  // namespace
