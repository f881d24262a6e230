#include "menus/lost_terminal.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "frontends/native/folder_slot_storage.h"
#include "menus/main_menu.h"
#include "state/calendar.h"
#include "state/save_slots.h"
#include "support/save_fixtures.h"
#include "support/test_game.h"

namespace {

// From the main menu through DIREKTWAHL to `code`.
void open(TestGame& t, const char* code) {
    t.ext(Key::End);
    t.keys({Key::Return});
    t.type(code);
    t.keys({Key::Return});
}

// A time shift to `date` (DDMMYYYY) from the main menu.
void shiftTo(TestGame& t, const char* date) {
    open(t, "so10");
    t.type(date);
    t.keys({Key::Return});
}

// Name, news messages off, a time shift to 31.01.1993, then F1 into the
// first monthly closing, whose report pages wait for Space.
void playIntoTheFirstReport(TestGame& t) {
    t.type("Monat");
    t.keys({Key::Return});
    open(t, "sy50");
    t.keys({Key::Space, Key::Escape});
    shiftTo(t, "31011993");
    t.ext(Key::F1);
}

std::string runUntilTerminalLost(TestGame& t) {
    try {
        programMain(t.game());
    } catch (const TerminalLost& lost) {
        return lost.what();
    }
    ADD_FAILURE() << "the program did not end with the terminal";
    return "";
}

TEST(LostTerminal, DuringTheMonthlyReportTheDayIsFinishedThenSaved) {
    TempSaveHome home;
    FolderSaves files;
    TestGame closed(11, files);
    playIntoTheFirstReport(closed);
    closed.console().closeAfterKeys();
    const std::string told = runUntilTerminalLost(closed);
    EXPECT_NE(told.find("Der Spielstand wurde gesichert: " + home.slotPath(kAutosaveSlot)),
              std::string::npos)
        << told;
    const LoadResult saved = FolderSaves().load(kAutosaveSlot);
    ASSERT_TRUE(saved.state) << saved.error;

    // The same game with every report page read to its end.
    TestGame played(11);
    playIntoTheFirstReport(played);
    for (int i = 0; i < 12; ++i) played.keys({Key::Space});
    EXPECT_THROW(programMain(played.game()), ScriptExhausted);
    ASSERT_EQ(played.state().dayNumber, dayNumberOfDate({1, 2, 1993}));
    EXPECT_TRUE(*saved.state == played.state());
    EXPECT_TRUE(closed.state() == played.state());
}

TEST(LostTerminal, ATimeShiftStopsAfterTheDayInWhichTheTerminalWent) {
    TempSaveHome home;
    FolderSaves files;
    TestGame t(5, files);
    t.type("Reise");
    t.keys({Key::Return});
    shiftTo(t, "31121993");
    t.console().closeAfterKeys();  // at the shift's first news message or report page
    runUntilTerminalLost(t);

    const LoadResult saved = FolderSaves().load(kAutosaveSlot);
    ASSERT_TRUE(saved.state) << saved.error;
    EXPECT_GT(saved.state->dayNumber, 1);
    EXPECT_LT(saved.state->dayNumber, dayNumberOfDate({31, 12, 1993}));
    EXPECT_TRUE(*saved.state == t.state());
}

// Without messages no key is read during the shift: the loss is seen at the
// end of the first day.
TEST(LostTerminal, ATimeShiftWithoutMessagesStopsAfterItsFirstDay) {
    TempSaveHome home;
    FolderSaves files;
    TestGame t(5, files);
    t.type("Still");
    t.keys({Key::Return});
    open(t, "sy50");
    t.keys({Key::Space, Key::Escape});
    shiftTo(t, "31121993");
    t.console().closeAfterKeys();
    runUntilTerminalLost(t);

    const LoadResult saved = FolderSaves().load(kAutosaveSlot);
    ASSERT_TRUE(saved.state) << saved.error;
    EXPECT_EQ(saved.state->dayNumber, dayNumberOfDate({3, 1, 1993}));
    EXPECT_TRUE(*saved.state == t.state());
}

TEST(LostTerminal, BeforeTheGameIsBuiltNothingIsSaved) {
    TempSaveHome home;
    ASSERT_TRUE(FolderSaves().save(newGameState(3), kAutosaveSlot).ok);
    const std::string before = readFileBytes(home.slotPath(kAutosaveSlot));
    TestGame t;
    t.type("Halb");  // the name is never confirmed
    t.console().closeAfterKeys();
    EXPECT_EQ(runUntilTerminalLost(t), "Das Terminal ist weg.");
    EXPECT_EQ(readFileBytes(home.slotPath(kAutosaveSlot)), before);
}

TEST(LostTerminal, WithinADayWaitsAnswerThemselvesAndTheDayEndsTheRun) {
    HeadlessConsole console;
    console.closeAfterKeys();
    {
        DayInProgress day(console);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(console.readByte(), Key::Space);
        EXPECT_THROW(day.finish(), TerminalLost);
    }
    EXPECT_FALSE(console.dayAbandoned());
    EXPECT_THROW(console.readByte(), TerminalLost);  // between days nothing answers
}

// A wait that Space does not end cannot be answered: the day stays half done,
// and a half-done day is not saved.
TEST(LostTerminal, ADayThatCannotBeFinishedIsNotSaved) {
    TempSaveHome home;
    TestGame t;
    t.console().closeAfterKeys();
    {
        DayInProgress day(t.console());
        EXPECT_THROW(
            for (;;) {
                if (t.console().readByte() != Key::Space) break;
            },
            TerminalLost);
    }
    EXPECT_TRUE(t.console().dayAbandoned());
    const std::string told = saveForLostTerminal(t.game(), "Das Terminal ist weg.");
    EXPECT_NE(told.find("nichts gespeichert"), std::string::npos) << told;
    EXPECT_FALSE(std::filesystem::exists(home.slotPath(kAutosaveSlot)));
}

}  // namespace
