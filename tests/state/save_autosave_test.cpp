#include <gtest/gtest.h>

#include "sim/day_step.h"
#include "state/calendar.h"
#include "support/test_game.h"

namespace {

void playUntil(TestGame& t, int day) {
    while (t.state().dayNumber < day) {
        while (t.console().pendingKeys() < 64) t.console().pushByte(' ');
        runDayStep(t.game());
    }
}

TEST(AutosaveAfterClosing, TheDayOfTheClosingIsSavedWhenItIsComplete) {
    TestGame t(17);
    MemorySaves& saves = t.memorySaves();
    t.state().mainMenuActive = 0;
    t.state().showMessages = 0;
    playUntil(t, 30);  // 31.01.1993
    EXPECT_FALSE(saves.holds(kAutosaveSlot));

    playUntil(t, 31);  // 01.02.1993: the first closing
    LoadResult r = saves.load(kAutosaveSlot);
    ASSERT_TRUE(r.state) << r.error;
    EXPECT_TRUE(*r.state == t.state());

    playUntil(t, 58);  // the autosave stays as it was until the next closing
    EXPECT_EQ(saves.load(kAutosaveSlot).state->dayNumber, 31);
    EXPECT_EQ(saves.savesWritten(), 1);
    playUntil(t, 59);  // 01.03.1993
    r = saves.load(kAutosaveSlot);
    ASSERT_TRUE(r.state) << r.error;
    EXPECT_TRUE(*r.state == t.state());
}

// Whether the autosave works or fails, the player sees, hears and waits for nothing.
TEST(AutosaveAfterClosing, IsSilentWhetherItWorksOrNot) {
    TestGame saving(23);
    TestGame failing(23);
    for (TestGame* t : {&saving, &failing}) {
        t->state().mainMenuActive = 0;
        t->state().showMessages = 1;
    }
    playUntil(saving, 40);
    failing.memorySaves().failSavesWith("Kein Platz mehr auf dem Datenträger (Schreiben)");
    playUntil(failing, 40);

    ASSERT_TRUE(saving.memorySaves().load(kAutosaveSlot).state);
    EXPECT_FALSE(failing.memorySaves().holds(kAutosaveSlot));
    EXPECT_TRUE(saving.state() == failing.state());
    EXPECT_EQ(saving.console().pendingKeys(), failing.console().pendingKeys());
    EXPECT_EQ(saving.console().tones(), failing.console().tones());
    EXPECT_EQ(saving.console().delays(), failing.console().delays());
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(saving.screen().row(y), failing.screen().row(y));
}

}  // namespace
