#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Game texts are CP437 byte strings: one byte is one screen cell, so lengths,
// widths and centring are exact. Source literals are UTF-8 and go through cp437().

// UTF-8 -> CP437. Characters without a CP437 form become '?'.
std::string cp437(std::string_view utf8);

// The CP437 code of one Unicode code point, or -1 if it has none.
int cp437FromCodePoint(char32_t codePoint);

// The Unicode code point of a CP437 code (0x00-0xFF).
char32_t codePointFromCp437(uint8_t code);

// Decodes the UTF-8 sequence at text[i] and advances i past it; a malformed or
// truncated sequence gives U+FFFD.
char32_t decodeUtf8(std::string_view text, std::size_t& i);

// Appends one code point as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

// CP437 -> UTF-8 (save files, the terminal).
std::string utf8FromCp437(std::string_view text);

// Shorthand for literals: "Spülmaschinen"_cp
inline std::string operator""_cp(const char* s, std::size_t n) {
    return cp437({s, n});
}
