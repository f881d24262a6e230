#include "text/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// digits[0].digits[1..] x 10^exponent, without trailing zeros.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

std::string withPoint(const Decimal& d) {
    std::string s(1, d.digits[0]);
    if (d.digits.size() > 1) s += '.' + d.digits.substr(1);
    return s;
}

bool readsBackAs(const Decimal& d, double value) {
    const std::string text = withPoint(d) + "e" + std::to_string(d.exponent);
    return std::strtod(text.c_str(), nullptr) == value;
}

// A decimal of `count` significant digits from an integer of that many digits
// (or one more, after a carry), trailing zeros dropped.
Decimal decimalOf(uint64_t significand, int count, int exponent) {
    std::string digits = std::to_string(significand);
    exponent += static_cast<int>(digits.size()) - count;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return {digits, exponent};
}

// The correctly rounded `count`-digit decimal of a positive finite value and its
// two neighbours; the nearest of them that reads back, if any does.
std::optional<Decimal> readingBackWith(double value, int count) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", count - 1, value);
    std::string mantissa;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p != '.') mantissa += *p;
    const int exponent = std::atoi(p + 1);
    const uint64_t rounded = std::strtoull(mantissa.c_str(), nullptr, 10);
    const Decimal nearest = decimalOf(rounded, count, exponent);
    if (readsBackAs(nearest, value)) return nearest;
    // Where the spacing of doubles changes (at a power of two), the nearest
    // decimal can fall outside what reads back while its neighbour on the
    // wider side is inside.
    const Decimal above = decimalOf(rounded + 1, count, exponent);
    if (readsBackAs(above, value)) return above;
    const bool lowest =
        std::to_string(rounded - 1).size() < static_cast<std::size_t>(count) || rounded == 1;
    // Below 1.00e5 lies 9.99e4.
    const Decimal below = lowest ? decimalOf(rounded * 10 - 1, count, exponent - 1)
                                 : decimalOf(rounded - 1, count, exponent);
    if (readsBackAs(below, value)) return below;
    return std::nullopt;
}

Decimal shortestDecimal(double value) {
    // Seventeen significant digits always read back.
    for (int count = 1;; ++count)
        if (auto d = readingBackWith(value, count)) return *d;
}

std::string scientific(const Decimal& d) {
    const int e = d.exponent;
    std::string exponent = std::to_string(e < 0 ? -e : e);
    if (exponent.size() < 2) exponent.insert(0, 1, '0');
    return withPoint(d) + (e < 0 ? "e-" : "e+") + exponent;
}

std::string fixed(const Decimal& d, double value) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    if (d.exponent < count - 1) {
        const auto point = static_cast<std::size_t>(d.exponent + 1);
        return d.digits.substr(0, point) + "." + d.digits.substr(point);
    }
    // An integer: of the texts that long, the exact one is nearest.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
}

}  // namespace

std::string shortestNumberText(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    const Decimal d = shortestDecimal(std::fabs(value));
    const std::string f = fixed(d, std::fabs(value));
    const std::string s = scientific(d);
    return sign + (f.size() <= s.size() ? f : s);
}
