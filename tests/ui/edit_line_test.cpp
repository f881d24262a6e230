/*
 * Tests the line editor by queueing keys on a headless console, calling editLine and checking the
 * text it returns, the frames it presented while waiting, and the cells and colour it leaves
 * behind. The keys must be queued before the call and end with Return, because editLine reads
 * until then. A table of key scripts covers the editing rules on one fixed field; the single tests
 * after it look at the cursor, the character sets and the colours.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "support/test_game.h"
#include "text/screen_text.h"

namespace {

struct EditCase {
    const char* name;
    std::vector<KeyStroke> keys;
    std::string expected;
};

// GoogleTest finds this through the type's namespace and names the case in a failure.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class EditLineKeys : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditLineKeys, YieldsTheExpectedText) {
    TestGame t;
    t.press(GetParam().keys);
    // The field is 4 cells wide at column 10, row 5, behind its prompt, holds the default 12 and
    // accepts digits.
    const ScreenText result = t.ui().editLine(10, 5, "Z: "_cp, Style::Secondary, "12"_cp,
                                              Style::Normal, 4, DigitCharSet());
    EXPECT_EQ(result, GetParam().expected);
    // Leftover keys would mean that the editor returned before it reached Return.
    EXPECT_EQ(t.console().pendingKeys(), 0u);
}

const KeyStroke kRet{Key::Return};

// The first key decides about the default. A plain key drops it, even a letter the field then
// refuses, while an extended key takes it over, with the cursor at its end and no other effect.
// That is why some scripts send Home twice: the first takes over 12, the second moves in front of
// the 1, Left does nothing there, and 5 gives 512. In TypedKIsNotLeft the letter has the same code
// as the scan code of Left, so only the leading 0 tells them apart.
INSTANTIATE_TEST_SUITE_P(
    DefaultTwelveWidthFour, EditLineKeys,
    ::testing::Values(
        EditCase{"ReturnKeepsDefault", {kRet}, "12"},
        EditCase{"EndThenDigitAppends", {extKey(Key::End), '3', kRet}, "123"},
        EditCase{"DigitFirstReplacesDefault", {'3', kRet}, "3"},
        EditCase{"EscapeFirstDiscardsDefault", {Key::Escape, kRet}, ""},
        EditCase{"BackspaceFirstDiscardsDefault", {Key::Backspace, kRet}, ""},
        EditCase{"LetterFirstDiscardsDefault", {'a', kRet}, ""},
        EditCase{"HomeFirstTakesOverWithCursorAtEnd", {extKey(Key::Home), '3', kRet}, "123"},
        EditCase{"LeftFirstTakesOverWithCursorAtEnd", {extKey(Key::Left), '3', kRet}, "123"},
        EditCase{"RightFirstTakesOver", {extKey(Key::Right), '3', kRet}, "123"},
        EditCase{"DelFirstTakesOverUnchanged", {extKey(Key::Del), kRet}, "12"},
        EditCase{"HomeAfterTakeOverInsertsInFront",
                 {extKey(Key::End), extKey(Key::Home), '9', kRet},
                 "912"},
        EditCase{
            "LeftThenInsertInTheMiddle", {extKey(Key::End), extKey(Key::Left), '7', kRet}, "172"},
        EditCase{"DelRemovesCharacterAtCursor",
                 {extKey(Key::End), extKey(Key::Home), extKey(Key::Del), kRet},
                 "2"},
        EditCase{"DelAtTheEndChangesNothing", {extKey(Key::End), extKey(Key::Del), kRet}, "12"},
        EditCase{"LeftAtFirstPositionChangesNothing",
                 {extKey(Key::Home), extKey(Key::Home), extKey(Key::Left), '5', kRet},
                 "512"},
        EditCase{"RightAtTheEndChangesNothing",
                 {extKey(Key::End), extKey(Key::Right), '5', kRet},
                 "125"},
        EditCase{"RightMovesOverOneCharacter",
                 {extKey(Key::End), extKey(Key::Home), extKey(Key::Right), '5', kRet},
                 "152"},
        EditCase{"BackspaceDeletesBeforeCursor", {extKey(Key::End), Key::Backspace, kRet}, "1"},
        EditCase{"BackspaceAtFirstPositionChangesNothing",
                 {extKey(Key::Home), extKey(Key::Home), Key::Backspace, kRet},
                 "12"},
        EditCase{"FiveDigitsKeepTheFirstFour", {'5', '6', '7', '8', '9', kRet}, "5678"},
        EditCase{"LettersAndSpaceIgnoredByDigits", {'4', 'x', ' ', 'K', '2', kRet}, "42"},
        EditCase{"TypedKIsNotLeft", {extKey(Key::End), 'K', '3', kRet}, "123"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(EditLine, HomeAsFirstKeyPutsTheCursorAfterTheDefault) {
    TestGame t;
    t.ext(Key::Home);
    t.keys({Key::Return});
    // Must be on before editLine runs, or the frames shown between the keys are not kept.
    t.console().keepFrames(true);
    t.ui().editLine(10, 5, "Z: "_cp, Style::Secondary, "12"_cp, Style::Normal, 4, DigitCharSet());
    // Frame 0 waits for Home, frame 1 waits for its scan code, frame 2 for Return.
    const auto& frames = t.console().presented();
    // An assertion that stops the test, since the lines below index up to frame 2.
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[0].cursorX, 13);  // the field starts after "Z: "
    EXPECT_EQ(frames[2].cursorX, 15);  // after the 2, not before the 1
    EXPECT_EQ(frames[2].cursorY, 5);
    EXPECT_TRUE(frames[2].cursorVisible);
    // The cursor is visible while the editor waits and hidden again once it has returned.
    EXPECT_FALSE(t.ui().buffer().cursorVisible);
}

TEST(EditLine, TextCharSetInsertsABlankForSpace) {
    TestGame t;
    t.type("ab cÄ");
    t.keys({Key::Return});
    const ScreenText r = t.ui().editLine(11, 19, "NAME: "_cp, Style::Highlight, {}, Style::Normal,
                                         15, TextCharSet());
    // Compared in CP437, where Ä is a single byte; in UTF-8 it would be two.
    EXPECT_EQ(r, cp437("ab cÄ"));
}

TEST(EditLine, CharacterSetsCoverTheirRanges) {
    // The lower bound is tested from both sides. Return and Escape must stay outside the set, or
    // they would be typed into the field instead of controlling it.
    EXPECT_FALSE(TextCharSet().test(30));
    EXPECT_TRUE(TextCharSet().test(31));
    EXPECT_TRUE(TextCharSet().test(255));
    EXPECT_FALSE(TextCharSet().test(Key::Return));
    EXPECT_FALSE(TextCharSet().test(Key::Escape));
    EXPECT_EQ(DigitCharSet().count(), 10u);
    EXPECT_TRUE(DigitCharSet().test('0'));
    EXPECT_TRUE(DigitCharSet().test('9'));
}

TEST(EditLine, FieldShowsDefaultThenTypedTextInFieldRole) {
    TestGame t;
    t.keys({'7', Key::Return});
    t.console().keepFrames(true);
    t.ui().editLine(10, 5, "Z: "_cp, Style::Secondary, "12"_cp, Style::Normal, 4, DigitCharSet());
    const auto& frames = t.console().presented();
    // Frame 0 shows the field before any key, frame 1 after the 7.
    ASSERT_GE(frames.size(), 2u);
    const ScreenView first(frames[0]);
    EXPECT_EQ(first.text(10, 5, 7), "Z: 12  ");
    EXPECT_EQ(first.role(10, 5), Role::Secondary);
    EXPECT_EQ(first.roleOf(13, 5, 4), Role::Normal);
    const ScreenView second(frames[1]);
    // The cells after the 7 are blank: the old 2 must be wiped as well.
    EXPECT_EQ(second.text(13, 5, 4), "7   ");
    EXPECT_EQ(second.cursorX(), 14);
}

TEST(EditLine, PromptStyleOneEndsOnAHighlightBandOneCellWider) {
    TestGame t;
    // The row is filled with x first, so that the exact end of the band can be seen.
    t.ui().gotoXY(1, 19);
    t.ui().setNormalColour();
    t.ui().write(ScreenText::ascii(std::string(80, 'x')));
    t.type("ABC");
    t.keys({Key::Return});
    const ScreenText r =
        t.ui().editLine(11, 19, "NAME: "_cp, Style::Highlight, {}, Style::Normal, 5, TextCharSet());
    EXPECT_EQ(r, "ABC");
    // Read from the buffer, because the final colouring may not have been presented.
    const ScreenView v = t.buffer();
    // The prompt takes columns 11 to 16 and ABC 17 to 19; two blanks fill the field and one more
    // follows it.
    EXPECT_EQ(v.text(11, 19, 12), "NAME: ABC   ");
    EXPECT_EQ(v.roleOf(11, 19, 12), Role::Highlight);  // field 17..21 and the cell at 22
    // The x at column 23 keeps its letter and colour, so the band ends at 22.
    EXPECT_EQ(v.text(23, 19, 1), "x");
    EXPECT_EQ(v.role(23, 19), Role::Normal);
    EXPECT_FALSE(v.cursorVisible());
    // The colour also stays set for whatever is written next.
    EXPECT_EQ(t.ui().currentAttr(), t.ui().roleAttr(Role::Highlight));
}

TEST(EditLine, PromptStyleThreeEndsInSecondaryOverTheBlackBand) {
    TestGame t;
    t.keys({'a', 'b', Key::Return});
    const ScreenText r = t.ui().editLine(25, 13, "OPTION: "_cp, Style::Secondary, {}, Style::Normal,
                                         4, TextCharSet());
    EXPECT_EQ(r, "ab");
    const ScreenView v = t.buffer();
    EXPECT_EQ(v.text(25, 13, 12), "OPTION: ab  ");
    // Eight cells of prompt and the two typed letters, columns 25 to 34.
    EXPECT_EQ(v.roleOf(25, 13, 10), Role::Secondary);
    EXPECT_EQ(v.roleOf(35, 13, 2), Role::Normal);  // the rest of the field stays black
    EXPECT_EQ(t.ui().currentAttr(), t.ui().roleAttr(Role::Secondary));
}

}  // namespace
