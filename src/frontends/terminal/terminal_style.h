#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/text_buffer.h"

// How the VGA text screen is expressed with what a terminal offers. Plain
// functions, so the mapping can be checked without a terminal.

// Colours and attributes for one VGA attribute byte.
struct TerminalStyle {
    int16_t fg = -1;  // curses colour number; -1 on a terminal without colour
    int16_t bg = -1;
    bool bold = false;     // stands in for the bright half of the palette
    bool blink = false;    // VGA bit 7
    bool reverse = false;  // without colour: a light background
    bool operator==(const TerminalStyle&) const = default;
};

// VGA numbers the colours blue=1 ... brown=6, ANSI red=1 ... yellow=3: the low
// three bits are swapped between the two orders.
int16_t ansiColourOfVga(int vgaColour);

// `colours` is the terminal's colour count (COLORS), 0 when it has none.
// With 16 or more colours the bright foregrounds are colours 8-15; with 8 they
// are the dark ones in bold.
TerminalStyle terminalStyleFor(uint8_t vgaAttr, int colours);

// Colour pairs, handed out as they are first needed: the Linux console has only
// 64, and redefining a pair in use would repaint cells already on the screen.
class ColourPairs {
  public:
    // `available` is COLOR_PAIRS. Pair 0 is the one curses falls back to after
    // every update; it is given the colours (fg0, bg0) and never handed out for
    // others. With kNoColour for both it stands for no colours of the game at all.
    static constexpr int16_t kNoColour = -2;
    ColourPairs(int available, int16_t fg0, int16_t bg0)
        : available_(available), fg0_(fg0), bg0_(bg0) {}

    struct Lookup {
        int pair = 0;
        bool isNew = false;  // the caller must define it (init_pair)
    };
    // When every pair is taken, the closest existing one is reused: one with
    // the same background keeps windows and shadows in shape.
    // With `pairZero` false, pair 0's own colours get a pair of their own too.
    Lookup pairFor(int16_t fg, int16_t bg, bool pairZero = true);
    int used() const { return static_cast<int>(pairs_.size()); }

  private:
    struct Entry {
        int16_t fg;
        int16_t bg;
    };
    int available_;
    int16_t fg0_;
    int16_t bg0_;
    std::vector<Entry> pairs_;  // pair n is pairs_[n - 1]
};

// The attribute in which the screen changes most often, for colour pair 0:
// an update that writes only cells of pair 0 needs no colour switch, neither
// before the cells nor back to pair 0 after them. What changes from day to day
// are the figures of one row (the game's status line, which the game names), so
// the attribute most of that row's digits are written in; none when the row shows
// no digit.
std::optional<uint8_t> homeAttributeOf(const TextBuffer& buffer, int busiestRow);

// A stand-in for a CP437 glyph where the locale cannot show it: a character of
// the terminal's line-drawing set (a VT100 alternate-character code such as 'q'
// for a horizontal line) or a plain ASCII character. Always one cell.
struct GlyphFallback {
    bool lineDrawing = false;
    char ch = '?';
    bool operator==(const GlyphFallback&) const = default;
};
GlyphFallback glyphFallbackForCp437(uint8_t code);
