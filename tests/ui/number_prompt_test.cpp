/*
 * Checks number entry from the text to the accepted value. Two parsers turn typed text into an
 * integer or a decimal, quantityBeeps counts the bounds a value breaks, and readQuantity joins
 * reading, parsing and checking in a loop that asks until the entry is within its rules or leaves.
 * The rules are plain data, so the same bounds can be tested with and without a screen.
 */
#include "ui/number_prompt.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/key_codes.h"
#include "support/test_game.h"

namespace {

int beeps(const TestGame& t) {
    int n = 0;
    // Each beep is followed by a 0 for silence, which must not be counted.
    for (int hz : t.toneHz()) n += hz == 2000 ? 1 : 0;
    return n;
}

TEST(NumberOf, DigitsWideEnoughForEveryFieldAndNeverThrowing) {
    EXPECT_EQ(numberOf({}), 0);
    EXPECT_EQ(numberOf("00"_cp), 0);
    EXPECT_EQ(numberOf("4200"_cp), 4200);
    EXPECT_EQ(numberOf("99999999999"_cp), 99999999999);  // an 11-digit currency purchase
    // Past 64 bits the value stops at the largest one instead of wrapping to a negative number, so
    // an upper bound still refuses it.
    EXPECT_EQ(numberOf("99999999999999999999999"_cp), std::numeric_limits<int64_t>::max());
}

TEST(DecimalOf, OnlyDigitsWithOnePointAreANumber) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"", 0.0},
        {"12", 12.0},
        {" 12.5 ", 12.5},
        {"0.25", 0.25},
        {".5", 0.5},
        {"7.", 7.0},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"-inf", std::nullopt},
        {"1e999", std::nullopt},
        {"-1000", std::nullopt},
        {"1.2.3", std::nullopt},
        {".", std::nullopt},
        {"1 2", std::nullopt},
    };
    // Blanks around the number are dropped, one inside it is refused. The words and the exponent
    // are forms that the usual library conversions accept. The values compare exactly because each
    // has an exact binary form.
    for (const auto& c : cases) EXPECT_EQ(decimalOf(cp437(c.text)), c.value) << c.text;
}

TEST(QuantityBeeps, OneBeepPerBoundBroken) {
    QuantityRules r;
    r.least = 1;
    r.atMost = {4200, 1000};  // supply, office limit
    r.fits = INT16_MAX;
    EXPECT_EQ(quantityBeeps(1000, r), 0);
    EXPECT_EQ(quantityBeeps(1001, r), 1);
    // 4201 is above both 4200 and 1000, so it counts twice; 1001 breaks just the second bound.
    EXPECT_EQ(quantityBeeps(4201, r), 2);
    EXPECT_EQ(quantityBeeps(0, r), 1);
    QuantityRules width;
    width.fits = INT16_MAX;
    EXPECT_EQ(quantityBeeps(32767, width), 0);
    EXPECT_EQ(quantityBeeps(32768, width), 1);
}

TEST(ReadQuantity, ZeroLeavesButAnEmptyOrDoubleZeroEntryIsTheQuantityZero) {
    QuantityRules r;
    r.zeroLeaves = true;
    r.least = 1;
    r.atMost = {4200};
    // The label starts at column 21 and has 7 characters, so the digits begin at column 28.
    const NumberField field{21, 16, "MENGE: "_cp, Style::Highlight, {}, Style::Normal, 5};
    {
        TestGame t;
        t.keys({'0', Key::Return});
        EXPECT_EQ(readQuantity(t.ui(), field, r), std::nullopt);
        EXPECT_EQ(beeps(t), 0);
    }
    {
        TestGame t;
        // A single 0 would leave, so the zero quantity has to be typed as 00 or as nothing. Both
        // are refused by the least of 1, and the 7 is then taken.
        t.keys({'0', '0', Key::Return, Key::Return, '7', Key::Return});
        EXPECT_EQ(readQuantity(t.ui(), field, r), 7);
        EXPECT_EQ(beeps(t), 2);  // "00" and the empty entry are 0: below the least
    }
}

TEST(ReadQuantity, AnEntryAboveABoundIsAskedAgainWithOneBeepPerBound) {
    QuantityRules r;
    r.least = 1;
    r.atMost = {4200, 1000};
    const NumberField field{21, 16, "MENGE: "_cp, Style::Highlight, {}, Style::Normal, 5};
    TestGame t;
    // 4201 beeps twice, 1001 once, and 1000 is exactly on the bound and accepted: 3 in all.
    t.type("4201\r1001\r1000\r");
    EXPECT_EQ(readQuantity(t.ui(), field, r), 1000);
    EXPECT_EQ(beeps(t), 3);
    EXPECT_EQ(t.buffer().text(28, 16, 4), "1000");
}

TEST(ReadQuantity, SilentRulesAskAgainWithoutASound) {
    QuantityRules r;
    r.atMost = {5};
    // Switches off just the sound; 6 is still refused against the bound of 5.
    r.beeps = false;
    const NumberField field{55, 9, {}, Style::Highlight, {}, Style::Secondary, 5};
    TestGame t;
    t.type("6\r5\r");
    EXPECT_EQ(readQuantity(t.ui(), field, r), 5);
    EXPECT_EQ(beeps(t), 0);
}

}  // namespace
