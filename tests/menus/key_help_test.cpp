/*
 * Opens the key help from the main menu and checks that closing it leaves no trace, by comparing
 * the game with a second one that got the same keys without the help. The help text for the
 * command line is checked for the same key lines.
 */
#include "menus/key_help.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "menus/main_menu.h"
#include "support/menu_run.h"
#include "support/test_game.h"

namespace {

// "?" in the main menu, then an extended key: its scan code must not act in
// the menu afterwards.
TEST(KeyHelp, QuestionMarkShowsTheKeysAndAnyKeyReturnsChangingNothing) {
    TestGame t;
    t.console().keepFrames(true);
    t.ext(Key::Down);
    t.keys({'?'});
    t.ext(Key::Up);
    EXPECT_TRUE(runsOutOfKeys([&] { mainMenu(t.game()); }));
    // The reference run: the same Down, but neither "?" nor the key that closes the help.
    TestGame withoutHelp;
    withoutHelp.ext(Key::Down);
    EXPECT_TRUE(runsOutOfKeys([&] { mainMenu(withoutHelp.game()); }));

    const auto& frames = t.console().presented();
    const auto help = std::find_if(frames.begin(), frames.end(), [](const TextBuffer& b) {
        return ScreenView(b).centredRow(4) == "--- Tastenhilfe ---";
    });
    ASSERT_NE(help, frames.end());
    const ScreenView shown(*help);
    EXPECT_EQ(shown.text(12, 13, 29), "[F1] oder [;]   im Hauptmenü:");
    EXPECT_EQ(shown.role(12, 13), Role::Normal);
    // The keys take 16 columns, 12 to 27, in one role; their explanation starts at 28 in another.
    EXPECT_EQ(shown.role(28, 13), Role::Highlight);
    EXPECT_EQ(shown.centredRow(25), "Zurück mit einer beliebigen Taste");

    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(13, 9, 15), "LA00 Lager     ");
    // Had the closing Up reached the menu, row 8 would be selected instead.
    EXPECT_EQ(v.role(13, 9), Role::Normal);  // still the selected entry
    EXPECT_EQ(v.role(13, 8), Role::Highlight);
    EXPECT_TRUE(t.state() == withoutHelp.state());
    const auto hz = t.toneHz();
    EXPECT_EQ(std::count(hz.begin(), hz.end(), 2000), 0);  // no error beep
}

TEST(KeyHelp, TheCommandLineHelpListsTheSameKeys) {
    const std::string text = keyHelpText();
    EXPECT_NE(text.find("  [F1] oder [;]   im Hauptmenü: ein Tag weiter\n"), std::string::npos);
    EXPECT_NE(text.find("  [↑] [↓]         Auswahl bewegen\n"), std::string::npos) << text;
}

}  // namespace
