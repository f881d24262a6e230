#include "state/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

namespace {

// The game's rounding is std::round's for every double, bit for bit (the sign of
// a zero included): the halves, the neighbours of the halves, the largest values
// that still have a fraction, and values drawn over the whole range of exponents.
TEST(RoundHalfAway, IsStdRoundForEveryKindOfDouble) {
    const auto same = [](double x) {
        const double got = roundHalfAway(x), want = std::round(x);
        if (std::isnan(want)) return std::isnan(got);
        return std::memcmp(&got, &want, sizeof got) == 0;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const double x : {0.0,
                           -0.0,
                           0.5,
                           -0.5,
                           1.5,
                           -1.5,
                           2.5,
                           -2.5,
                           0.49999999999999994,
                           -0.49999999999999994,
                           std::nextafter(0.5, 1.0),
                           4503599627370495.5,
                           -4503599627370495.5,
                           4503599627370496.0,
                           9007199254740993.0,
                           1e300,
                           -1e300,
                           5e-324,
                           -5e-324,
                           inf,
                           -inf,
                           std::nan("")})
        EXPECT_TRUE(same(x)) << x;
    std::mt19937_64 bits(1993);
    int wrong = 0;
    for (int i = 0; i < 200000; ++i) {
        const uint64_t b = bits();
        double x;
        std::memcpy(&x, &b, sizeof x);
        const double half = std::trunc(x) + std::copysign(0.5, x);  // a half of the same size
        if (!same(x) || (std::isfinite(half) && !same(half))) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(FittedReal, KeepsWhatFitsDropsDecimalsThenWritesTheRestInPowersOfTen) {
    const struct {
        double value;
        int width;
        const char* shown;
    } cases[] = {
        {1000000.0, 13, "   1000000.00"},
        {-50.25, 10, "    -50.25"},
        {9999999999.99, 13, "9999999999.99"},  // exactly the field
        {-0.001, 10, "      0.00"},
        {99999999999.99, 13, " 100000000000"},  // one place too many: whole, rounded
        {10000000.0, 10, "10000000.0"},         // the usual credit limit in the status line
        {12345678901234.0, 13, "1.2345679E+13"},
        {340889715982900000000.0, 13, "3.4088972E+20"},
        {-340889715982900000000.0, 13, "-3.408897E+20"},
        {12345678.5, 10, "12345678.5"},
        {1234567890.7, 10, "1234567891"},
        {1e30, 10, "1.0000E+30"},
        {-1e30, 6, "-1E+30"},
        {123456.0, 6, "123456"},
        {1234567.0, 6, " 1E+06"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fittedReal(c.value, c.width, 2), c.shown) << c.value << " in " << c.width;
        EXPECT_LE(fittedReal(c.value, c.width, 2).size(), static_cast<std::size_t>(c.width));
    }
}

// Halves go away from zero on the last digit shown, as the game rounds every whole
// number; printf would take 2.5 to "2" and 0.125 to "0.12".
TEST(FormatReal, RoundsHalvesAwayFromZeroOnTheDigitsShown) {
    const struct {
        double value;
        int width, decimals;
        const char* shown;
    } cases[] = {
        {2.5, 0, 0, "3"},
        {-2.5, 0, 0, "-3"},
        {3.5, 0, 0, "4"},
        {0.125, 0, 2, "0.13"},
        {-0.125, 0, 2, "-0.13"},
        {0.375, 5, 2, " 0.38"},
        {1.25, 0, 1, "1.3"},
        {2.4999, 0, 0, "2"},
        {0.5, 0, 0, "1"},
        {-0.4, 0, 0, "0"},         // no "-0"
        {-0.004, 6, 2, "  0.00"},  // nor "-0.00"
        {0.0, 0, 2, "0.00"},
        {7.0, 4, 0, "   7"},
        {0.05, 0, 2, "0.05"},
        {1234567.125, 0, 2, "1234567.13"},
        {-1.5, 4, 0, "  -2"},
        {1e17, 0, 2, "100000000000000000.00"},  // beyond the halves: printf's digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatReal(c.value, c.width, c.decimals), c.shown)
            << c.value << " with " << c.decimals << " decimals in " << c.width;
}

// The digits are written without printf; printf with the same rounded units is
// the reference, over magnitudes from thousandths to the largest with halves, every
// number of decimals shown, and widths left, right and narrower than the number.
TEST(FormatReal, WritesWhatPrintfWritesForTheRoundedUnits) {
    std::mt19937_64 draw(1993);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    int wrong = 0;
    for (int i = 0; i < 100000; ++i) {
        const int decimals = static_cast<int>(draw() % 16);
        const int width = static_cast<int>(draw() % 41) - 20;
        const double value = mantissa(draw) * std::pow(10.0, static_cast<double>(draw() % 18) - 3);
        const double scaled = value * std::pow(10.0, decimals);
        if (!(std::fabs(scaled) < 0x1p52)) continue;
        const auto units = static_cast<long long>(std::round(scaled));
        const long long magnitude = units < 0 ? -units : units;
        const auto perWhole = static_cast<long long>(std::pow(10.0, decimals));
        char digits[64], want[128];
        if (decimals == 0)
            std::snprintf(digits, sizeof digits, "%s%lld", units < 0 ? "-" : "", magnitude);
        else
            std::snprintf(digits, sizeof digits, "%s%lld.%0*lld", units < 0 ? "-" : "",
                          magnitude / perWhole, decimals, magnitude % perWhole);
        std::snprintf(want, sizeof want, "%*s", width, digits);
        if (formatReal(value, width, decimals) != want) {
            if (++wrong <= 5)
                ADD_FAILURE() << value << " with " << decimals << " decimals in " << width << ": \""
                              << formatReal(value, width, decimals) << "\", not \"" << want << "\"";
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Inside a sentence an amount takes only the cells it needs, and never more than
// the sentence leaves it.
TEST(FittedTextUpTo, NoLeadingBlanksAndNoMoreThanTheRoom) {
    const struct {
        double value;
        int room;
        const char* shown;
    } cases[] = {
        {1234.5, 14, "1234.50"},
        {-2.5, 10, "-2.50"},
        {0.0, 4, "0.00"},
        {1e30, 14, "1.00000000E+30"},
        // fittedReal pads this one with a blank; it is dropped too.
        {1234567.0, 6, "1E+06"},
        {-1e30, 11, "-1.0000E+30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fittedTextUpTo(c.value, c.room, 2).bytes(), c.shown)
            << c.value << " in " << c.room;
}

}  // namespace
