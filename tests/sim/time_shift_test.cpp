/*
 * Checks the jump of the game to a later date, first the reading of the typed entry alone, then
 * the whole dialogue. Day 1 is 02.01.1993, so a typed date can be checked as a day number. The
 * keys must be queued before timeShift is called, since it reads them while it runs. State, tones
 * and the last screen are looked at afterwards; pages passed on the way are found only in the kept
 * frames, which have to be switched on before the call.
 */
#include "sim/time_shift.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "state/calendar.h"
#include "support/test_game.h"

namespace {

// Counts the 2000 Hz tone of a refused entry and leaves out others, such as the 500 and 1000 Hz of
// a message.
int beeps(TestGame& t) {
    const auto& tones = t.console().tones();
    return static_cast<int>(
        std::count_if(tones.begin(), tones.end(), [](const auto& e) { return e.hz == 2000; }));
}

TEST(TimeShiftTarget, AcceptsOnlyRealDatesAfterTodayWithinTheCalendar) {
    GameState s;
    s.dayNumber = static_cast<DayNumber>(dayNumberOfDate({15, 6, 1995}));
    // 29.02.2000 is accepted because a year divisible by 400 is a leap year. 18.09.2082 is day
    // 32767, the highest a signed 16-bit number holds, so the 19th is refused although it exists.
    const struct {
        const char* entry;
        bool accepted;
    } cases[] = {
        {"16061995", true},  {"15061995", false},  // today cannot be reached
        {"14061995", false}, {"01051995", false}, {"15061996", true},  {"01011996", true},
        {"31121994", false}, {"31041996", false}, {"30041996", true},  {"30021996", false},
        {"29021996", true},  {"29021997", false}, {"28021997", true},  {"29022000", true},
        {"29022100", false}, {"32071995", false}, {"01131995", false}, {"00071995", false},
        {"01001996", false}, {"31071995", true},  {"3107199", false},  {"", false},
        {"18092082", true},  {"19092082", false}, {"01019999", false}, {"00000000", false},
    };
    for (const auto& c : cases) {
        const auto target = timeShiftTarget(c.entry, s);
        EXPECT_EQ(target.has_value(), c.accepted) << c.entry;
    }
    const auto target = timeShiftTarget("29021996", s);
    ASSERT_TRUE(target);
    EXPECT_EQ(*target, (Date{29, 2, 1996}));
}

TEST(TimeShiftTarget, OnTheFirstDayTheTwentyEighthOfFebruaryIsAccepted) {
    // An untouched GameState stands on day 1, 02.01.1993, so the 3rd is the earliest target.
    GameState s;
    EXPECT_TRUE(timeShiftTarget("28021993", s));
    EXPECT_TRUE(timeShiftTarget("03011993", s));
    EXPECT_FALSE(timeShiftTarget("02011993", s));
    EXPECT_FALSE(timeShiftTarget("29021993", s));
}

TEST(TimeShift, OneDayAheadRunsExactlyOneDayStep) {
    TestGame t;
    auto& s = t.state();
    s.showMessages = 0;
    s.mainMenuActive = 1;
    t.type("03011993\r");
    timeShift(t.game());
    EXPECT_EQ(s.dayNumber, 2);
    EXPECT_EQ(s.mainMenuActive, 0);
    EXPECT_TRUE(t.console().tones().empty());  // no tick, no beep
    EXPECT_EQ(t.buffer().centredRow(25), "Zeitverschiebung bitte warten!!!");
    t.ui().drawPageHeader();
    EXPECT_EQ(t.buffer().text(13, 23, 10), "03.01.1993");
}

TEST(TimeShift, ShowsItsPromptAndFieldOnTheTimeShiftPage) {
    TestGame t;
    t.type("\r");
    timeShift(t.game());
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Zeitverschiebung ---");
    EXPECT_EQ(v.text(15, 11, 1), "╒");
    EXPECT_EQ(v.text(16, 12, 18), "DATUM <TTMMJJJJ>: ");
    EXPECT_EQ(v.role(16, 12), Role::Secondary);
    EXPECT_EQ(v.centredRow(25), "Bitte Zieldatum eingeben oder ZURÜCK mit [RETURN]!!!");
}

TEST(TimeShift, AnEmptyEntryGoesBackWithoutADayButLeavesTheMainMenuFlagOff) {
    TestGame t;
    auto& s = t.state();
    s.mainMenuActive = 1;
    const GameState before = s;
    t.type("\r");
    timeShift(t.game());
    EXPECT_EQ(s.dayNumber, 1);
    EXPECT_EQ(s.mainMenuActive, 0);
    // Comparing the whole state catches any other change; the three date fields are taken from the
    // result and so are not checked.
    GameState expected = before;
    expected.mainMenuActive = 0;
    expected.calDay = s.calDay;  // the page header reads the date
    expected.calMonth = s.calMonth;
    expected.calYear = s.calYear;
    EXPECT_EQ(s, expected);
    EXPECT_EQ(beeps(t), 0);
}

TEST(TimeShift, RefusedDatesBeepAndAskAgainWithTheHelpTextKept) {
    TestGame t;
    auto& s = t.state();
    s.showMessages = 0;
    t.type("31041993\r");  // 31 April
    t.type("30021993\r");  // 30 February
    t.type("29021993\r");  // no leap year
    t.type("0301199\r");   // seven digits
    t.type("02011993\r");  // today
    t.type("00011993\r");  // day 00
    t.type("01121992\r");  // the past
    // The empty entry ends the dialogue after the seven refused ones and adds no beep.
    t.type("\r");
    timeShift(t.game());
    EXPECT_EQ(beeps(t), 7);
    EXPECT_EQ(s.dayNumber, 1);
    EXPECT_EQ(t.screen().centredRow(25), "Bitte Zieldatum eingeben oder ZURÜCK mit [RETURN]!!!");
    // The prompt starts in column 16 and is 18 cells long, so the field begins in column 34.
    EXPECT_EQ(t.screen().text(34, 12, 8), "        ");
}

TEST(TimeShift, LettersCannotBeTyped) {
    TestGame t;
    auto& s = t.state();
    s.showMessages = 0;
    t.type("1a0o011993\r");  // the letters are ignored: 10.01.1993
    timeShift(t.game());
    EXPECT_EQ(s.dayNumber, 9);
    EXPECT_EQ(beeps(t), 0);
}

TEST(TimeShift, AcrossTheMonthsTurnTheReportWaitsForSpace) {
    TestGame t;
    auto& s = t.state();
    s.showMessages = 0;
    t.console().keepFrames(true);
    t.type("02021993\r");
    // One Space for each of the six report pages; with messages off nothing else takes one, so no
    // key may be left.
    for (int i = 0; i < 6; ++i) t.keys({' '});
    timeShift(t.game());
    EXPECT_EQ(t.console().pendingKeys(), 0u);
    EXPECT_EQ(s.dayNumber, 32);
    int reportPages = 0;
    for (const TextBuffer& frame : t.console().presented()) {
        const ScreenView v(frame);
        if (v.centredRow(4) == "--- Monatsbericht 01/1993 ---") {
            ++reportPages;
            EXPECT_EQ(v.centredRow(25), "Weiter mit [SPACE]!!!");
        }
    }
    EXPECT_EQ(reportPages, 6);
    // After the report the time-shift page is back, with the waiting text.
    EXPECT_EQ(t.buffer().centredRow(4), "--- Zeitverschiebung ---");
    EXPECT_EQ(t.buffer().centredRow(25), "Zeitverschiebung bitte warten!!!");
}

TEST(TimeShift, AYearShowsTwelveReportsInOrderAndTheYearsNews) {
    TestGame t;
    t.console().keepFrames(true);
    t.type("02011994\r");
    // More keys than needed, as the number of messages is not fixed; what is left over is not
    // checked.
    for (int i = 0; i < 3000; ++i) t.keys({' '});
    timeShift(t.game());
    EXPECT_EQ(t.state().dayNumber, 366);
    std::vector<std::string> periods;
    int newsShown = 0;
    std::string lastNews;
    for (const TextBuffer& frame : t.console().presented()) {
        const ScreenView v(frame);
        const std::string header = v.centredRow(4);
        // Several pages in a row carry the same header and give one entry; a month coming back
        // later would be added again and fail the comparison.
        if (header.rfind("--- Monatsbericht ", 0) == 0 &&
            (periods.empty() || periods.back() != header))
            periods.push_back(header);
        // A news message: its window on rows 11 to 13 with the date in the top border.
        if (v.text(5, 11, 1) == "╒" && v.text(37, 11, 1) == "." &&
            v.centredRow(25) == "Weiter mit [SPACE]!!!") {
            // The date starts in column 35, which puts the dot after its day in column 37. Date
            // and text together tell messages apart, so one presented in several frames running
            // counts once.
            const std::string news = v.text(35, 11, 10) + v.centredRow(12);
            if (news != lastNews) ++newsShown;
            lastNews = news;
        }
    }
    std::vector<std::string> expected;
    for (int m = 1; m <= 12; ++m)
        expected.push_back("--- Monatsbericht " + std::string(m < 10 ? "0" : "") +
                           std::to_string(m) + "/1993 ---");
    EXPECT_EQ(periods, expected);
    EXPECT_GT(newsShown, 10);
}

}  // namespace
