#include "text/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

// The standard library's own shortest form, where it has one: the browser
// build's library lacks it, so the game writes its own and must match this.
std::string standardText(double v) {
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

#define EXPECT_SAME_AS_STANDARD(v)                                     \
    do {                                                               \
        const double value_ = (v);                                     \
        EXPECT_EQ(shortestNumberText(value_), standardText(value_))    \
            << "bits " << std::hex << std::bit_cast<uint64_t>(value_); \
    } while (false)

TEST(ShortestNumberText, WritesTheFormsOfTheLoadersMessages) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.01, "0.01"},
        {100, "100"},
        {1e30, "1e+30"},
        {1e-6, "1e-06"},
        {1e12, "1e+12"},
        {123456, "123456"},
        {-2.5, "-2.5"},
        {-0.0, "-0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1e+21"},
        {123456789012345683968.0, "123456789012345683968"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(shortestNumberText(c.value), c.text) << c.text;
}

TEST(ShortestNumberText, MatchesTheStandardLibraryOnEdgesOfTheForms) {
    // Where fixed and scientific change places, at every power of ten and of two,
    // the limits of doubles and the neighbours of all of them.
    for (int e = -325; e <= 308; ++e) {
        const double p = std::pow(10.0, e);
        for (double v :
             {p, std::nextafter(p, 0.0), std::nextafter(p, INFINITY), 1.5 * p, 9.999 * p})
            EXPECT_SAME_AS_STANDARD(v);
    }
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, INFINITY)})
            EXPECT_SAME_AS_STANDARD(v);
    }
    for (double v : {std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                     std::numeric_limits<double>::max(), std::numeric_limits<double>::epsilon(),
                     0.0, -0.0, -1e-7, 9007199254740993.0})
        EXPECT_SAME_AS_STANDARD(v);
}

TEST(ShortestNumberText, MatchesTheStandardLibraryOnRandomDoubles) {
    std::mt19937_64 bits(20260101);
    for (int i = 0; i < 40000; ++i) {
        const double v = std::bit_cast<double>(bits());
        if (std::isnan(v)) continue;
        EXPECT_SAME_AS_STANDARD(v);
    }
}

TEST(ShortestNumberText, MatchesTheStandardLibraryOnAmountsOfTheGame) {
    // Money and prices: a few decimals, any size a game reaches.
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int64_t> cents(-1'000'000'000'000'000, 1'000'000'000'000'000);
    std::uniform_int_distribution<int> scale(0, 12);
    for (int i = 0; i < 30000; ++i)
        EXPECT_SAME_AS_STANDARD(static_cast<double>(cents(random)) / std::pow(10.0, scale(random)));
}

}  // namespace
