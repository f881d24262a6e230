#pragma once

#include <string>

#include "state/game_state.h"

struct Date {
    int day = 1;
    int month = 1;
    int year = 1993;
    bool operator==(const Date&) const = default;
};

bool isLeapYear(int year);
int daysInMonth(int month, int year);

// Day 1 is 2 January 1993; day 0 is 1 January 1993.
Date dateOfDay(int day);

// The day number of a date (inverse of dateOfDay); dates before 1.1.1993 give negative numbers.
int dayNumberOfDate(const Date& date);

// A day count for a date a number of days ahead, held within the calendar's range.
DayNumber daysAhead(DayNumber from, int days);

// Sets calDay, calMonth, calYear to the date of `day`.
void computeDate(GameState& state, int day);

// "DD.MM.YYYY"
std::string dateText(int day);
