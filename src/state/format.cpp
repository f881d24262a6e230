#include "state/format.h"

#include <cmath>
#include <cstdio>

double roundHalfAway(double value) {
    return std::round(value);
}

std::string formatReal(double value, int width, int decimals) {
    char buf[512];
    // Avoid "-0.00" for tiny negative values: the game shows them as 0.00.
    double shown = value;
    const double unit = std::pow(10.0, decimals);
    if (std::fabs(roundHalfAway(value * unit)) == 0.0) shown = 0.0;
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, shown);
    return buf;
}

std::string formatInt(int64_t value, int width) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*lld", width, static_cast<long long>(value));
    return buf;
}

std::string twoDigits(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", value);
    return buf;
}

ScreenText realText(double value, int width, int decimals) {
    return ScreenText::ascii(formatReal(value, width, decimals));
}

ScreenText intText(int64_t value, int width) {
    return ScreenText::ascii(formatInt(value, width));
}
