/*
 * Checks the conversion between day numbers and dates in both directions, the date fields of the
 * state and the leap-year rule. Day 1 is 02.01.1993, so a day of January 1993 is one higher than
 * its number.
 */
#include "state/calendar.h"

#include <gtest/gtest.h>

namespace {

struct CalendarCase {
    int day;
    Date date;
};

TEST(Calendar, DatesOfDayNumbers) {
    const CalendarCase cases[] = {
        {1, {2, 1, 1993}},     {30, {31, 1, 1993}},    {31, {1, 2, 1993}},     {59, {1, 3, 1993}},
        {365, {1, 1, 1994}},   {1155, {1, 3, 1996}},   {1460, {31, 12, 1996}}, {2556, {1, 1, 2000}},
        {2615, {29, 2, 2000}}, {32767, {18, 9, 2082}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dateOfDay(c.day), c.date) << "day " << c.day;
        EXPECT_EQ(dayNumberOfDate(c.date), c.day) << "day " << c.day;
    }
}

TEST(Calendar, ComputeDateSetsTheStateFieldsAndTextHasLeadingZeros) {
    GameState s;
    computeDate(s, 9);
    EXPECT_EQ(s.calDay, 10);
    EXPECT_EQ(s.calMonth, 1);
    EXPECT_EQ(s.calYear, 1993);
    EXPECT_EQ(dateText(9), "10.01.1993");
    EXPECT_EQ(dateText(1), "02.01.1993");
}

// Full centuries are leap years only when divisible by 400: 2000 is one, 1900 and 2100 are not.
TEST(Calendar, LeapYears) {
    EXPECT_TRUE(isLeapYear(1996));
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_FALSE(isLeapYear(1900));
    EXPECT_FALSE(isLeapYear(1993));
    EXPECT_EQ(daysInMonth(2, 2000), 29);
    EXPECT_EQ(daysInMonth(2, 2100), 28);
}

}  // namespace
