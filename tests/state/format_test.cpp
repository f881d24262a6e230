#include "state/format.h"

#include <gtest/gtest.h>

namespace {

TEST(FittedReal, KeepsWhatFitsAndWritesTheRestInPowersOfTen) {
    const struct {
        double value;
        int width;
        const char* shown;
    } cases[] = {
        {1000000.0, 13, "   1000000.00"},
        {-50.25, 10, "    -50.25"},
        {9999999999.99, 13, "9999999999.99"},  // exactly the field
        {-0.001, 10, "      0.00"},
        {99999999999.99, 13, "1.0000000E+11"},  // one place too many, rounded
        {340889715982900000000.0, 13, "3.4088972E+20"},
        {-340889715982900000000.0, 13, "-3.408897E+20"},
        {12345678.5, 10, "1.2346E+07"},
        {1e30, 10, "1.0000E+30"},
        {-1e30, 6, "-1E+30"},
        {123456.0, 6, " 1E+05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fittedReal(c.value, c.width, 2), c.shown) << c.value << " in " << c.width;
        EXPECT_LE(fittedReal(c.value, c.width, 2).size(), static_cast<std::size_t>(c.width));
    }
}

}  // namespace
