#pragma once

#include <cstdint>
#include <optional>

// A key as DOS delivers it: a character code, or an extended key's scan code.
// Every front end turns what its machine reports into these.
struct DosKey {
    uint8_t code = 0;
    bool extended = false;
    bool operator==(const DosKey&) const = default;
};

constexpr DosKey plainKey(uint8_t code) {
    return {code, false};
}
constexpr DosKey extendedKey(uint8_t scanCode) {
    return {scanCode, true};
}

// A typed character: Backspace (8 or 127) becomes 8, Return (10 or 13) becomes
// 13, other characters their CP437 code. NUL and characters CP437 lacks give nothing.
std::optional<DosKey> dosKeyFromChar(char32_t ch);
