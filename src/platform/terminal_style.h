#pragma once

#include <cstdint>
#include <vector>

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
    // every update; it is given the colours (fg0, bg0) and never handed out for others.
    ColourPairs(int available, int16_t fg0, int16_t bg0)
        : available_(available), fg0_(fg0), bg0_(bg0) {}

    struct Lookup {
        int pair = 0;
        bool isNew = false;  // the caller must define it (init_pair)
    };
    // When every pair is taken, the closest existing one is reused: one with
    // the same background keeps windows and shadows in shape.
    Lookup pairFor(int16_t fg, int16_t bg);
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

// A stand-in for a CP437 glyph where the locale cannot show it: a character of
// the terminal's line-drawing set (a VT100 alternate-character code such as 'q'
// for a horizontal line) or a plain ASCII character. Always one cell.
struct GlyphFallback {
    bool lineDrawing = false;
    char ch = '?';
    bool operator==(const GlyphFallback&) const = default;
};
GlyphFallback glyphFallbackForCp437(uint8_t code);
