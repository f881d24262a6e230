/*
 * Checks the drawing, sound and key calls behind `t.ui()` against a headless console. Drawing
 * changes a buffer of 80 by 25 cells, counted from 1, and `t.buffer()` looks at it directly; the
 * console gets it only when a delay, a tone or a key read presents it. The calls share a cursor
 * and a current colour, and many leave another colour behind than they found. The tests therefore
 * set a colour the call should not keep, then check both the cells and the colour left current.
 * Cases in a loop start from a new `TestGame` wherever an earlier drawing could hide a mistake.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/test_game.h"
#include "text/screen_text.h"

namespace {

// The glyph is a string because a box or shade character takes several bytes in UTF-8, which
// `std::string(n, c)` can't repeat.
std::string repeat(const std::string& glyph, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += glyph;
    return s;
}

// The attributes are VGA text bytes: the low four bits are the foreground, bits 4 to 6 the
// background and bit 7 blinks. 0x50 is black on magenta, 0x8C blinking light red on black.
struct RoleCase {
    Role role;
    uint8_t colourAttr;
    uint8_t monoAttr;
};

TEST(ColourRoles, EachRoleHasItsAttributeInBothSchemes) {
    const RoleCase cases[] = {
        {Role::Normal, 0x0E, 0x0F},
        {Role::Highlight, 0x50, 0x70},
        {Role::Alert, 0x8C, 0x8F},
        {Role::Secondary, 0x0A, 0x07},
    };
    TestGame t;
    for (const RoleCase& c : cases) {
        t.state().colourDisplay = 1;
        // The role is set again after every change of `colourDisplay`, since the current attribute
        // doesn't follow the scheme by itself.
        t.ui().setRole(c.role);
        EXPECT_EQ(t.ui().currentAttr(), c.colourAttr);
        t.state().colourDisplay = 0;
        t.ui().setRole(c.role);
        EXPECT_EQ(t.ui().currentAttr(), c.monoAttr);
        t.state().colourDisplay = 2;  // anything but 1 is monochrome
        t.ui().setRole(c.role);
        EXPECT_EQ(t.ui().currentAttr(), c.monoAttr);
    }
}

TEST(ColourRoles, OnlyAlertBlinks) {
    TestGame t;
    for (const uint8_t scheme : {uint8_t{0}, uint8_t{1}}) {
        t.state().colourDisplay = scheme;
        // Bit 7 of the attribute is the blink bit: 0x8C and 0x8F have it, the other roles' values
        // stay below 0x80.
        EXPECT_TRUE(t.ui().roleAttr(Role::Alert) & 0x80);
        for (Role r : {Role::Normal, Role::Highlight, Role::Secondary})
            EXPECT_FALSE(t.ui().roleAttr(r) & 0x80);
    }
}

// The attribute is worked out when the colour is set and then kept. A change of scheme shows only
// after the next call that sets a colour; cells already written keep their byte.
TEST(ColourRoles, SchemeIsReadWhenTheRoleIsSet) {
    TestGame t;
    t.state().colourDisplay = 1;
    t.ui().setNormalColour();
    t.state().colourDisplay = 0;
    t.ui().writeCentred(1, 80, 1, "a"_cp);
    EXPECT_EQ(t.buffer().attr(40, 1), 0x0E);  // still the colour drawn with
    t.ui().setNormalColour();
    t.ui().writeCentred(1, 80, 2, "a"_cp);
    EXPECT_EQ(t.buffer().attr(40, 2), 0x0F);
}

// `write` and `writeChar` share one cursor: "ab" takes columns 5 and 6, 'c' takes 7, and the
// cursor waits on 8.
TEST(Writing, UsesCurrentColourAndAdvancesTheCursor) {
    TestGame t;
    t.ui().setAlertColour();
    t.ui().gotoXY(5, 7);
    t.ui().write("ab"_cp);
    t.ui().writeChar('c');
    const ScreenView v = t.buffer();
    EXPECT_EQ(v.text(5, 7, 3), "abc");
    EXPECT_EQ(v.roleOf(5, 7, 3), Role::Alert);
    EXPECT_TRUE(v.blink(6, 7));
    EXPECT_EQ(t.ui().cursorX(), 8);
    EXPECT_EQ(t.ui().cursorY(), 7);
}

// Columns 78 to 80 take "abc"; the rest goes on in row 4, which leaves the cursor on column 3.
TEST(Writing, ContinuesAtColumnOneOfTheNextRow) {
    TestGame t;
    t.ui().gotoXY(78, 3);
    t.ui().write("abcde"_cp);
    EXPECT_EQ(t.buffer().text(78, 3, 3), "abc");
    EXPECT_EQ(t.buffer().text(1, 4, 2), "de");
    EXPECT_EQ(t.ui().cursorX(), 3);
    EXPECT_EQ(t.ui().cursorY(), 4);
}

// Four cells are left from column 77 of the last row, so "abcd" is written and "efgh" is dropped.
// Screens rely on this when they fill row 25 to its end: a scroll would push the top row out.
TEST(Writing, StopsAtTheLastCellWithoutScrolling) {
    TestGame t;
    t.ui().gotoXY(1, 1);
    t.ui().write("top"_cp);
    t.ui().gotoXY(77, 25);
    t.ui().write("abcdefgh"_cp);
    const ScreenView v = t.buffer();
    EXPECT_EQ(v.text(77, 25, 4), "abcd");
    EXPECT_EQ(v.text(1, 1, 3), "top");  // nothing wrapped onto the top or scrolled
    EXPECT_EQ(v.text(1, 24, 5), "     ");
    // The full last row blocks nothing for good: after a new `gotoXY` writing works again.
    t.ui().gotoXY(1, 25);
    t.ui().write("x"_cp);
    EXPECT_EQ(t.buffer().text(1, 25, 1), "x");
}

TEST(Writing, CoordinatesOutsideTheScreenAreKeptOnIt) {
    TestGame t;
    // Each coordinate is brought to the nearest edge by itself: column 0 becomes 1, row 30 becomes
    // 25.
    t.ui().gotoXY(0, 30);
    EXPECT_EQ(t.ui().cursorX(), 1);
    EXPECT_EQ(t.ui().cursorY(), 25);
    const std::string longText(90, 'z');
    // Centring 90 characters in 80 columns would start left of the screen. The start is held at
    // column 1, and the ten characters too many run on into row 4 as with any `write`.
    t.ui().writeCentred(1, 80, 3, ScreenText::fromCp437(longText));
    EXPECT_EQ(t.buffer().text(1, 3, 80), std::string(80, 'z'));
    EXPECT_EQ(t.buffer().text(1, 4, 10), std::string(10, 'z'));
}

TEST(Clearing, ScreenAndBottomLineInTheCurrentColour) {
    TestGame t;
    t.ui().gotoXY(1, 24);
    t.ui().write("keep"_cp);
    t.ui().gotoXY(3, 25);
    t.ui().write("help text"_cp);
    // Both clearing calls fill with the current colour, so it must be set before them. They differ
    // in where they leave the cursor: at the start of row 25 here, at the top left after
    // `clearScreen`.
    t.ui().setNormalColour();
    t.ui().clearBottomLine();
    EXPECT_EQ(t.buffer().trimmedRow(25), "");
    EXPECT_EQ(t.buffer().roleOf(1, 25, 80), Role::Normal);
    EXPECT_EQ(t.buffer().text(1, 24, 4), "keep");
    EXPECT_EQ(t.ui().cursorX(), 1);
    EXPECT_EQ(t.ui().cursorY(), 25);

    t.ui().setHighlightColour();
    t.ui().clearScreen();
    for (int y = 1; y <= 25; ++y) {
        EXPECT_EQ(t.buffer().trimmedRow(y), "");
        EXPECT_EQ(t.buffer().roleOf(1, y, 80), Role::Highlight);
    }
    EXPECT_EQ(t.ui().cursorX(), 1);
    EXPECT_EQ(t.ui().cursorY(), 1);
}

TEST(Cursor, OnAndOffSwitchTheVisibleCursor) {
    TestGame t;
    t.ui().cursorOn();
    EXPECT_TRUE(t.buffer().cursorVisible());
    t.ui().cursorOff();
    EXPECT_FALSE(t.buffer().cursorVisible());
}

// The tests join single cells in the order of these strings, so the order of the characters
// matters. Styles 3 and 4 mix double horizontal lines with single vertical ones and need corners
// of their own.
struct FrameCase {
    int style;
    const char* corners;  // top-left, top-right, bottom-right, bottom-left
    const char* edges;    // top, bottom, left, right
};

TEST(DrawFrame, EveryStyleDrawsItsCharacters) {
    const FrameCase cases[] = {
        {1, "┌┐┘└", "──││"}, {2, "╔╗╝╚", "══║║"},  {3, "╒╕┘└", "═─││"}, {4, "╒╕╛╘", "══││"},
        {5, "░░░░", "░░░░"}, {6, "▒▒▒▒", "▒▒▒▒"},  {7, "▓▓▓▓", "▓▓▓▓"}, {8, "    ", "    "},
        {9, "    ", "    "}, {10, "░░░░", "░░░░"},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.style);
        TestGame t;
        // The shade gives the inside something to lose: a frame that also filled its body would
        // wipe it out, and the blank frames of styles 8 and 9 stand out against it.
        t.ui().fillShade(1, 1, 80, 24);
        t.ui().drawFrame(10, 5, 14, 8, c.style);
        const ScreenView v = t.buffer();
        const std::string corners =
            v.text(10, 5, 1) + v.text(14, 5, 1) + v.text(14, 8, 1) + v.text(10, 8, 1);
        EXPECT_EQ(corners, c.corners);
        const std::string edges =
            v.text(12, 5, 1) + v.text(12, 8, 1) + v.text(10, 6, 1) + v.text(14, 7, 1);
        EXPECT_EQ(edges, c.edges);
        // The edge has to run from corner to corner: all three cells between columns 10 and 14
        // must equal the middle one.
        EXPECT_EQ(v.text(11, 5, 3), v.text(12, 5, 1) + v.text(12, 5, 1) + v.text(12, 5, 1));
        EXPECT_EQ(v.text(11, 6, 3), "░░░");  // the inside stays as it was
        EXPECT_EQ(t.ui().currentAttr(), t.ui().roleAttr(Role::Normal));
    }
}

TEST(DrawFrame, StylesEightToTenChooseTheirColourOthersUseTheCurrentOne) {
    const std::pair<int, Role> cases[] = {
        {1, Role::Alert},     {4, Role::Alert},  {7, Role::Alert},
        {8, Role::Highlight}, {9, Role::Normal}, {10, Role::Normal},
    };
    for (const auto& [style, role] : cases) {
        SCOPED_TRACE(style);
        TestGame t;
        // Alert is the one to start from because no style picks it: where it is found afterwards,
        // the frame kept the caller's colour.
        t.ui().setAlertColour();
        t.ui().drawFrame(10, 5, 14, 8, style);
        EXPECT_EQ(t.buffer().roleOf(10, 5, 5), role);
        EXPECT_EQ(t.buffer().role(14, 7), role);
    }
}

TEST(DrawFrame, StatusBoxHasDoubleLinesAndSidesOnTheMiddleRowOnly) {
    TestGame t;
    t.ui().fillShade(1, 1, 80, 24);
    t.ui().setHighlightColour();
    t.ui().drawFrame(5, 22, 75, 24, 4);
    const ScreenView v = t.buffer();
    // Columns 5 and 75 hold the corners, which leaves 75 - 5 - 1 = 69 cells for the line between
    // them.
    const std::string doubleLine = repeat("═", 69);
    for (int row : {22, 24}) {
        EXPECT_EQ(v.text(6, row, 69), doubleLine);
        EXPECT_EQ(v.text(4, row, 1), "░");
        EXPECT_EQ(v.text(76, row, 1), "░");
    }
    EXPECT_EQ(v.text(5, 22, 1), "╒");
    EXPECT_EQ(v.text(75, 22, 1), "╕");
    EXPECT_EQ(v.text(5, 24, 1), "╘");
    EXPECT_EQ(v.text(75, 24, 1), "╛");
    EXPECT_EQ(v.text(5, 23, 1), "│");
    EXPECT_EQ(v.text(75, 23, 1), "│");
    EXPECT_EQ(v.text(6, 23, 69), repeat("░", 69));
    // With rows 22 and 24 as edges, only row 23 may have sides. A loop one step too long would put
    // a "│" in the row above or below the box.
    EXPECT_EQ(v.text(1, 21, 80).find("│"), std::string::npos);
    EXPECT_EQ(v.text(1, 25, 80).find("│"), std::string::npos);
}

// The smallest frame, two by two: the ranges between the corners are empty, and no edge may be
// drawn for them, nor a side in row 7.
TEST(DrawFrame, AdjacentCornersHaveNoEdgesBetween) {
    TestGame t;
    t.ui().drawFrame(10, 5, 11, 6, 1);
    const ScreenView v = t.buffer();
    EXPECT_EQ(v.text(10, 5, 3), "┌┐ ");
    EXPECT_EQ(v.text(10, 6, 3), "└┘ ");
    EXPECT_EQ(v.text(10, 7, 2), "  ");
}

// The right side and the bottom lie outside the screen and are left out cell by cell. Unlike
// `write`, the top edge must not go on in the next row after column 80, which columns 1 to 3 of
// row 25 would show.
TEST(DrawFrame, PartlyOffScreenIsClipped) {
    TestGame t;
    t.ui().drawFrame(78, 24, 82, 26, 1);
    const ScreenView v = t.buffer();
    EXPECT_EQ(v.text(78, 24, 3), "┌──");
    EXPECT_EQ(v.text(78, 25, 1), "│");
    EXPECT_EQ(v.text(1, 25, 3), "   ");  // nothing wrapped round
}

// The backgrounds are those of Highlight: 5 from 0x50 in colour, 7 from 0x70 in monochrome.
struct WindowSchemeCase {
    uint8_t colourDisplay;
    int bodyBackground;  // VGA colour number
};

// The shadow is what can be seen of a rectangle of the window's size moved two columns right and
// one row down: the window covers 10 to 30 by 5 to 10, the rectangle 12 to 32 by 6 to 11.
TEST(DrawWindow, BodyFrameAndShadowInBothSchemes) {
    for (const WindowSchemeCase c : {WindowSchemeCase{1, 5}, WindowSchemeCase{0, 7}}) {
        SCOPED_TRACE(int{c.colourDisplay});
        TestGame t;
        t.state().colourDisplay = c.colourDisplay;
        t.ui().fillShade(1, 1, 80, 24);
        t.ui().drawWindow(10, 5, 30, 10);
        const ScreenView v = t.buffer();
        // Frame and body: black on magenta or light grey.
        for (auto [x, y] : {std::pair{10, 5}, {20, 5}, {30, 10}, {10, 7}, {20, 7}, {29, 9}}) {
            EXPECT_EQ(v.fg(x, y), 0) << x << "," << y;
            EXPECT_EQ(v.bg(x, y), c.bodyBackground) << x << "," << y;
        }
        EXPECT_EQ(v.text(10, 5, 3), "╒══");
        EXPECT_EQ(v.text(30, 10, 1), "╛");
        EXPECT_EQ(v.text(11, 6, 19), std::string(19, ' '));
        // Shadow: black blanks, a band two columns wide on the right from row 6 to
        // row 11 and a band one row high below from column 12 to column 32.
        auto expectShadow = [&](int x, int y) {
            EXPECT_EQ(v.text(x, y, 1), " ") << x << "," << y;
            EXPECT_EQ(v.bg(x, y), 0) << x << "," << y;
            // The shadow is blanks in Normal, whose background is black in both schemes, so it
            // needs no role of its own.
            EXPECT_EQ(v.role(x, y), Role::Normal) << x << "," << y;
        };
        for (int y = 6; y <= 11; ++y)
            for (int x = 31; x <= 32; ++x) expectShadow(x, y);
        for (int x = 12; x <= 32; ++x) expectShadow(x, 11);
        // Cells just outside the shadow keep the desktop.
        for (auto [x, y] : {std::pair{31, 5}, {32, 5}, {33, 6}, {11, 11}, {10, 11}, {20, 12}})
            EXPECT_EQ(v.text(x, y, 1), "░") << x << "," << y;
        EXPECT_EQ(t.ui().currentAttr(), t.ui().roleAttr(Role::Normal));
    }
}

// Unlike `drawWindow`, which ends in Normal, this leaves Highlight set. Text written straight
// after it matches the box, and a caller that wants another colour has to set it.
TEST(DrawShadowBox, LeavesHighlightCurrent) {
    TestGame t;
    t.ui().drawShadowBox(10, 5, 20, 8);
    EXPECT_EQ(t.ui().currentAttr(), t.ui().roleAttr(Role::Highlight));
    EXPECT_EQ(t.buffer().text(10, 5, 1), " ");  // no frame
}

TEST(Fills, BlankAndShadeInHighlightThenNormal) {
    TestGame t;
    t.ui().setAlertColour();
    // The corners are given as x1, y1, x2, y2 and belong to the area: columns 3 to 6 by rows 4 to
    // 5.
    t.ui().fillShade(3, 4, 6, 5);
    EXPECT_EQ(t.buffer().text(3, 4, 4), "░░░░");
    EXPECT_EQ(t.buffer().text(3, 5, 4), "░░░░");
    EXPECT_EQ(t.buffer().text(7, 4, 1), " ");
    EXPECT_EQ(t.buffer().roleOf(3, 5, 4), Role::Highlight);
    EXPECT_EQ(t.ui().currentAttr(), t.ui().roleAttr(Role::Normal));
    t.ui().setAlertColour();
    // Blanks the two middle cells of the shaded row, so both ends of the range are checked:
    // columns 3 and 6 keep their shade.
    t.ui().fillBlank(4, 4, 5, 4);
    EXPECT_EQ(t.buffer().text(3, 4, 4), "░  ░");
    EXPECT_EQ(t.buffer().roleOf(4, 4, 2), Role::Highlight);
    EXPECT_EQ(t.ui().currentAttr(), t.ui().roleAttr(Role::Normal));
}

struct WriteAtCase {
    int style;
    std::optional<Role> textRole;  // nullopt: nothing written
};

// A style that writes also leaves Normal current. Styles 0 and 4 return without touching the
// buffer or the colour, so the Alert set before is still there.
TEST(WriteAt, StyleChoosesTheRoleAndOthersWriteNothing) {
    const WriteAtCase cases[] = {
        {1, Role::Highlight}, {2, Role::Normal}, {3, Role::Secondary},
        {0, std::nullopt},    {4, std::nullopt},
    };
    for (const WriteAtCase& c : cases) {
        SCOPED_TRACE(c.style);
        TestGame t;
        t.ui().setAlertColour();
        const TextBuffer before = t.ui().buffer();
        t.ui().writeAt(7, 9, "Wert"_cp, static_cast<Style>(c.style));
        if (c.textRole) {
            EXPECT_EQ(t.buffer().text(7, 9, 4), "Wert");
            EXPECT_EQ(t.buffer().roleOf(7, 9, 4), c.textRole);
            EXPECT_EQ(t.ui().currentAttr(), t.ui().roleAttr(Role::Normal));
        } else {
            EXPECT_EQ(t.ui().buffer(), before);
            EXPECT_EQ(t.ui().currentAttr(), t.ui().roleAttr(Role::Alert));
        }
    }
}

// The start column is (x1 + x2 - length) / 2 without the remainder. "DIREKTWAHL" in 11 to 42 gives
// (53 - 10) / 2 = 21, which leaves 10 cells on the left and 12 on the right; the 41 characters of
// the title give (81 - 41) / 2 = 20.
TEST(WriteCentred, StartColumns) {
    const struct {
        int x1, x2, row;
        std::string text;
        int column;
    } cases[] = {
        {1, 80, 3, "---   K A L M E R A N T O   1 9 9 3   ---", 20},
        {1, 80, 25, "Weiter mit [SPACE]!!!", 30},
        {1, 80, 25, std::string(69, 'h'), 6},
        {11, 42, 12, "DIREKTWAHL", 21},
        {11, 30, 6, "--- HAUPTMENU ---", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TestGame t;
        t.ui().writeCentred(c.x1, c.x2, c.row, ScreenText::fromCp437(c.text));
        EXPECT_EQ(t.buffer().find(c.row, c.text), c.column);
        EXPECT_EQ(t.buffer().trimmedRow(c.row), c.text);
    }
}

// Day 0 would be 1 January 1993, so day 59, after 31 + 28 days, is 1 March and day 365 is the next
// New Year. The date takes the current colour.
TEST(WriteDateAt, WritesTheDateOfTheDayAndLeavesTheCalendarAlone) {
    const struct {
        int day;
        const char* text;
        int16_t d, m, y;
    } cases[] = {
        {1, "02.01.1993", 2, 1, 1993},
        {59, "01.03.1993", 1, 3, 1993},
        {365, "01.01.1994", 1, 1, 1994},
    };
    for (const auto& c : cases) {
        TestGame t;
        t.ui().setSecondaryColour();
        t.ui().writeDateAt(35, 11, c.day);
        EXPECT_EQ(t.buffer().text(35, 11, 10), c.text);
        EXPECT_EQ(t.buffer().roleOf(35, 11, 10), Role::Secondary);
        // Only shown: the calendar is the day step's.
        EXPECT_EQ(t.state().calDay, 1);
        EXPECT_EQ(t.state().calMonth, 1);
        EXPECT_EQ(t.state().calYear, 1993);
    }
}

TEST(Sound, BeepIsTwoThousandHertzForFiftyMilliseconds) {
    TestGame t;
    t.ui().beep();
    // The 0 is the sound being switched off, which has to come after the delay: without it the
    // tone would go on.
    EXPECT_EQ(t.toneHz(), (std::vector<int>{2000, 0}));
    EXPECT_EQ(t.console().delays(), (std::vector<int>{50}));
    EXPECT_EQ(t.console().tones()[1].atMs, 50);
}

TEST(Sound, DelaysAndTonesShowTheBufferFirst) {
    TestGame t;
    // Frames are kept only from here on, so this comes before the first call that presents one.
    t.console().keepFrames(true);
    t.ui().writeCentred(1, 80, 1, "vorher"_cp);
    t.ui().delay(300);
    ASSERT_EQ(t.console().presented().size(), 1u);
    EXPECT_EQ(ScreenView(t.console().presented()[0]).trimmedRow(1), "vorher");
    EXPECT_EQ(t.console().virtualTimeMs(), 300);
    t.ui().writeCentred(1, 80, 2, "nachher"_cp);
    t.ui().tone(440, 100);
    ASSERT_EQ(t.console().presented().size(), 2u);
    // `screen()` is what the console was last given, `buffer()` what has been drawn so far; they
    // agree here because `tone` presented the buffer.
    EXPECT_EQ(t.screen().trimmedRow(2), "nachher");
    EXPECT_EQ(t.toneHz(), (std::vector<int>{440, 0}));
    EXPECT_EQ(t.console().virtualTimeMs(), 400);
}

// An extended key arrives as two bytes, a zero and its scan code. `readKey` takes both and returns
// the second; that no key is pending at the end shows that no byte stayed behind to be read as a
// key.
TEST(Keys, ReadKeyGivesTheScanCodeOfExtendedKeys) {
    TestGame t;
    t.keys({'a'});
    t.scan({Key::Up});
    t.keys({Key::Escape});
    t.scan({Key::F1});
    EXPECT_EQ(t.ui().readKey(), 'a');
    EXPECT_EQ(t.ui().readKey(), Key::Up);
    EXPECT_EQ(t.ui().readKey(), Key::Escape);
    EXPECT_EQ(t.ui().readKey(), Key::F1);
    EXPECT_EQ(t.console().pendingKeys(), 0u);
}

// The raw read gives one byte at a time, so the caller gets the zero first and must read again for
// the scan code.
TEST(Keys, ReadRawByteKeepsTheZero) {
    TestGame t;
    t.scan({Key::Left});
    EXPECT_EQ(t.ui().readRawByte(), 0);
    EXPECT_EQ(t.ui().readRawByte(), Key::Left);
}

// What was drawn since the last read becomes visible at the next one, without a call of its own.
// Both ways of reading present exactly one frame, and the first must not yet hold "zwei".
TEST(Keys, TheBufferIsShownBeforeEveryKeyRead) {
    TestGame t;
    t.console().keepFrames(true);
    t.keys({'x', 'y'});
    t.ui().writeCentred(1, 80, 1, "eins"_cp);
    t.ui().readKey();
    t.ui().writeCentred(1, 80, 2, "zwei"_cp);
    t.ui().readRawByte();
    const auto& frames = t.console().presented();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(ScreenView(frames[0]).trimmedRow(1), "eins");
    EXPECT_EQ(ScreenView(frames[0]).trimmedRow(2), "");
    EXPECT_EQ(ScreenView(frames[1]).trimmedRow(2), "zwei");
}

}  // namespace
