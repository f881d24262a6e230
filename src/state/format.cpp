#include "state/format.h"

#include <algorithm>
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

std::string fittedReal(double value, int width, int decimals) {
    std::string text = formatReal(value, width, decimals);
    if (static_cast<int>(text.size()) <= width) return text;
    // Fewer decimals first: a credit of ten million keeps its digits in the status
    // line's ten places ("10000000.0"); only what has too many whole digits goes into
    // powers of ten.
    for (int d = decimals - 1; d >= 0; --d) {
        text = formatReal(value, width, d);
        if (static_cast<int>(text.size()) <= width) return text;
    }
    char buf[64];
    for (int digits = std::min(width, 16); digits >= 0; --digits) {
        std::snprintf(buf, sizeof buf, "%*.*E", width, digits, value);
        text = buf;
        if (static_cast<int>(text.size()) <= width) return text;
    }
    return std::string(static_cast<std::size_t>(std::max(width, 0)), '*');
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

ScreenText fittedText(double value, int width, int decimals) {
    return ScreenText::ascii(fittedReal(value, width, decimals));
}

ScreenText fittedTextUpTo(double value, int room, int decimals) {
    const std::string text = fittedReal(value, room, decimals);
    return ScreenText::ascii(text.substr(std::min(text.find_first_not_of(' '), text.size())));
}

ScreenText intText(int64_t value, int width) {
    return ScreenText::ascii(formatInt(value, width));
}

std::vector<ScreenText> twoLines(const ScreenText& text, std::size_t width) {
    if (text.size() <= width) return {text};
    std::size_t cut = text.bytes().rfind(' ', width);
    if (cut == std::string::npos || cut == 0) cut = width;
    const std::size_t next = text[cut] == ' ' ? cut + 1 : cut;
    return {text.substr(0, cut), text.substr(next, width)};
}
