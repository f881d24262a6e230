/*
 * Checks the menu window and its key loop. Callers put the entries into the menuItem slots of the
 * screen kit, counted from 1, and then call runMenu with the number of entries, the top left
 * corner and a title; it returns the chosen entry or 0 for Escape. Layout tests send a single
 * closing key and measure the frame, while the navigation tests feed key sequences and compare
 * result, tones and the final selection bar. Keys must be queued before the call, because runMenu
 * reads them itself.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/test_game.h"
#include "text/screen_text.h"

namespace {

// The purchasing menu: five entries, the longest 29 characters.
void fillPurchasingMenu(ScreenKit& ui) {
    // The trailing blanks of the next entries count as text: they widen the window and the
    // selection bar. This entry has 28 characters, the padded ones 29.
    ui.menuItem[1] = "EI10 Lieferzeiten und Preise"_cp;
    ui.menuItem[2] = "EI20 Bestellung auslösen     "_cp;
    ui.menuItem[3] = "EI30 Bestellung stornieren   "_cp;
    ui.menuItem[4] = "EI40 Offene Bestellungen     "_cp;
    ui.menuItem[5] = "DIREKTWAHL"_cp;
}

void fillLocationChooser(ScreenKit& ui) {
    const char* names[] = {"London", "Frankfurt", "Istanbul", "New York",  "Brasilia",
                           "Sydney", "Tokio",     "Moskau",   "DIREKTWAHL"};
    for (int i = 1; i <= 9; ++i) ui.menuItem[i] = cp437(names[i - 1]);
}

void fillMainMenuItems(ScreenKit& ui) {
    const char* items[] = {"EI00 Einkauf   ", "LA00 Lager     ", "TR00 Transport ",
                           "VE00 Verkauf   ", "FI00 Finanzen  ", "PR00 Produktion",
                           "PE00 Personal  ", "AN00 Anlagen   ", "SO00 Sonstiges ",
                           "SY00 System    ", "DIREKTWAHL"};
    for (int i = 1; i <= 11; ++i) ui.menuItem[i] = cp437(items[i - 1]);
}

TEST(RunMenu, PurchasingMenuWindowAndEntries) {
    TestGame t;
    // A shaded desktop makes the edges of the window and its shadow visible, as blanks on an empty
    // screen would not be.
    t.ui().fillShade(1, 1, 80, 24);
    fillPurchasingMenu(t.ui());
    t.keys({Key::Escape});
    EXPECT_EQ(runMenu(t.ui(), 5, 10, 5, "EINKAUF"_cp), 0);
    const ScreenView v = t.screen();  // as shown while waiting for the key
    EXPECT_EQ(v.text(10, 5, 1), "╒");
    // The right edge is the left column plus the widest text plus 3: 10 + 29 + 3 = 42. The bottom
    // is the top row plus the entries plus 3: 5 + 5 + 3 = 13.
    EXPECT_EQ(v.text(42, 5, 1), "╕");
    EXPECT_EQ(v.text(10, 13, 1), "╘");
    EXPECT_EQ(v.text(42, 13, 1), "╛");
    EXPECT_EQ(v.text(43, 6, 2), "  ");  // shadow
    EXPECT_EQ(v.text(45, 6, 1), "░");
    EXPECT_EQ(v.find(6, "--- EINKAUF ---"), 19);
    EXPECT_EQ(v.roleOf(19, 6, 15), Role::Highlight);
    // The row between title and entries stays empty, so entry i is on row 5 + 2 + i.
    EXPECT_EQ(v.text(11, 7, 31), std::string(31, ' '));
    EXPECT_EQ(v.text(12, 8, 28), "EI10 Lieferzeiten und Preise");
    EXPECT_EQ(v.text(12, 9, 29), "EI20 Bestellung auslösen     ");
    EXPECT_EQ(v.text(12, 10, 29), "EI30 Bestellung stornieren   ");
    EXPECT_EQ(v.text(12, 11, 29), "EI40 Offene Bestellungen     ");
    // Each entry is centred by its own length. Ten characters start at 11 + (42 - 11 - 10) / 2 =
    // 21, while 28 and 29 characters both start at 12.
    EXPECT_EQ(v.find(12, "DIREKTWAHL"), 21);
    // Entry 1 is selected: the bar is exactly as wide as its text.
    EXPECT_EQ(v.roleOf(12, 8, 28), Role::Normal);
    EXPECT_EQ(v.role(11, 8), Role::Highlight);
    EXPECT_EQ(v.role(40, 8), Role::Highlight);
    EXPECT_EQ(v.roleOf(12, 9, 29), Role::Highlight);
    EXPECT_EQ(v.centredRow(25), "Bitte Option auswählen mit [↑] und [↓] oder ZURÜCK mit [ESCAPE]");
    EXPECT_EQ(v.find(25, "Bitte"), 9);
    EXPECT_EQ(v.roleOf(1, 25, 80), Role::Normal);
}

TEST(RunMenu, LocationChooserOneRowLower) {
    TestGame t;
    fillLocationChooser(t.ui());
    t.keys({Key::Escape});
    runMenu(t.ui(), 9, 10, 6, "STANDORT"_cp);
    const ScreenView v = t.screen();
    // W is the title line's 16 characters: window (10, 6)-(29, 18).
    EXPECT_EQ(v.text(10, 6, 1), "╒");
    EXPECT_EQ(v.text(29, 6, 1), "╕");
    EXPECT_EQ(v.text(29, 18, 1), "╛");
    EXPECT_EQ(v.find(7, "--- STANDORT ---"), 12);
    EXPECT_EQ(v.text(11, 8, 18), std::string(18, ' '));
    EXPECT_EQ(v.find(9, "London"), 17);
    EXPECT_EQ(v.find(16, "Moskau"), 17);
    EXPECT_EQ(v.find(17, "DIREKTWAHL"), 15);
}

TEST(RunMenu, MainMenuSizedWindowTakesItsWidthFromTheTitle) {
    TestGame t;
    fillMainMenuItems(t.ui());
    t.keys({Key::Escape});
    runMenu(t.ui(), 11, 10, 5, "HAUPTMENU"_cp);
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(10, 5, 1), "╒");
    // The title line has 17 characters and the entries 15, so the edge is 10 + 17 + 3 = 30.
    EXPECT_EQ(v.text(30, 5, 1), "╕");
    EXPECT_EQ(v.text(10, 19, 1), "╘");
    EXPECT_EQ(v.text(30, 19, 1), "╛");
    EXPECT_EQ(v.find(6, "--- HAUPTMENU ---"), 12);
    EXPECT_EQ(v.find(8, "EI00 Einkauf"), 13);
    EXPECT_EQ(v.find(18, "DIREKTWAHL"), 15);
}

TEST(RunMenu, ShortTitleNeverNarrowsTheWindow) {
    TestGame t;
    t.ui().menuItem[1] = "EINE SEHR LANGE MENUEZEILE"_cp;  // 26
    t.keys({Key::Escape});
    runMenu(t.ui(), 1, 10, 5, "X"_cp);
    // The title line would need 9 characters, the entry needs 26; the wider one counts: 10 + 26 +
    // 3 = 39.
    EXPECT_EQ(t.screen().text(39, 5, 1), "╕");
    EXPECT_EQ(t.screen().text(10, 9, 1), "╘");
    EXPECT_EQ(t.screen().find(8, "EINE SEHR LANGE MENUEZEILE"), 12);
}

constexpr KeyStroke up = extKey(Key::Up), down = extKey(Key::Down), home = extKey(Key::Home),
                    end = extKey(Key::End), ret{Key::Return};
// A keystroke without the extended mark, so a letter can be sent whose code equals the scan code
// of a cursor key.
constexpr KeyStroke plain(char c) {
    return {static_cast<uint8_t>(c)};
}

// One key sequence with its outcome. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct NavCase {
    const char* name;
    int count;
    std::vector<KeyStroke> keys;
    int result;
    int beeps;
};

// GoogleTest finds this by argument lookup and prints the name in messages instead of the raw
// bytes of the struct.
void PrintTo(const NavCase& c, std::ostream* os) {
    *os << c.name;
}

class RunMenuKeys : public ::testing::TestWithParam<NavCase> {};

TEST_P(RunMenuKeys, ChoosesTheExpectedEntry) {
    const NavCase& c = GetParam();
    TestGame t;
    fillPurchasingMenu(t.ui());
    t.press(c.keys);
    EXPECT_EQ(runMenu(t.ui(), c.count, 10, 5, "EINKAUF"_cp), c.result);
    EXPECT_EQ(t.console().pendingKeys(), 0u);
    std::vector<int> expectedTones;
    // Each beep leaves two entries, the tone at 2000 and the 0 that ends it. Comparing the whole
    // list also catches a stray sound.
    for (int i = 0; i < c.beeps; ++i) expectedTones.insert(expectedTones.end(), {2000, 0});
    EXPECT_EQ(t.toneHz(), expectedTones);
    // The chosen entry is drawn selected, every other one unselected.
    const int firstColumn[] = {12, 12, 12, 12, 21};
    // Entry 5 is the short DIREKTWAHL and so starts at column 21. The case with one entry has a
    // narrower window, but its 28 characters still start at 12.
    for (int i = 1; i <= c.count; ++i) {
        const int len = static_cast<int>(t.ui().menuItem[i].size());
        EXPECT_EQ(t.buffer().roleOf(firstColumn[i - 1], 7 + i, len),
                  i == c.result ? Role::Normal : Role::Highlight)
            << "entry " << i;
    }
}

// The letters G, H, O and P have the same codes as the scan codes of Home, Up, End and Down, and
// the menu sees just the code. P P H O G P therefore moves 1, 2, 3, 2, 5, 1, 2 and does not beep.
INSTANTIATE_TEST_SUITE_P(
    Navigation, RunMenuKeys,
    ::testing::Values(NavCase{"ReturnChoosesFirst", 5, {ret}, 1, 0},
                      NavCase{"DownTwice", 5, {down, down, ret}, 3, 0},
                      NavCase{"UpOnFirstWrapsToLast", 5, {up, ret}, 5, 0},
                      NavCase{"EndThenDownWrapsToFirst", 5, {end, down, ret}, 1, 0},
                      NavCase{"EndThenUp", 5, {end, up, ret}, 4, 0},
                      NavCase{"HomeAfterMoving", 5, {down, down, home, ret}, 1, 0},
                      NavCase{"LetterBeepsAndStays", 5, {down, plain('a'), ret}, 2, 1},
                      NavCase{"CapitalLettersBeep", 5, {plain('X'), plain('K'), ret}, 1, 2},
                      NavCase{"SpaceAndTabBeep", 5, {plain(' '), plain('\t'), ret}, 1, 2},
                      NavCase{"LettersGHOPActAsKeys",
                              5,
                              {plain('P'), plain('P'), plain('H'), plain('O'), plain('G'),
                               plain('P'), ret},
                              2,
                              0},
                      NavCase{"OneEntryUpDownStay", 1, {up, down, up, ret}, 1, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RunMenu, EscapeReturnsZeroWithTheLastSelectionUnselected) {
    TestGame t;
    fillPurchasingMenu(t.ui());
    t.scan({Key::Down, Key::Down});
    t.keys({Key::Escape, 'x'});
    EXPECT_EQ(runMenu(t.ui(), 5, 10, 5, "EINKAUF"_cp), 0);
    // The x behind Escape must remain queued for whoever reads next.
    EXPECT_EQ(t.console().pendingKeys(), 1u);  // left at once
    EXPECT_TRUE(t.console().tones().empty());
    // Two Downs had selected entry 3, so its bar has to be taken back before leaving. Entry 5 is
    // checked separately because it starts at another column.
    for (int row = 8; row <= 11; ++row) EXPECT_EQ(t.buffer().roleOf(12, row, 28), Role::Highlight);
    EXPECT_EQ(t.buffer().roleOf(21, 12, 10), Role::Highlight);
}

TEST(RunMenu, SelectionBarFollowsTheKeys) {
    TestGame t;
    fillPurchasingMenu(t.ui());
    t.scan({Key::Down, Key::Up});
    t.keys({Key::Return});
    // Without the kept frames just the end state could be seen, and that equals the start here:
    // Down and Up cancel out.
    t.console().keepFrames(true);
    runMenu(t.ui(), 5, 10, 5, "EINKAUF"_cp);
    const auto& frames = t.console().presented();
    // One frame is presented before each key is read: 0 is the first drawing, 1 follows Down, 2
    // follows Up. The assertion guards the indexing below.
    ASSERT_GE(frames.size(), 3u);
    const ScreenView afterDown(frames[1]);
    EXPECT_EQ(afterDown.roleOf(12, 8, 28), Role::Highlight);
    EXPECT_EQ(afterDown.roleOf(12, 9, 29), Role::Normal);
    const ScreenView afterUp(frames[2]);
    EXPECT_EQ(afterUp.roleOf(12, 8, 28), Role::Normal);
    EXPECT_EQ(afterUp.roleOf(12, 9, 29), Role::Highlight);
}

TEST(RunMenu, ColourSchemeOfTheWindowAndBar) {
    TestGame t;
    // Set before the drawing, since the scheme is looked up when a colour is chosen. 0x0E is
    // yellow on black for the bar, 0x50 black on magenta for the rest.
    t.state().colourDisplay = 1;
    fillPurchasingMenu(t.ui());
    t.keys({Key::Return});
    runMenu(t.ui(), 5, 10, 5, "EINKAUF"_cp);
    EXPECT_EQ(t.buffer().attr(12, 8), 0x0E);
    EXPECT_EQ(t.buffer().attr(12, 9), 0x50);
    EXPECT_EQ(t.buffer().attr(10, 5), 0x50);
}

}  // namespace
