/*
 * Checks the pieces that the screens have in common: the status line, the page header, the pause
 * for Space and the news message. They read the game state when they are called, so a test sets
 * capital, day or switches first and then draws. A news message runs in a fixed order: it checks
 * its switch, draws its box and sounds, waits for Space and only then calls the hook that redraws
 * the main menu. Keys must be queued before a call that waits, since a read without one throws.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/test_game.h"
#include "text/screen_text.h"

namespace {

std::string repeat(const std::string& glyph, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += glyph;
    return s;
}

// The amounts have fixed widths, 13 characters for the capital and 10 for the credit, each
// followed by " ECU". That makes the texts 17 and 14 characters long, leading blanks included.
struct StatusCase {
    double capital;
    double bankCredit;
    const char* capitalText;  // columns 33.. after "KAPITAL: "
    const char* creditText;   // columns 61.. after "SCHULDEN: "
};

// -999999999.99 fills its 13 characters exactly, so a larger debt has no room here. 1.005 shows as
// 1.00 because the nearest double lies just below it. The credit ends at column 74, right before
// the box's side at 75.
TEST(StatusLine, ValuesRightAlignedAfterTheirLabels) {
    const StatusCase cases[] = {
        {1000000.0, 0.0, "   1000000.00 ECU", "      0.00 ECU"},
        {-1234.5, 250000.0, "     -1234.50 ECU", " 250000.00 ECU"},
        {-999999999.99, 1.005, "-999999999.99 ECU", "      1.00 ECU"},
        {0.0, 0.0, "         0.00 ECU", "      0.00 ECU"},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.capital);
        TestGame t;
        t.state().capital = c.capital;
        t.state().bankCredit = c.bankCredit;
        t.ui().drawStatusLine();
        const ScreenView v = t.buffer();
        EXPECT_EQ(v.text(24, 23, 9), "KAPITAL: ");
        EXPECT_EQ(v.text(33, 23, 17), c.capitalText);
        EXPECT_EQ(v.roleOf(33, 23, 17), Role::Normal);
        EXPECT_EQ(v.text(51, 23, 10), "SCHULDEN: ");
        EXPECT_EQ(v.text(61, 23, 14), c.creditText);
        EXPECT_EQ(v.roleOf(61, 23, 14), Role::Normal);
    }
}

TEST(StatusLine, DateLabelsAndBox) {
    TestGame t;
    // Day 31 is 1 February, so day 40 is the tenth.
    t.state().dayNumber = 40;  // 10.02.1993
    t.ui().fillShade(1, 1, 80, 24);
    // Alert must not show anywhere in the line: it sets its own colours, Highlight for box and
    // labels and Normal for the values.
    t.ui().setAlertColour();
    t.ui().drawStatusLine();
    const ScreenView v = t.buffer();
    EXPECT_EQ(v.text(6, 23, 7), "DATUM: ");
    EXPECT_EQ(v.roleOf(6, 23, 7), Role::Highlight);
    EXPECT_EQ(v.text(13, 23, 10), "10.02.1993");
    EXPECT_EQ(v.roleOf(13, 23, 10), Role::Normal);
    EXPECT_EQ(v.roleOf(24, 23, 9), Role::Highlight);
    EXPECT_EQ(v.roleOf(51, 23, 10), Role::Highlight);
    EXPECT_EQ(v.text(5, 22, 2), "╒═");
    EXPECT_EQ(v.text(74, 24, 2), "═╛");
    EXPECT_EQ(v.roleOf(5, 22, 71), Role::Highlight);
    EXPECT_EQ(v.text(23, 23, 1), " ");  // the box body is blank between the fields
    EXPECT_EQ(v.role(23, 23), Role::Highlight);
    EXPECT_EQ(v.text(4, 23, 1), "░");
    EXPECT_EQ(t.ui().currentAttr(), t.ui().roleAttr(Role::Normal));
}

// The header covers rows 1 to 24 and hides the cursor. The help text is written before it, to show
// that row 25 is left alone.
TEST(PageHeader, DesktopTitleWindowAndStatusLine) {
    TestGame t;
    t.ui().cursorOn();
    t.ui().gotoXY(1, 25);
    t.ui().write("help"_cp);
    t.ui().drawPageHeader();
    const ScreenView v = t.buffer();
    EXPECT_FALSE(v.cursorVisible());
    EXPECT_EQ(v.text(1, 1, 3), "░░░");
    EXPECT_EQ(v.role(1, 1), Role::Highlight);
    EXPECT_EQ(v.text(80, 21, 1), "░");
    EXPECT_EQ(v.text(10, 2, 1), "╒");
    EXPECT_EQ(v.text(70, 4, 1), "╛");
    EXPECT_EQ(v.find(3, "---   K A L M E R A N T O   1 9 9 3   ---"), 20);
    EXPECT_EQ(v.roleOf(20, 3, 41), Role::Highlight);
    EXPECT_EQ(v.text(6, 23, 17), "DATUM: 02.01.1993");
    EXPECT_EQ(v.text(24, 23, 26), "KAPITAL:    1000000.00 ECU");
    EXPECT_EQ(v.text(1, 25, 4), "help");  // the help line is left to the screen
}

// The title window is one row taller than in the plain header: its bottom edge moves from row 4 to
// row 5, and row 4 takes the name. With the dashes around it the name has 24 characters and starts
// at (81 - 24) / 2 = 28.
TEST(PageHeader, TitledHeaderHasTheNameOnRowFour) {
    TestGame t;
    t.ui().drawTitledPageHeader("Zeitverschiebung"_cp);
    const ScreenView v = t.buffer();
    EXPECT_EQ(v.text(10, 5, 1), "╘");
    EXPECT_EQ(v.text(70, 5, 1), "╛");
    EXPECT_EQ(v.text(10, 4, 1), "│");
    EXPECT_EQ(v.find(3, "---   K A L M E R A N T O   1 9 9 3   ---"), 20);
    EXPECT_EQ(v.centredRow(4), "--- Zeitverschiebung ---");
    EXPECT_EQ(v.find(4, "--- Zeitverschiebung ---"), 28);
    EXPECT_EQ(v.roleOf(28, 4, 24), Role::Highlight);
    EXPECT_EQ(v.text(13, 23, 10), "02.01.1993");
}

TEST(WaitForSpace, IgnoresEveryOtherKeySilently) {
    TestGame t;
    t.keys({Key::Return, Key::Escape, 'a', 'J'});
    // The arrow key comes as a zero and a scan code; both must be passed over, or the second byte
    // would count as a key of its own.
    t.scan({Key::Down});
    t.keys({Key::Space, 'z'});
    // The help line is wiped again before the call returns, so only a kept frame can show that it
    // was there.
    t.console().keepFrames(true);
    t.ui().setAlertColour();
    t.ui().waitForSpace();
    EXPECT_EQ(t.console().pendingKeys(), 1u);  // the key after Space is not read
    EXPECT_TRUE(t.console().tones().empty());
    const ScreenView shown(t.console().presented().front());
    EXPECT_EQ(shown.find(25, "Weiter mit [SPACE]!!!"), 30);
    EXPECT_EQ(shown.roleOf(1, 25, 80), Role::Normal);
    EXPECT_EQ(t.buffer().trimmedRow(25), "");
    EXPECT_EQ(t.buffer().roleOf(1, 25, 80), Role::Normal);
}

// The switch comes before everything else, even the redraw: the menu is active and the hook set,
// yet it isn't called, as there is no box to remove.
TEST(NewsMessage, SwitchedOffItDrawsSoundsAndAwaitsNothing) {
    TestGame t;
    t.state().showMessages = 0;
    t.state().mainMenuActive = 1;
    int redraws = 0;
    t.ui().redrawMainMenu = [&] { ++redraws; };
    t.ui().drawPageHeader();
    const TextBuffer before = t.ui().buffer();
    t.ui().showNewsMessage("Wareneingang"_cp);  // no keys: any read would throw
    EXPECT_EQ(t.ui().buffer(), before);
    EXPECT_TRUE(t.console().tones().empty());
    EXPECT_TRUE(t.console().delays().empty());
    EXPECT_TRUE(t.console().presented().empty());
    EXPECT_EQ(redraws, 0);
}

TEST(NewsMessage, ShowsDateAndTextThenWaitsForSpace) {
    TestGame t;
    t.state().dayNumber = 59;
    t.state().mainMenuActive = 0;
    t.ui().drawPageHeader();
    t.keys({Key::Return, Key::Space});
    t.console().keepFrames(true);
    t.ui().showNewsMessage("STREIK IN LONDON"_cp);
    // The second tone follows the first without a pause, and one 0 at the end silences both.
    EXPECT_EQ(t.toneHz(), (std::vector<int>{500, 1000, 0}));
    EXPECT_EQ(t.console().delays(), (std::vector<int>{50, 50}));
    EXPECT_EQ(t.console().pendingKeys(), 0u);

    // The frame shown while waiting for the key.
    const ScreenView v(t.console().presented().back());
    EXPECT_EQ(v.text(5, 11, 1), "╒");
    EXPECT_EQ(v.text(75, 13, 1), "╛");
    // The date is written over the box's top edge: the line fills columns 6 to 34, the date 35 to
    // 44, and the line goes on at 45.
    EXPECT_EQ(v.text(6, 11, 29), repeat("═", 29));
    EXPECT_EQ(v.text(35, 11, 10), "01.03.1993");
    EXPECT_EQ(v.roleOf(35, 11, 10), Role::Normal);
    EXPECT_EQ(v.text(45, 11, 1), "═");
    EXPECT_EQ(v.centredRow(12), "STREIK IN LONDON");
    EXPECT_EQ(v.find(12, "STREIK IN LONDON"), 32);
    EXPECT_EQ(v.roleOf(32, 12, 16), Role::Normal);
    // The cell left of the text still has the box's colour, so only the text itself is written in
    // Normal.
    EXPECT_EQ(v.role(31, 12), Role::Highlight);
    EXPECT_EQ(v.find(25, "Weiter mit [SPACE]!!!"), 30);
    EXPECT_EQ(t.buffer().trimmedRow(25), "");
}

TEST(NewsMessage, RedrawsTheMainMenuOnlyWhileItIsActive) {
    // The flag's value is also the expected number of redraws, 0 or 1.
    for (const uint8_t active : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(int{active});
        TestGame t;
        t.state().mainMenuActive = active;
        int redraws = 0;
        t.ui().redrawMainMenu = [&] {
            ++redraws;
            // Checked inside the hook, as the order matters: a menu redrawn before Space would
            // cover the message while it is being read.
            EXPECT_EQ(t.console().pendingKeys(), 0u);  // after the space bar
        };
        t.keys({Key::Space});
        t.ui().showNewsMessage("Nachricht"_cp);
        EXPECT_EQ(redraws, active);
    }
}

// The hook may stay unset even with the menu active. The message then leaves out the redraw but
// still waits for its Space.
TEST(NewsMessage, WithoutARedrawHookNothingBreaks) {
    TestGame t;
    t.state().mainMenuActive = 1;
    t.keys({Key::Space});
    t.ui().showNewsMessage("Nachricht"_cp);
    EXPECT_EQ(t.console().pendingKeys(), 0u);
}

}  // namespace
