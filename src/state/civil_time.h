#pragma once

#include <cstdint>

// A moment as a calendar shows it, in the proleptic Gregorian calendar. Worked
// out in whole numbers by the game itself, so that a save's time stamp reads the
// same on every machine and in every edition.
struct CivilTime {
    int64_t year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

CivilTime civilFromSeconds(int64_t secondsSince1970);
// Fields out of their range carry over as a calendar would not: check by
// converting back where that matters.
int64_t secondsFromCivil(const CivilTime& t);
