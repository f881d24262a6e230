/*
 * Reads typed numbers and holds them to their bounds. readQuantity loops over a digit field:
 * numberOf turns the entry into a value, quantityBeeps counts the bounds it breaks, and a count of
 * 0 ends the loop. decimalOf stands apart and parses free text character by character.
 */
#include "ui/number_prompt.h"

#include <cmath>
#include <limits>

int64_t numberOf(const ScreenText& digits) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') continue;  // the digit field lets nothing else in
        const int d = c - '0';
        // Tested before the multiplication, because signed overflow is undefined behaviour.
        if (value > (kMax - d) / 10) return kMax;
        value = value * 10 + d;
    }
    return value;
}

std::optional<double> decimalOf(const ScreenText& text) {
    const std::string& s = text.bytes();
    std::size_t begin = s.find_first_not_of(' ');
    if (begin == std::string::npos) return 0.0;
    const std::size_t end = s.find_last_not_of(' ') + 1;
    double whole = 0;
    double fraction = 0;
    double scale = 1;
    bool point = false;
    bool digit = false;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = s[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digit = true;
            if (point) {
                // For "12.5" whole is 12, scale drops to 0.1 and fraction becomes 0.5.
                scale /= 10;
                fraction += (c - '0') * scale;
            } else {
                whole = whole * 10 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    // A lone point is no number, though "5." and ".5" are.
    if (!digit) return std::nullopt;
    const double value = whole + fraction;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

int quantityBeeps(int64_t q, const QuantityRules& rules) {
    int beeps = q < rules.least ? 1 : 0;
    for (int64_t bound : rules.atMost)
        if (q > bound) ++beeps;
    // The storage limit counts only when no other bound is broken: with atMost {50, 100} and any
    // fits, 120 earns two beeps.
    if (beeps == 0 && q > rules.fits) beeps = 1;
    return beeps;
}

std::optional<int64_t> readQuantity(ScreenKit& ui, const NumberField& field,
                                    const QuantityRules& rules) {
    for (;;) {
        const ScreenText text =
            ui.editLine(field.x, field.y, field.prompt, field.promptStyle, field.defaultText,
                        field.fieldStyle, field.width, DigitCharSet());
        // Compares the text, not the value, so an empty entry or "00" goes on to the rules as 0.
        if (rules.zeroLeaves && text == "0") return std::nullopt;
        const int64_t q = numberOf(text);
        const int beeps = quantityBeeps(q, rules);
        if (beeps == 0) return q;
        if (rules.beeps)
            for (int i = 0; i < beeps; ++i) ui.beep();
    }
}
