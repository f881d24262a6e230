#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The character tables below everything else: the terminal, the key decoder, the
// save files and the game's own texts all convert through here.

// UTF-8 -> CP437 bytes. Characters without a CP437 form become '?'.
std::string cp437Bytes(std::string_view utf8);

// The CP437 code of one Unicode code point, or -1 if it has none.
int cp437FromCodePoint(char32_t codePoint);

// The Unicode code point of a CP437 code (0x00-0xFF).
char32_t codePointFromCp437(uint8_t code);

// Decodes the UTF-8 sequence at text[i] and advances i past it; a malformed or
// truncated sequence gives U+FFFD.
char32_t decodeUtf8(std::string_view text, std::size_t& i);

// Appends one code point as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

// CP437 bytes -> UTF-8 (save files, the terminal).
std::string utf8FromCp437Bytes(std::string_view text);
