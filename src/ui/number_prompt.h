#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "text/screen_text.h"
#include "ui/screen_kit.h"

// What the digits of a field denote: an empty entry counts as 0. Never throws; a
// number too large for 64 bits is held at the largest one, so it fails every bound.
int64_t numberOf(const ScreenText& digits);

// A decimal amount typed as free text: blanks around it, digits with at most one
// decimal point. Anything else (signs, exponents, letters, "nan", "inf") is no
// number: nothing then. An empty entry counts as 0.
std::optional<double> decimalOf(const ScreenText& text);

// Where and how a number is asked for: the editLine arguments of the field.
struct NumberField {
    int x = 1, y = 1;
    ScreenText prompt;
    Style promptStyle = Style::Highlight;
    ScreenText defaultText;
    Style fieldStyle = Style::Normal;
    int width = 5;
};

// The rules a quantity must meet before it is taken.
struct QuantityRules {
    // Exactly "0" typed leaves without a quantity ("00" is the quantity 0).
    bool zeroLeaves = false;
    int64_t least = 0;            // below it: one beep, ask again
    std::vector<int64_t> atMost;  // each bound exceeded: one beep, ask again
    // The largest value the field it is stored in can hold (int16_t, int8_t …):
    // a larger one is refused with one beep even where no other bound is passed.
    int64_t fits = INT32_MAX;
    bool beeps = true;  // false: a refused entry is asked again without a sound
};

// The beeps an entry earns: one per bound it breaks; 0 means it is taken.
int quantityBeeps(int64_t q, const QuantityRules& rules);

// Asks until an entry meets the rules, then returns it; nothing when the player left
// with "0" (only where zeroLeaves).
std::optional<int64_t> readQuantity(ScreenKit& ui, const NumberField& field,
                                    const QuantityRules& rules);
