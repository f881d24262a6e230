#include "state/format.h"

#include <gtest/gtest.h>

namespace {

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
