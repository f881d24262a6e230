#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "text/screen_text.h"

// Rounding to an integer: to the nearest, halves away from zero. The same result
// as std::round for every double, but built from truncation: WebAssembly has an
// instruction for that and none for std::round, whose library call is one of the
// day step's hottest in the browser. The fraction x - trunc(x) is exact, so the
// comparison with one half decides exactly as std::round does.
inline double roundHalfAway(double value) {
    const double whole = std::trunc(value);
    return std::fabs(value - whole) >= 0.5 ? whole + std::copysign(1.0, value) : whole;
}

// The value:width:decimals form: right-aligned in `width` (a longer number takes
// the room it needs), a point as decimal mark, no thousands separators, a leading minus.
std::string formatReal(double value, int width, int decimals);

// formatReal for a field of `width` cells that must not grow: a value too long for
// it first loses decimals ("12345678.5" in 10), and one with too many whole digits
// even then is written in powers of ten with as many digits as the field holds
// ("3.4088971E+20" in 13), so nothing after the field is pushed along.
std::string fittedReal(double value, int width, int decimals);

// An integer right-aligned in `width` (0 = no padding).
std::string formatInt(int64_t value, int width = 0);

// Two digits with a leading zero: 7 -> "07".
std::string twoDigits(int value);

// The same as screen text: digits, point and minus are one cell each.
ScreenText realText(double value, int width, int decimals);
ScreenText intText(int64_t value, int width = 0);
ScreenText fittedText(double value, int width, int decimals);
// The value:0:decimals form (no leading blanks) in at most `room` cells, for an
// amount inside a sentence: a value too long for the room is fitted as above.
ScreenText fittedTextUpTo(double value, int room, int decimals);

// A text broken at a blank into at most two lines of `width`; the rest is cut off.
std::vector<ScreenText> twoLines(const ScreenText& text, std::size_t width);
