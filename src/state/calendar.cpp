#include "state/calendar.h"

#include <algorithm>

#include "state/format.h"

DayNumber daysAhead(DayNumber from, int days) {
    return static_cast<DayNumber>(std::min(kLastDayNumber, from + days));
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int month, int year) {
    static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) return 29;
    return kLengths[month - 1];
}

namespace {
int daysInYear(int year) {
    return isLeapYear(year) ? 366 : 365;
}
}  // namespace

Date dateOfDay(int day) {
    Date d{1, 1, 1993};
    int remaining = day;  // days after 1.1.1993
    while (remaining < 0) {
        --d.year;
        remaining += daysInYear(d.year);
    }
    while (remaining >= daysInYear(d.year)) {
        remaining -= daysInYear(d.year);
        ++d.year;
    }
    while (remaining >= daysInMonth(d.month, d.year)) {
        remaining -= daysInMonth(d.month, d.year);
        ++d.month;
    }
    d.day = 1 + remaining;
    return d;
}

int dayNumberOfDate(const Date& date) {
    int n = 0;
    for (int y = 1993; y < date.year; ++y) n += daysInYear(y);
    for (int y = date.year; y < 1993; ++y) n -= daysInYear(y);
    for (int m = 1; m < date.month; ++m) n += daysInMonth(m, date.year);
    return n + date.day - 1;
}

void computeDate(GameState& state, int day) {
    const Date d = dateOfDay(day);
    state.calDay = static_cast<int16_t>(d.day);
    state.calMonth = static_cast<int16_t>(d.month);
    state.calYear = static_cast<int16_t>(d.year);
}

std::string dateText(int day) {
    const Date d = dateOfDay(day);
    return twoDigits(d.day) + "." + twoDigits(d.month) + "." + formatInt(d.year, 4);
}
