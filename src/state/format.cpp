#include "state/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// `text` right-aligned in `width` (a negative width aligns it left), as printf's
// "%*s" does.
std::string aligned(std::string_view text, int width) {
    const auto room = static_cast<std::size_t>(width < 0 ? -static_cast<long long>(width) : width);
    if (text.size() >= room) return std::string(text);
    std::string out(room, ' ');
    text.copy(out.data() + (width < 0 ? 0 : room - text.size()), text.size());
    return out;
}

}  // namespace

std::string formatReal(double value, int width, int decimals) {
    const double unit = decimals >= 0 && decimals <= 15 ? kPowersOfTen[decimals] : 0;
    const double scaled = value * unit;
    if (unit != 0 && std::isfinite(scaled) && std::fabs(scaled) < 0x1p52 && width <= 511 &&
        width >= -511) {
        // The digits shown, counted in units of the last one, rounded as every whole
        // number of the game is: printf would take an exact half to the even digit.
        // A value that rounds to 0 has no sign: the game shows -0.001 as 0.00.
        // Every number on the screen comes through here, so the digits are written
        // directly rather than through printf.
        const auto units = static_cast<long long>(roundHalfAway(scaled));
        const long long magnitude = units < 0 ? -units : units;
        const auto perWhole = static_cast<long long>(unit);
        char digits[64];
        char* end = digits + sizeof digits;
        char* p = digits;
        if (units < 0) *p++ = '-';
        p = std::to_chars(p, end, magnitude / perWhole).ptr;
        if (decimals > 0) {
            *p++ = '.';
            char fraction[24];
            const char* last =
                std::to_chars(fraction, fraction + sizeof fraction, magnitude % perWhole).ptr;
            for (auto n = last - fraction; n < decimals; ++n) *p++ = '0';
            p = std::copy(static_cast<const char*>(fraction), last, p);
        }
        return aligned(std::string_view(digits, static_cast<std::size_t>(p - digits)), width);
    }
    // So large that the last digit shown is a whole multiple of the value's own
    // precision: there are no halves to round.
    char text[512];
    std::snprintf(text, sizeof text, "%*.*f", width, std::max(decimals, 0), value);
    return text;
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
