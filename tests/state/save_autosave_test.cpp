/*
 * Plays games day by day with scripted key presses and checks the automatic save that follows a
 * monthly closing. One test follows a single game over two closings and compares the loaded state
 * with the live one. The other runs two games from the same seed in step and makes saving fail in
 * just one of them, so a difference between the two can only come from that failure.
 */
#include <gtest/gtest.h>

#include "sim/day_step.h"
#include "state/calendar.h"
#include "support/menu_run.h"
#include "support/test_game.h"

namespace {

// Stops as soon as dayNumber has reached day and does nothing if it is there already. The key
// buffer is filled up to 64 blanks before each step, so a page waiting for a key gets one.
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
    // One write in all up to day 58 shows that ordinary days do not save.
    EXPECT_EQ(saves.savesWritten(), 1);
    playUntil(t, 59);  // 01.03.1993
    r = saves.load(kAutosaveSlot);
    ASSERT_TRUE(r.state) << r.error;
    EXPECT_TRUE(*r.state == t.state());
}

// A working autosave costs the player nothing; a failing one is told, with its
// reason, even with news messages switched off, and the game goes on as before.
TEST(AutosaveAfterClosing, IsSilentWhenItWorksAndTellsWhyWhenItFails) {
    TestGame saving(23);
    TestGame failing(23);
    for (TestGame* t : {&saving, &failing}) {
        t->state().mainMenuActive = 0;
        t->state().showMessages = 0;
        playUntil(*t, 30);
    }
    failing.memorySaves().failSavesWith("Kein Platz mehr auf dem Datenträger (Schreiben)");
    // Both games get exactly six blanks. They suffice for the closing day itself, so only the
    // extra message of the failing game runs out of keys.
    for (TestGame* t : {&saving, &failing}) {
        while (t->console().pendingKeys() > 0) t->console().readByte();
        for (int page = 0; page < 6; ++page) t->console().pushByte(' ');
    }
    const int beepsBefore = beepCount(failing);

    EXPECT_FALSE(runsOutOfKeys([&] { runDayStep(saving.game()); }));  // 01.02.1993
    EXPECT_TRUE(saving.memorySaves().holds(kAutosaveSlot));

    EXPECT_TRUE(runsOutOfKeys([&] { runDayStep(failing.game()); }));
    const ScreenView v = failing.screen();
    EXPECT_EQ(v.centredRow(11), "Das Spiel wurde NICHT automatisch gesichert:");
    EXPECT_EQ(v.role(v.find(11, "Das"), 11), Role::Alert);
    EXPECT_EQ(v.centredRow(12), "Kein Platz mehr auf dem Datenträger (Schreiben)");
    EXPECT_EQ(v.role(v.find(12, "Kein"), 12), Role::Normal);
    EXPECT_EQ(beepCount(failing), beepsBefore + 1);
    EXPECT_FALSE(failing.memorySaves().holds(kAutosaveSlot));
    EXPECT_TRUE(saving.state() == failing.state());
}

}  // namespace
