#include "frontends/vga/vga_screen.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "text/cp437.h"

namespace {

using vga::BlinkPhase;
using vga::CellPixels;
using vga::kCellHeight;
using vga::kCellWidth;
using vga::kGlyphs;

// Rows follow each other without padding: column 8 of row 2 is element 2 * 9 + 8 = 26.
uint8_t px(const CellPixels& p, int col, int row) {
    return p[static_cast<std::size_t>(row * kCellWidth + col)];
}

// Bit 7 is the leftmost pixel, so column 0 tests 0x80 and column 7 tests 0x01. Only columns 0 to 7
// exist in the font.
bool glyphBit(uint8_t ch, int col, int row) {
    return (kGlyphs[ch][static_cast<std::size_t>(row)] & (0x80 >> col)) != 0;
}

// Counts lit font pixels, out of 8 x 16 = 128; the ninth column of a cell is not part of it.
int setBits(uint8_t ch) {
    int n = 0;
    for (uint8_t row : kGlyphs[ch]) n += std::popcount(row);
    return n;
}

// The first 8 columns show the glyph in `fg` on `bg`.
void expectGlyph(const CellPixels& p, uint8_t ch, uint8_t fg, uint8_t bg) {
    for (int row = 0; row < kCellHeight; ++row) {
        for (int col = 0; col < 8; ++col) {
            // A mismatch ends this helper at the first wrong pixel, but the calling test carries
            // on.
            ASSERT_EQ(px(p, col, row), glyphBit(ch, col, row) ? fg : bg)
                << "char " << int{ch} << " col " << col << " row " << row;
        }
    }
}

TEST(VgaFont, EveryCodeTakesTheGlyphOfItsUnicodeCharacter) {
    EXPECT_EQ(vga::kGlyphCodePoints[0], U' ');  // NUL is a blank cell
    for (int code = 1; code < 256; ++code) {
        EXPECT_EQ(vga::kGlyphCodePoints[static_cast<std::size_t>(code)],
                  codePointFromCp437(static_cast<uint8_t>(code)))
            << code;
    }
}

TEST(VgaFont, GlyphsHaveTheShapesOfTheirCharacters) {
    EXPECT_EQ(setBits(' '), 0);
    EXPECT_EQ(setBits(0x00), 0);
    EXPECT_EQ(setBits(0xFF), 0);                             // no-break space
    // Every row is compared, so that stacked blocks join without a gap between the lines.
    for (uint8_t row : kGlyphs[0xDB]) EXPECT_EQ(row, 0xFF);  // full block
    for (uint8_t row : kGlyphs[0xDD]) EXPECT_EQ(row, 0xF0);  // left half block
    for (uint8_t row : kGlyphs[0xDE]) EXPECT_EQ(row, 0x0F);  // right half block
    // The shades grow darker: light, medium, dark.
    EXPECT_LT(setBits(0xB0), setBits(0xB1));
    EXPECT_LT(setBits(0xB1), setBits(0xB2));
    // Every printable character but the blanks draws something, and letters differ.
    for (int code = 1; code < 256; ++code) {
        // Code 0 is left out by the loop's start, and these two are the other blanks.
        if (code == ' ' || code == 0xFF) continue;
        EXPECT_GT(setBits(static_cast<uint8_t>(code)), 0) << code;
    }
    EXPECT_NE(kGlyphs['a'], kGlyphs[0x84]);  // ä
    EXPECT_NE(kGlyphs['O'], kGlyphs['0']);
}

// The text mode's rule: bits 0-2 are blue, green and red at two thirds, bit 3
// adds a third to all three, and colour 6 is brown, its green halved.
TEST(VgaPalette, TheSixteenColoursOfTheTextMode) {
    for (int i = 0; i < 16; ++i) {
        const auto level = [&](int bit) {
            return static_cast<uint8_t>(((i & bit) != 0 ? 0xAA : 0) + ((i & 8) != 0 ? 0x55 : 0));
        };
        vga::Rgb want{level(4), level(2), level(1)};
        if (i == 6) want.g = 0x55;
        const vga::Rgb got = vga::kPalette[static_cast<std::size_t>(i)];
        EXPECT_EQ(got, want) << "colour " << i << ": " << int{got.r} << "," << int{got.g} << ","
                             << int{got.b};
    }
    EXPECT_EQ(vga::argbPalette()[12], 0xFFFF5555u);
    EXPECT_EQ(vga::argbPalette()[1], 0xFF0000AAu);
    EXPECT_EQ(vga::rgbaBytesPalette()[1], 0xFFAA0000u);
}

TEST(VgaBlink, CharactersChangeEvery16FramesAndTheCursorEvery8AtTheTextModes70Hz) {
    // 28.322 MHz over 900 x 449 dots: a frame lasts 14.2686 ms.
    const double frameMs = 900.0 * 449.0 / 28'322.0;
    EXPECT_NEAR(1000.0 / frameMs, 70.087, 0.001);
    struct Case {
        uint64_t ms;
        vga::BlinkPhase text;
        uint64_t nextText;
        vga::BlinkPhase cursor;
        uint64_t nextCursor;
    };
    using P = vga::BlinkPhase;
    const Case cases[] = {
        {0, P::Shown, 229, P::Shown, 115},    {114, P::Shown, 229, P::Shown, 115},
        {115, P::Shown, 229, P::Hidden, 229}, {228, P::Shown, 229, P::Hidden, 229},
        {229, P::Hidden, 457, P::Shown, 343}, {457, P::Shown, 685, P::Shown, 571},
        {571, P::Shown, 685, P::Hidden, 685}, {1'000, P::Shown, 1'142, P::Shown, 1'028},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vga::blinkPhaseAt(c.ms), c.text) << c.ms;
        EXPECT_EQ(vga::nextBlinkChangeAt(c.ms), c.nextText) << c.ms;
        EXPECT_EQ(vga::cursorPhaseAt(c.ms), c.cursor) << c.ms;
        EXPECT_EQ(vga::nextCursorChangeAt(c.ms), c.nextCursor) << c.ms;
    }
    // Over ten minutes every millisecond is in the phase the frame count gives,
    // and each change comes at the first millisecond of its new phase.
    int textChanges = 0;
    int cursorChanges = 0;
    for (uint64_t ms = 1; ms <= 600'000; ++ms) {
        const uint64_t frames = ms * 28'322 / (900 * 449);
        ASSERT_EQ(vga::blinkPhaseAt(ms), (frames / 16) % 2 == 0 ? P::Shown : P::Hidden) << ms;
        ASSERT_EQ(vga::cursorPhaseAt(ms), (frames / 8) % 2 == 0 ? P::Shown : P::Hidden) << ms;
        if (vga::blinkPhaseAt(ms) != vga::blinkPhaseAt(ms - 1)) {
            ++textChanges;
            ASSERT_EQ(vga::nextBlinkChangeAt(ms - 1), ms);
        }
        if (vga::cursorPhaseAt(ms) != vga::cursorPhaseAt(ms - 1)) {
            ++cursorChanges;
            ASSERT_EQ(vga::nextCursorChangeAt(ms - 1), ms);
        }
    }
    // 4.38 cursor blinks a second, 2.19 character blinks: two changes each.
    EXPECT_EQ(cursorChanges, static_cast<int>(600'000 / frameMs / 8));
    EXPECT_EQ(textChanges, static_cast<int>(600'000 / frameMs / 16));
}

TEST(VgaBlink, AScreenBlinksWithABlinkingCharacterOrAVisibleCursorOnly) {
    TextBuffer still;
    still.at(5, 5) = Cell{'A', 0x9F};  // blinking, but white on blue shows it
    EXPECT_TRUE(vga::anythingBlinks(still));
    still.at(5, 5) = Cell{'A', 0x91};  // blinking blue on blue looks the same in both phases
    EXPECT_FALSE(vga::anythingBlinks(still));
    still.cursorVisible = true;
    still.cursorX = 80;
    still.cursorY = 25;
    EXPECT_TRUE(vga::anythingBlinks(still));
}

// A page keeps a picture for each pair of phases the screen can show: the one
// for a moment follows the characters' blink and the cursor's, each only where
// it is on the screen, and the next change comes with the faster blink there.
TEST(VgaBlink, ThePictureOfAMomentFollowsWhatBlinksOnTheScreen) {
    TextBuffer screen;
    EXPECT_EQ(vga::blinkKinds(screen), 0);
    screen.at(5, 5) = Cell{'A', 0x91};  // looks the same in both phases
    EXPECT_EQ(vga::blinkKinds(screen), 0);
    screen.at(5, 5) = Cell{'A', 0x9F};
    EXPECT_EQ(vga::blinkKinds(screen), vga::kTextBlinks);
    screen.cursorVisible = true;
    screen.cursorX = 80;
    screen.cursorY = 25;
    EXPECT_EQ(vga::blinkKinds(screen), vga::kTextBlinks | vga::kCursorBlinks);
    screen.at(5, 5) = Cell{'A', 0x1F};
    EXPECT_EQ(vga::blinkKinds(screen), vga::kCursorBlinks);

    const auto both = vga::kTextBlinks | vga::kCursorBlinks;
    for (uint64_t ms = 0; ms < 5000; ++ms) {
        const int text = vga::blinkPhaseAt(ms) == BlinkPhase::Hidden ? 1 : 0;
        const int cursor = vga::cursorPhaseAt(ms) == BlinkPhase::Hidden ? 2 : 0;
        ASSERT_EQ(vga::pictureAt(0, ms), 0) << ms;
        ASSERT_EQ(vga::pictureAt(vga::kTextBlinks, ms), text) << ms;
        ASSERT_EQ(vga::pictureAt(vga::kCursorBlinks, ms), cursor) << ms;
        ASSERT_EQ(vga::pictureAt(both, ms), text | cursor) << ms;
        ASSERT_EQ(vga::nextPictureChangeAt(vga::kTextBlinks, ms), vga::nextBlinkChangeAt(ms)) << ms;
        ASSERT_EQ(vga::nextPictureChangeAt(both, ms), vga::nextCursorChangeAt(ms)) << ms;
        // Nothing changes before the next change the function names.
        const uint64_t next = vga::nextPictureChangeAt(both, ms);
        ASSERT_EQ(vga::pictureAt(both, next - 1), vga::pictureAt(both, ms)) << ms;
        ASSERT_NE(vga::pictureAt(both, next), vga::pictureAt(both, ms)) << ms;
    }
}

// Attribute 0x1E is foreground 14 on background 1. The three codes lie outside 0xC0 to 0xDF, so
// their ninth column must be pure background even if the glyph touches column 7.
TEST(VgaCell, ALetterAndAnUmlautInTheirColoursWithABlankNinthColumn) {
    for (uint8_t ch : {uint8_t{'A'}, uint8_t{0x84}, uint8_t{0xE1}}) {  // A, ä, ß
        const CellPixels p = vga::renderCell({ch, 0x1E}, BlinkPhase::Shown, false);
        expectGlyph(p, ch, 14, 1);
        for (int row = 0; row < kCellHeight; ++row) EXPECT_EQ(px(p, 8, row), 1) << row;
    }
    // The dots of the ä stand above the body of the a.
    const CellPixels a = vga::renderCell({'a', 0x07}, BlinkPhase::Shown, false);
    const CellPixels ae = vga::renderCell({0x84, 0x07}, BlinkPhase::Shown, false);
    int dotsOnlyInUmlaut = 0;
    // Counts pixels in the top six rows that are lit in ä and dark in a; 7 and 0 are the two
    // colours of attribute 0x07. At least two are needed, one for each dot.
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 8; ++col) {
            if (px(ae, col, row) == 7 && px(a, col, row) == 0) ++dotsOnlyInUmlaut;
        }
    }
    EXPECT_GE(dotsOnlyInUmlaut, 2);
}

// VGA repeats column 7 into column 8 for codes 0xC0 to 0xDF only; otherwise horizontal lines would
// break between cells. The cases include both ends of that range and the codes just outside it,
// 0xBF and 0xE0.
TEST(VgaCell, LineDrawingCodesRepeatTheirEighthColumnSoFramesJoin) {
    struct Case {
        uint8_t ch;
        bool joins;
    };
    for (const Case c : {Case{0xC9, true}, Case{0xCD, true}, Case{0xC4, true}, Case{0xDB, true},
                         Case{0xC0, true}, Case{0xDF, true}, Case{0xBB, false}, Case{0xB3, false},
                         Case{0xBF, false}, Case{0xE0, false}, Case{0xB0, false}}) {
        const CellPixels p = vga::renderCell({c.ch, 0x1F}, BlinkPhase::Shown, false);
        expectGlyph(p, c.ch, 15, 1);
        int filled = 0;
        for (int row = 0; row < kCellHeight; ++row) {
            // Reads as (joins and bit set) ? 15 : 1, so even a joining code stays background in
            // rows where its column 7 is empty.
            const uint8_t expected = c.joins && glyphBit(c.ch, 7, row) ? 15 : 1;
            EXPECT_EQ(px(p, 8, row), expected) << int{c.ch} << " row " << row;
            filled += px(p, 8, row) == 15;
        }
        // Each of these glyphs reaches its right edge somewhere, or the case shows nothing.
        if (c.joins) {
            EXPECT_GT(filled, 0) << int{c.ch};
        }
    }
}

TEST(VgaCell, AShadeKeepsItsPatternAndABlankNinthColumn) {
    const CellPixels p = vga::renderCell({0xB0, 0x13}, BlinkPhase::Shown, false);
    expectGlyph(p, 0xB0, 3, 1);
    for (int row = 0; row < kCellHeight; ++row) EXPECT_EQ(px(p, 8, row), 1) << row;
    // More than an eighth and less than half of the 128 pixels, so the light shade is neither
    // blank nor close to solid.
    EXPECT_GT(setBits(0xB0), 16);
    EXPECT_LT(setBits(0xB0), 64);
}

// 0xBC is 1011 1100 in binary: blink set, background 3, foreground 12.
TEST(VgaCell, ABlinkingCellShowsItsForegroundOnlyInTheShownPhase) {
    // 0xBC: blinking light red on cyan; bit 7 is the blink, not a bright background.
    const Cell cell{'X', 0xBC};
    expectGlyph(vga::renderCell(cell, BlinkPhase::Shown, false), 'X', 12, 3);
    const CellPixels hidden = vga::renderCell(cell, BlinkPhase::Hidden, false);
    // All nine columns must be background, not just the eight of the glyph.
    for (uint8_t v : hidden) ASSERT_EQ(v, 3);
    // Without bit 7 both phases look the same.
    EXPECT_EQ(vga::renderCell({'X', 0x3C}, BlinkPhase::Hidden, false),
              vga::renderCell({'X', 0x3C}, BlinkPhase::Shown, false));
}

TEST(VgaCell, TheCursorIsAnUnderlineOnScanLines12And13InTheForegroundColour) {
    const Cell cell{'g', 0x4E};
    const CellPixels shown = vga::renderCell(cell, BlinkPhase::Shown, true);
    const CellPixels plain = vga::renderCell(cell, BlinkPhase::Shown, false);
    for (int row = 0; row < kCellHeight; ++row) {
        for (int col = 0; col < kCellWidth; ++col) {
            const bool underline = row == 12 || row == 13;
            EXPECT_EQ(px(shown, col, row), underline ? 14 : px(plain, col, row))
                << col << "," << row;
        }
    }
    EXPECT_EQ(vga::renderCell(cell, BlinkPhase::Hidden, true), plain);
}

TEST(VgaCell, TheCursorKeepsItsOwnPhaseApartFromTheCharactersBlink) {
    const Cell cell{'g', 0xCE};  // blinking yellow on red
    const CellPixels charShownCursorHidden =
        vga::renderCell(cell, BlinkPhase::Shown, true, BlinkPhase::Hidden);
    EXPECT_EQ(charShownCursorHidden, vga::renderCell(cell, BlinkPhase::Shown, false));
    const CellPixels charHiddenCursorShown =
        vga::renderCell(cell, BlinkPhase::Hidden, true, BlinkPhase::Shown);
    const CellPixels hiddenChar = vga::renderCell(cell, BlinkPhase::Hidden, false);
    for (int row = 0; row < kCellHeight; ++row) {
        for (int col = 0; col < kCellWidth; ++col) {
            const bool underline = row == 12 || row == 13;
            EXPECT_EQ(px(charHiddenCursorShown, col, row),
                      underline ? 14 : px(hiddenChar, col, row))
                << col << "," << row;
        }
    }
}

// Draws into a buffer with wider rows and compares every pixel of all 80 x 25 cells with
// renderCell. The marked cells include the first and last one, to catch an offset at either
// corner.
TEST(VgaScreen, CellsLandAtTheirPlaceAndOnlyBlinkingOnesChangeWithThePhase) {
    TextBuffer buffer;
    buffer.at(1, 1) = {0xC9, 0x1F};
    buffer.at(80, 25) = {'Z', 0x70};
    buffer.at(40, 12) = {'B', 0x8A};
    buffer.at(41, 12) = {'C', 0x88};  // blinks, but dark grey on black is not dark grey
    buffer.at(42, 12) = {'D', 0x80};  // blinks black on black: nothing to see change
    buffer.cursorX = 10;
    buffer.cursorY = 3;
    buffer.cursorVisible = true;
    const int pitch = vga::kScreenWidth + 7;  // rows may be wider than the screen
    // The fill value marks pixels that were never written.
    std::vector<uint32_t> pixels(static_cast<std::size_t>(pitch * vga::kScreenHeight), 0xDEAD);
    const auto colours = vga::argbPalette();
    vga::drawScreen(buffer, BlinkPhase::Shown, colours, pixels, pitch);
    // Steps by `pitch`, not by the screen width; mixing them up would shift each row by another 7
    // pixels.
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * pitch + x)]; };
    for (int y = 1; y <= 25; ++y) {
        for (int x = 1; x <= 80; ++x) {
            const CellPixels expected =
                vga::renderCell(buffer.at(x, y), BlinkPhase::Shown, x == 10 && y == 3);
            for (int row = 0; row < kCellHeight; ++row) {
                for (int col = 0; col < kCellWidth; ++col) {
                    // Cells count from 1 and pixels from 0: cell 40,12 starts at pixel 39 * 9 =
                    // 351, 11 * 16 = 176.
                    ASSERT_EQ(at((x - 1) * 9 + col, (y - 1) * 16 + row),
                              colours[px(expected, col, row)])
                        << x << "," << y;
                }
            }
        }
    }
    EXPECT_EQ(at(vga::kScreenWidth, 0), 0xDEADu);  // the padding of a row stays untouched
    EXPECT_TRUE(vga::changesWithBlink(buffer, 40, 12));
    EXPECT_TRUE(vga::changesWithBlink(buffer, 41, 12));
    // Bit 7 alone is not enough: with foreground and background both 0 the two phases give the
    // same pixels, so there is nothing to redraw.
    EXPECT_FALSE(vga::changesWithBlink(buffer, 42, 12));
    EXPECT_TRUE(vga::changesWithBlink(buffer, 10, 3));  // the cursor
    EXPECT_FALSE(vga::changesWithBlink(buffer, 80, 25));
    buffer.cursorVisible = false;
    // The cell under the cursor does not blink by itself, so hiding the cursor ends the change.
    EXPECT_FALSE(vga::changesWithBlink(buffer, 10, 3));
}

}  // namespace
