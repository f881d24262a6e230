#pragma once

#include <string>

// The shortest text that reads back as the same double, in the form
// std::to_chars(double) gives it: fixed or scientific, whichever is shorter
// (fixed on a tie), "1e+30", "0.01", "-0", "inf", "nan". Written out here
// because not every standard library the game is built with has a floating-point
// to_chars, and the texts must be the same on every machine.
std::string shortestNumberText(double value);
