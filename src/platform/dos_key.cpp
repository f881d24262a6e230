/*
 * Turns a typed code point into a DOS key: special cases first, then ASCII unchanged, then the
 * CP437 table.
 */
#include "platform/dos_key.h"

#include "platform/key_codes.h"
#include "text/cp437.h"

std::optional<DosKey> dosKeyFromChar(char32_t ch) {
    if (ch == 0) return std::nullopt;  // a 0 would announce an extended key
    if (ch == 8 || ch == 127) return plainKey(Key::Backspace);
    if (ch == 10 || ch == 13) return plainKey(Key::Return);
    if (ch < 0x7F) return plainKey(static_cast<uint8_t>(ch));
    const int code = cp437FromCodePoint(ch);
    // A result below 0x80 would pass for an ASCII or control key; é (U+00E9) gives 0x82 and is
    // accepted.
    if (code < 0x80) return std::nullopt;
    return plainKey(static_cast<uint8_t>(code));
}
