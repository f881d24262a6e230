/*
 * Checks the options screen, the question before a new game and the way the system menu leads to
 * them and back. Scripted keys go into a TestGame, and the tests then read the screen, the beeps
 * and the option fields of the state. There are three ways out to tell apart: waiting for more
 * keys, which makes runsOutOfKeys true, returning to the caller, and leaving by an exception,
 * JumpToMainMenu for a new game or EndProgram for the end.
 */
#include "menus/system_menu.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "menus/menu_tree.h"
#include "support/menu_run.h"
#include "support/test_game.h"
#include "text/screen_text.h"

namespace {

TEST(OptionsScreen, LabelsValuesAndHelpLine) {
    TestGame t;
    EXPECT_TRUE(runsOutOfKeys([&] { optionsScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Optionen ---");
    EXPECT_EQ(v.text(10, 10, 1), "╒");
    EXPECT_EQ(v.text(70, 18, 1), "╛");
    EXPECT_EQ(v.text(11, 11, 42), "Ausgabe von Meldungen auf dem Bildschirm: ");
    EXPECT_EQ(v.roleOf(11, 11, 42), Role::Highlight);
    // Values are four cells wide with JA set to the right, so switching to NEIN overwrites the old
    // word completely. The value follows its label directly: 11 + 42 = 53.
    EXPECT_EQ(v.text(53, 11, 4), "  JA");
    // Only the value shows the selection; its label stays Highlight.
    EXPECT_EQ(v.roleOf(53, 11, 4), Role::Normal);  // the selected row
    EXPECT_EQ(v.text(11, 13, 13), "Farbanzeige: ");
    EXPECT_EQ(v.roleOf(11, 13, 13), Role::Highlight);
    EXPECT_EQ(v.text(24, 13, 4), "NEIN");
    EXPECT_EQ(v.roleOf(24, 13, 4), Role::Highlight);
    EXPECT_EQ(v.centredRow(25), "Auswahl mit [↑] und [↓] Veränderung mit [RETURN] ODER [SPACE]");
}

struct OptionCase {
    const char* name;
    std::vector<uint8_t> keys;  // Up and Down go as extended keys
    uint8_t showMessages;
    uint8_t colourDisplay;
    // 1 is the message option and 2 the colour display, counted as entries and not as screen rows.
    int selectedRow;
};

// googletest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << c.name;
}

class OptionKeys : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionKeys, MoveAndToggle) {
    const OptionCase& c = GetParam();
    TestGame t;
    for (uint8_t k : c.keys) {
        // The table holds plain bytes, so an arrow key is recognised by its value alone. The
        // letters 'H' and 'P' share those values and cannot be listed here as ordinary keys.
        if (k == Key::Up || k == Key::Down)
            t.ext(k);
        else
            t.keys({k});
    }
    EXPECT_TRUE(runsOutOfKeys([&] { optionsScreen(t.game()); }));
    EXPECT_EQ(t.state().showMessages, c.showMessages);
    EXPECT_EQ(t.state().colourDisplay, c.colourDisplay);
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(53, 11, 4), c.showMessages ? "  JA" : "NEIN");
    EXPECT_EQ(v.text(24, 13, 4), c.colourDisplay ? "  JA" : "NEIN");
    EXPECT_EQ(v.roleOf(53, 11, 4), c.selectedRow == 1 ? Role::Normal : Role::Highlight);
    EXPECT_EQ(v.roleOf(24, 13, 4), c.selectedRow == 2 ? Role::Normal : Role::Highlight);
    EXPECT_TRUE(t.toneHz().empty());  // no key beeps here
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionKeys,
    ::testing::Values(OptionCase{"ReturnToggles", {Key::Return}, 0, 0, 1},
                      OptionCase{"SpaceTogglesBack", {Key::Space, Key::Space}, 1, 0, 1},
                      OptionCase{"DownSelectsColour", {Key::Down}, 1, 0, 2},
                      OptionCase{"UpWrapsToColour", {Key::Up}, 1, 0, 2},
                      OptionCase{"DownFromSecondWraps", {Key::Down, Key::Down}, 1, 0, 1},
                      OptionCase{"ToggleBoth", {Key::Return, Key::Down, Key::Space}, 0, 1, 2},
                      OptionCase{"OtherKeysDoNothing", {'x', Key::Tab, '1', 'J'}, 1, 0, 1}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(OptionsScreen, ColourTakesEffectOnTheToggledValueOnly) {
    TestGame t;
    t.ext(Key::Down);
    t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { optionsScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(24, 13, 4), "  JA");
    // Raw attributes are compared, with the background in the high half and the foreground in the
    // low one: 0x0E is colour 14 on 0, 0x70 is 0 on 7.
    EXPECT_EQ(v.attr(24, 13), 0x0E);  // yellow on black
    EXPECT_EQ(v.attr(11, 13), 0x70);  // the window keeps the monochrome look
}

// Escape does not undo anything: a toggle changes the state at once and stays.
TEST(OptionsScreen, EscapeLeaves) {
    TestGame t;
    t.keys({Key::Space, Key::Escape});
    EXPECT_FALSE(runsOutOfKeys([&] { optionsScreen(t.game()); }));
    EXPECT_EQ(t.state().showMessages, 0);
}

TEST(NewGameQuestion, AsksInABlinkingLine) {
    TestGame t;
    // Puts something on row 25 first, since otherwise the check that the question clears that row
    // would prove nothing.
    t.ui().writeCentred(1, 80, 25, "help line of the menu below"_cp);
    EXPECT_TRUE(runsOutOfKeys([&] { confirmNewGame(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(beepCount(t), 1);
    EXPECT_EQ(v.text(10, 18, 1), "╒");
    EXPECT_EQ(v.text(70, 20, 1), "╛");
    EXPECT_EQ(v.find(19, "SIND SIE SICHER [J/N]???"), 28);
    EXPECT_EQ(v.roleOf(28, 19, 24), Role::Alert);
    EXPECT_TRUE(v.blink(28, 19));
    EXPECT_EQ(v.trimmedRow(25), "");
}

TEST(NewGameQuestion, NoKeepsTheGame) {
    for (uint8_t no : {uint8_t{'n'}, uint8_t{'N'}}) {
        TestGame t;
        t.state().dayNumber = 30;
        t.state().companyName = "Alt"_cp;
        // Escape does not count as a no; it only beeps, and the question waits for the letter.
        t.keys({Key::Escape, no});
        EXPECT_FALSE(runsOutOfKeys([&] { confirmNewGame(t.game()); }));
        EXPECT_EQ(t.state().dayNumber, 30);
        EXPECT_EQ(t.state().companyName, "Alt"_cp);
        EXPECT_EQ(beepCount(t), 2);  // the question's own beep and the one for Escape
    }
}

TEST(NewGameQuestion, OtherKeysBeepAndKeepAsking) {
    TestGame t;
    t.keys({Key::Escape, 'x', Key::Return});
    // An extended key must not pass for the letter with the same value, or this one would start a
    // new game.
    t.ext(106);  // an extended key whose scan code is the letter j
    t.ext(Key::Up);
    EXPECT_TRUE(runsOutOfKeys([&] { confirmNewGame(t.game()); }));
    // One beep from the question itself and one for each of the five keys.
    EXPECT_EQ(beepCount(t), 6);
    EXPECT_EQ(t.screen().find(19, "SIND SIE SICHER [J/N]???"), 28);
}

TEST(NewGameQuestion, YesStartsAFreshGameUnderTheNewName) {
    for (uint8_t yes : {uint8_t{'j'}, uint8_t{'J'}}) {
        TestGame t;
        // Stays valid across the restart, because the new game is written into the same state
        // object.
        auto& s = t.state();
        s.dayNumber = 200;
        s.capital = 5.0;
        s.showMessages = 0;
        s.colourDisplay = 1;
        s.companyName = "Alt"_cp;
        t.keys({yes});
        // Fifteen characters are typed; the last five find no room and are dropped before Return.
        t.type("Neue Firma GmbH");
        t.keys({Key::Return});
        EXPECT_THROW(confirmNewGame(t.game()), JumpToMainMenu);
        EXPECT_EQ(s.companyName, "Neue Firma"_cp);  // the field holds ten characters
        EXPECT_EQ(s.dayNumber, 1);
        EXPECT_EQ(s.capital, 1000000.0);
        EXPECT_EQ(s.showMessages, 1);
        EXPECT_EQ(s.colourDisplay, 0);
        const ScreenView v = t.screen();
        // The window is drawn afresh for the name: nothing of the question is left.
        EXPECT_EQ(v.text(11, 19, 59), "NAME IHRES UNTERNEHMENS: Neue Firma" + std::string(24, ' '));
    }
}

TEST(SystemMenu, SpielendeEndsAtOnceWithoutAQuestion) {
    TestGame t;
    // Must be switched on before the menu runs, as the check at the end goes through the frames
    // recorded on the way.
    t.console().keepFrames(true);
    t.ext(Key::Down);
    t.ext(Key::Down);
    t.ext(Key::Down);
    t.keys({Key::Return});
    try {
        menuCodeTarget("sy00")(t.game());
        ADD_FAILURE() << "SY40 returned";
    } catch (const EndProgram& end) {
        EXPECT_EQ(end.exitCode, 0);
    }
    // The last screen alone would not do: a question that appeared only briefly would show up in
    // one of the earlier frames.
    for (const TextBuffer& b : t.console().presented())
        EXPECT_EQ(ScreenView(b).find(19, "SIND SIE SICHER"), 0);
}

// Return opens entry 1, the new game, and N goes back to a menu that is drawn afresh, without a
// trace of the question.
TEST(SystemMenu, NoToTheQuestionShowsTheSystemMenuAgain) {
    TestGame t;
    t.keys({Key::Return, 'n'});
    EXPECT_TRUE(runsOutOfKeys([&] { menuCodeTarget("sy00")(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(6), "--- SYSTEM ---");
    EXPECT_EQ(v.find(19, "SIND SIE SICHER"), 0);
}

TEST(SystemMenu, OptionsComeBackToTheSystemMenu) {
    TestGame t;
    t.ext(Key::End);
    // End lands on DIREKTWAHL, and the entry above it is SY50.
    t.ext(Key::Up);
    t.keys({Key::Return, Key::Space, Key::Escape});
    EXPECT_TRUE(runsOutOfKeys([&] { menuCodeTarget("sy00")(t.game()); }));
    EXPECT_EQ(t.state().showMessages, 0);
    EXPECT_EQ(t.screen().centredRow(6), "--- SYSTEM ---");
}

}  // namespace
