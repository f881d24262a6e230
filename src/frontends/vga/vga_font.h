#pragma once

#include <array>
#include <cstdint>

namespace vga {

// One character of the text-mode font: 16 rows, bit 7 the leftmost of 8 columns.
using Glyph = std::array<uint8_t, 16>;

// The glyph of every CP437 code, generated at build time from a console font.
extern const std::array<Glyph, 256> kGlyphs;

// The Unicode code point each glyph was taken for (a blank for NUL).
extern const std::array<char32_t, 256> kGlyphCodePoints;

}  // namespace vga
