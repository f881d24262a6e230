/*
 * Checks how DOS screen attributes and CP437 codes are reduced to what a character terminal can
 * show. The style tests split an attribute byte into colours, bold, blink and reverse for a given
 * number of colours. The ColourPairs tests follow an allocator with state: its answer depends on
 * earlier requests, so the order of the calls matters in them. The remaining tests cover choosing
 * an attribute from the digits of a screen row and replacing CP437 glyphs by line-drawing codes or
 * ASCII.
 */
#include "frontends/terminal/terminal_style.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "text/screen_text.h"

namespace {

// VGA keeps blue in bit 0 and red in bit 2, ANSI the other way round, so translating swaps these
// two bits and leaves green and brightness alone: cyan 3 (011) becomes 6 (110), and 9 becomes 12.
TEST(TerminalStyle, VgaColourNumbersAreTranslatedNotCopied) {
    // VGA: black blue green cyan red magenta brown grey, then the bright ones.
    // ANSI: black red green yellow blue magenta cyan white.
    const int16_t expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int vga = 0; vga < 16; ++vga) EXPECT_EQ(ansiColourOfVga(vga), expected[vga]) << vga;
}

// The low four bits of `attr` are the foreground, bits 4 to 6 the background and bit 7 the blink.
// The style lists foreground, background, bold, blink and reverse, in ANSI numbers or -1 for no
// colour.
struct StyleCase {
    uint8_t attr;
    int colours;
    TerminalStyle style;
};

// 0x8C shows the steps: bit 7 gives blink, the background is 0 and the foreground 12. With 16
// colours 12 translates to 9; with 8 the brightness moves into bold and 4 translates to 1. Without
// colours, bold and blink remain and a light background turns into reverse.
TEST(TerminalStyle, RolesOfBothSchemesOnEveryKindOfTerminal) {
    const StyleCase cases[] = {
        // 16 colours: bright foregrounds are colours 8-15.
        {0x0E, 16, {11, 0, false, false, false}},   // yellow on black
        {0x50, 16, {0, 5, false, false, false}},    // black on magenta
        {0x8C, 16, {9, 0, false, true, false}},     // light red, blinking
        {0x0A, 16, {10, 0, false, false, false}},   // light green
        {0x0F, 16, {15, 0, false, false, false}},   // white
        {0x70, 16, {0, 7, false, false, false}},    // black on light grey
        {0x1F, 256, {15, 4, false, false, false}},  // white on blue
        {0x4E, 256, {11, 1, false, false, false}},  // yellow on red
        // 8 colours: the dark colour in bold.
        {0x0E, 8, {3, 0, true, false, false}},
        {0x8C, 8, {1, 0, true, true, false}},
        {0x07, 8, {7, 0, false, false, false}},
        {0x50, 8, {0, 5, false, false, false}},
        // No colour: light backgrounds in reverse video.
        {0x70, 0, {-1, -1, false, false, true}},
        {0x0F, 0, {-1, -1, true, false, false}},
        {0x8F, 0, {-1, -1, true, true, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(terminalStyleFor(c.attr, c.colours), c.style)
            << "attr " << int{c.attr} << " colours " << c.colours;
}

// The first request for a combination takes a fresh number from 1 up and says so in `isNew`.
// Repeating it returns the same number as not new and leaves used() at 2.
TEST(ColourPairs, HandsOutEachCombinationOnceAndReusesIt) {
    ColourPairs pairs(256, -1, -1);
    const auto first = pairs.pairFor(15, 0);
    const auto second = pairs.pairFor(0, 7);
    EXPECT_TRUE(first.isNew);
    EXPECT_TRUE(second.isNew);
    EXPECT_NE(first.pair, second.pair);
    EXPECT_GE(first.pair, 1);
    const auto again = pairs.pairFor(15, 0);
    EXPECT_EQ(again.pair, first.pair);
    EXPECT_FALSE(again.isNew);
    EXPECT_EQ(pairs.used(), 2);
}

TEST(ColourPairs, ExhaustionOnTheLinuxConsoleFallsBackToTheSameBackground) {
    // 64 pairs, pair 0 reserved: 63 of the 64 combinations of 8 colours fit.
    ColourPairs pairs(64, -1, -1);
    // 63 different numbers, each between 1 and 63, prove that no pair was handed out twice or left
    // over.
    std::set<int> handedOut;
    for (int16_t bg = 0; bg < 8; ++bg)
        for (int16_t fg = 0; fg < 8; ++fg) {
            // Held back so that it is the one combination requested when the table is already
            // full.
            if (fg == 7 && bg == 7) continue;
            const auto l = pairs.pairFor(fg, bg);
            EXPECT_TRUE(l.isNew);
            EXPECT_GE(l.pair, 1);
            EXPECT_LE(l.pair, 63);
            handedOut.insert(l.pair);
        }
    EXPECT_EQ(handedOut.size(), 63u);
    // No number is free, so an existing pair is returned and must not be marked as new. It may
    // differ from the request in its foreground.
    const auto last = pairs.pairFor(7, 7);
    EXPECT_FALSE(last.isNew);
    ASSERT_GE(last.pair, 1);
    // The reused pair has the light grey background the cell asked for.
    int reusedBg = -1;
    // A pair number does not reveal its colours. The probe repeats the same requests in the same
    // order and so assigns the same numbers, which leads from the number back to its background.
    ColourPairs probe(64, -1, -1);
    for (int16_t bg = 0; bg < 8 && reusedBg < 0; ++bg)
        for (int16_t fg = 0; fg < 8; ++fg) {
            if (fg == 7 && bg == 7) continue;
            if (probe.pairFor(fg, bg).pair == last.pair) reusedBg = bg;
        }
    EXPECT_EQ(reusedBg, 7);
}

// The last two constructor arguments are the colours pair 0 already has. A request for them gets
// 0, is not new and does not count in used(), which is 1 after the single other combination.
TEST(ColourPairs, PairZeroKeepsItsColours) {
    ColourPairs pairs(64, 15, 0);
    EXPECT_EQ(pairs.pairFor(15, 0).pair, 0);
    EXPECT_FALSE(pairs.pairFor(15, 0).isNew);
    EXPECT_EQ(pairs.pairFor(0, 7).pair, 1);
    EXPECT_EQ(pairs.used(), 1);
}

// Passing false rules out pair 0 as the answer, so its colours get a pair of their own. That twin
// is remembered for further calls with false, but default calls must not find it.
TEST(ColourPairs, PairZerosColoursCanHaveATwin) {
    ColourPairs pairs(64, 11, 0);
    const ColourPairs::Lookup twin = pairs.pairFor(11, 0, false);
    EXPECT_EQ(twin.pair, 1);
    EXPECT_TRUE(twin.isNew);
    EXPECT_EQ(pairs.pairFor(11, 0, false).pair, 1);
    EXPECT_FALSE(pairs.pairFor(11, 0, false).isNew);
    // Everyone else still gets pair 0 for these colours.
    EXPECT_EQ(pairs.pairFor(11, 0).pair, 0);
    EXPECT_EQ(pairs.pairFor(0, 5).pair, 2);
}

// kNoColour matches none of these requests, yet number 0 stays reserved: the first combination
// gets 1.
TEST(ColourPairs, WithoutColoursOfItsOwnPairZeroIsNobodys) {
    ColourPairs pairs(64, ColourPairs::kNoColour, ColourPairs::kNoColour);
    EXPECT_EQ(pairs.pairFor(7, 0).pair, 1);
    EXPECT_EQ(pairs.pairFor(3, 0).pair, 2);
    EXPECT_EQ(pairs.pairFor(7, 0).pair, 1);
}

// Digits are counted per attribute in one row. In the first case the date has 8 and the amount 6,
// so 0x0E wins with 14 to none.
TEST(HomeAttribute, TheAttributeOfMostDigitsOfTheStatusLine) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string_view, uint8_t>> row23;  // text runs from column 1
        std::optional<uint8_t> home;
    };
    const Case cases[] = {
        {"date and money in the value colour, labels elsewhere",
         {{"DATUM: ", 0x0B}, {"02.01.1993 ", 0x0E}, {"KAPITAL: 1000.00", 0x0E}},
         0x0E},
        {"digits decide, not letters", {{"KAPITAL KAPITAL ", 0x70}, {"12", 0x0F}}, 0x0F},
        {"more digits win", {{"12", 0x0F}, {"345", 0x1E}}, 0x1E},
        {"a tie goes to the left", {{"12", 0x0F}, {"34", 0x1E}}, 0x0F},
        {"no digit: no opinion", {{"Weiter mit [SPACE]", 0x0E}}, std::nullopt},
    };
    for (const Case& c : cases) {
        TextBuffer buffer;
        // Digits elsewhere do not count.
        buffer.at(1, 22) = {'7', 0x4F};
        // If either neighbouring row were counted, the case without digits would return 0x4F
        // instead of nullopt.
        buffer.at(2, 24) = {'7', 0x4F};
        int x = 1;
        for (const auto& [text, attr] : c.row23)
            for (char ch : text) buffer.at(x++, 23) = {static_cast<uint8_t>(ch), attr};
        EXPECT_EQ(homeAttributeOf(buffer, 23), c.home) << c.name;
    }
}

// With a limit of 1 the reserved pair 0 is the only one there is.
TEST(ColourPairs, WithoutAnyPairEverythingUsesTheTerminalsOwn) {
    ColourPairs pairs(1, 15, 0);
    EXPECT_EQ(pairs.pairFor(15, 0).pair, 0);
    EXPECT_FALSE(pairs.pairFor(15, 0).isNew);
}

// The letters are the VT100 line-drawing codes curses uses. That set has no double lines, so ═ and
// ─ share q, and ╒, ╔ and ┌ share l.
TEST(GlyphFallback, FramesBecomeLineDrawing) {
    struct Case {
        std::string_view glyph;
        char acs;
    };
    const Case cases[] = {
        {"═", 'q'}, {"─", 'q'}, {"║", 'x'}, {"│", 'x'}, {"╒", 'l'}, {"╔", 'l'},
        {"┌", 'l'}, {"╕", 'k'}, {"╗", 'k'}, {"┐", 'k'}, {"╘", 'm'}, {"╚", 'm'},
        {"└", 'm'}, {"╛", 'j'}, {"╝", 'j'}, {"┘", 'j'}, {"├", 't'}, {"┤", 'u'},
        {"┴", 'v'}, {"┬", 'w'}, {"┼", 'n'}, {"↑", '-'}, {"↓", '.'},
    };
    for (const auto& c : cases) {
        const std::string code = cp437Bytes(c.glyph);
        // Fatal, because code[0] below stands for the glyph only if it converts to exactly one
        // byte.
        ASSERT_EQ(code.size(), 1u) << c.glyph;
        EXPECT_EQ(glyphFallbackForCp437(static_cast<uint8_t>(code[0])),
                  (GlyphFallback{true, c.acs}))
            << c.glyph;
    }
}

TEST(GlyphFallback, ShadesStayDistinctAndLettersLoseTheirAccents) {
    const auto of = [](std::string_view utf8) {
        return glyphFallbackForCp437(static_cast<uint8_t>(cp437Bytes(utf8)[0]));
    };
    // The logo's ▓ letters stand on a ░ background: they must not look alike.
    EXPECT_EQ(of("░"), (GlyphFallback{true, 'a'}));
    // 0 is the solid block and a the checkerboard.
    EXPECT_EQ(of("▓"), (GlyphFallback{true, '0'}));
    const std::pair<std::string_view, char> letters[] = {
        {"ä", 'a'}, {"ö", 'o'}, {"ü", 'u'}, {"Ä", 'A'}, {"Ö", 'O'},
        {"Ü", 'U'}, {"ß", 's'}, {"é", 'e'}, {"Σ", 'S'}, {"µ", 'u'},
    };
    for (const auto& [glyph, ascii] : letters)
        EXPECT_EQ(of(glyph), (GlyphFallback{false, ascii})) << glyph;
}

TEST(GlyphFallback, EveryCodeTakesExactlyOnePrintableCell) {
    // The codes accepted as line drawing.
    const std::string_view acsCodes = "`afgjklmnqtuvwxyz{}~-.,+0h";
    for (int code = 0; code < 256; ++code) {
        const GlyphFallback g = glyphFallbackForCp437(static_cast<uint8_t>(code));
        if (g.lineDrawing) {
            EXPECT_NE(acsCodes.find(g.ch), std::string_view::npos) << code;
        } else {
            // From space to tilde: control characters and DEL would not fill a cell and could
            // disturb the layout.
            EXPECT_GE(g.ch, 0x20) << code;
            EXPECT_LT(g.ch, 0x7F) << code;
        }
        // Printable ASCII must come through unchanged.
        if (code >= 0x20 && code < 0x7F) {
            EXPECT_EQ(g, (GlyphFallback{false, static_cast<char>(code)}));
        }
    }
}

}  // namespace
