#pragma once

#include <cstdint>
#include <string>

#include "text/screen_text.h"

// Rounding to an integer: to the nearest, halves away from zero.
double roundHalfAway(double value);

// The value:width:decimals form: right-aligned in `width` (a longer number takes
// the room it needs), a point as decimal mark, no thousands separators, a leading minus.
std::string formatReal(double value, int width, int decimals);

// An integer right-aligned in `width` (0 = no padding).
std::string formatInt(int64_t value, int width = 0);

// Two digits with a leading zero: 7 -> "07".
std::string twoDigits(int value);

// The same as screen text: digits, point and minus are one cell each.
ScreenText realText(double value, int width, int decimals);
ScreenText intText(int64_t value, int width = 0);
