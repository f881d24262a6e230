/*
 * Drives the main menu and the program start with scripted keys and checks the screen, the game
 * state and the sounds they leave behind. Each test queues its keys in a TestGame first and then
 * runs the menu, which stops when it asks for a key the script no longer has; what is on the
 * screen at that moment is what gets checked. Most tests go through mainMenuAfter, while those
 * that need the title page or a jump out of nested menus run programMain, where the name field
 * takes the first keys. Screen positions count from 1, over 80 columns and 25 rows.
 */
#include "menus/main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "support/menu_run.h"
#include "support/test_game.h"
#include "text/screen_text.h"

namespace {

// In menu order, so item i is entry i - 1. The area names are padded with blanks to 15 characters,
// which makes centring put all their codes in the same column.
const char* const kMainItems[] = {"EI00 Einkauf   ", "LA00 Lager     ", "TR00 Transport ",
                                  "VE00 Verkauf   ", "FI00 Finanzen  ", "PR00 Produktion",
                                  "PE00 Personal  ", "AN00 Anlagen   ", "SO00 Sonstiges ",
                                  "SY00 System    ", "DIREKTWAHL"};

// The main menu as it waits for the next key after `keys` (plain codes).
ScreenView mainMenuAfter(TestGame& t) {
    // Running out of keys is the expected end here; a menu that returned by itself would fail this
    // check. It is EXPECT and not ASSERT because the fatal macros only work in functions returning
    // void.
    EXPECT_TRUE(runsOutOfKeys([&] { mainMenu(t.game()); }));
    return t.screen();
}

// Shade and role are tested together: a cell with the right character in the wrong role counts as
// neither letter nor ground.
bool isLetterCell(const ScreenView& v, int x, int y) {
    return v.text(x, y, 1) == "▓" && v.role(x, y) == Role::Normal;
}
bool isGroundCell(const ScreenView& v, int x, int y) {
    return v.text(x, y, 1) == "░" && v.role(x, y) == Role::Highlight;
}

// The credit line on row 13, right of the menu window's shadow: first column and length.
std::pair<int, int> creditSpan(const ScreenView& v) {
    // Trims ground cells from both ends, so blanks or shading inside the credit do not split it.
    // On a row with nothing but ground, first stops at 81 and last stays at 80, which gives length
    // 0.
    int first = 33, last = 80;
    while (first <= 80 && v.text(first, 13, 1) == "░") ++first;
    while (last >= first && v.text(last, 13, 1) == "░") --last;
    return {first, last - first + 1};
}

TEST(MainMenuScreen, MenuBoxItemsAndHelpLine) {
    TestGame t;
    const ScreenView v = mainMenuAfter(t);
    EXPECT_EQ(v.find(3, "---   K A L M E R A N T O   1 9 9 3   ---"), 20);
    EXPECT_EQ(v.text(10, 5, 1), "╒");
    EXPECT_EQ(v.text(30, 5, 1), "╕");
    EXPECT_EQ(v.text(10, 19, 1), "╘");
    EXPECT_EQ(v.text(30, 19, 1), "╛");
    EXPECT_EQ(v.find(6, "--- HAUPTMENU ---"), 12);
    for (int i = 1; i <= 11; ++i) {
        const std::string item = kMainItems[i - 1];
        // The box edges at columns 10 and 30 leave 19 columns inside, starting at 11. A
        // 15-character item starts at 11 + 4 / 2 = 13, DIREKTWAHL with 10 characters at 11 + 9 / 2
        // = 15, the odd blank going to the right.
        const int start = 11 + (19 - static_cast<int>(item.size())) / 2;
        EXPECT_EQ(v.text(start, 7 + i, static_cast<int>(item.size())), item) << i;
        EXPECT_EQ(v.roleOf(start, 7 + i, static_cast<int>(item.size())),
                  i == 1 ? Role::Normal : Role::Highlight)
            << i;
    }
    EXPECT_EQ(v.centredRow(25),
              "Bitte Option auswählen mit [↑] und [↓] oder [F1] für Zeitverschiebung");
    // A new game stands at day number 1, which is shown as 2 January.
    EXPECT_EQ(v.text(13, 23, 10), "02.01.1993");
}

TEST(MainMenuScreen, LogoGeometry) {
    TestGame t;
    const ScreenView v = mainMenuAfter(t);
    struct Word {
        int firstRow;
        std::vector<int> widths;
    };
    // First row and letter widths of KALME and RANTO. Both words start at column 35 with one
    // ground column between letters: 23 cells and 4 gaps end KALME at 61, 25 cells and 4 gaps end
    // RANTO at 63.
    for (const Word& word : {Word{7, {5, 5, 4, 5, 4}}, Word{15, {5, 5, 5, 5, 5}}}) {
        int x = 35;
        for (std::size_t i = 0; i < word.widths.size(); ++i) {
            const int w = word.widths[i];
            // A letter must touch both its first and its last column in at least one of the five
            // rows. Without this a narrower letter would still pass, since ground cells are
            // allowed inside the width.
            bool leftUsed = false, rightUsed = false;
            for (int y = word.firstRow; y < word.firstRow + 5; ++y) {
                for (int c = x; c < x + w; ++c)
                    EXPECT_TRUE(isLetterCell(v, c, y) || isGroundCell(v, c, y)) << c << "," << y;
                leftUsed = leftUsed || isLetterCell(v, x, y);
                rightUsed = rightUsed || isLetterCell(v, x + w - 1, y);
                // The last letter has no gap of its own to check; the dash or the year follows it
                // and is checked below.
                if (i + 1 < word.widths.size()) {
                    EXPECT_TRUE(isGroundCell(v, x + w, y));
                }
            }
            EXPECT_TRUE(leftUsed && rightUsed) << "letter " << i << " is " << w << " cells wide";
            x += w + 1;
        }
    }
    // The dash after KALME (which ends at column 61).
    EXPECT_TRUE(isGroundCell(v, 62, 9));
    for (int c = 63; c <= 67; ++c) EXPECT_TRUE(isLetterCell(v, c, 9)) << c;
    EXPECT_FALSE(isLetterCell(v, 68, 9));
    // The dash is a single row high, so its first column must be free of letter cells in the
    // word's other rows.
    for (int y : {7, 8, 10, 11}) EXPECT_FALSE(isLetterCell(v, 63, y));
    // The year after RANTO (which ends at column 63).
    EXPECT_EQ(v.text(64, 17, 10), "░░░1░9░9░3");
    for (int c : {67, 69, 71, 73}) EXPECT_EQ(v.role(c, 17), Role::Normal) << c;
    for (int c : {64, 65, 66, 68, 70, 72}) EXPECT_EQ(v.role(c, 17), Role::Highlight) << c;
}

TEST(MainMenuScreen, CreditCentredRightOfTheMenu) {
    TestGame t;
    const ScreenView v = mainMenuAfter(t);
    const auto [first, length] = creditSpan(v);
    // Stops here if the row holds no credit, as the centring below would mean nothing for an empty
    // span.
    ASSERT_GT(length, 0);
    // Centred in the 45 columns 35 to 79, with an odd leftover column on the right: a length of 20
    // would start at 35 + 25 / 2 = 47, leaving 12 columns before it and 13 after.
    EXPECT_EQ(first, 35 + (45 - length) / 2);
    EXPECT_EQ(v.roleOf(first, 13, length), Role::Normal);
}

// One key script with the item it must end on and the number of beeps on the way; the selection
// starts at item 1.
struct KeyCase {
    const char* name;
    std::vector<uint8_t> keys;  // readKey codes; letters stand for themselves
    int selected;
    int beeps;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyCase. Failures then show the case name instead of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class MainMenuKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MainMenuKeys, MoveTheSelection) {
    const KeyCase& c = GetParam();
    TestGame t;
    for (uint8_t k : c.keys) {
        if (k == Key::Up || k == Key::Down || k == Key::Home || k == Key::End)
            t.ext(k);
        else
            t.keys({k});
    }
    const ScreenView v = mainMenuAfter(t);
    EXPECT_EQ(selectedMainMenuItem(v), c.selected);
    // The state must agree with the screen, because redrawMainMenu draws the selection from this
    // field.
    EXPECT_EQ(t.state().mainMenuSelection, c.selected);
    EXPECT_EQ(beepCount(t), c.beeps);
}

// The names become part of the test names, so they must be unique and hold no blanks or
// punctuation. In OtherLettersBeep, P moves to item 2, then x, p and Q each beep and leave it
// there: the lower-case p does not count as P.
INSTANTIATE_TEST_SUITE_P(Cases, MainMenuKeys,
                         ::testing::Values(KeyCase{"UpOnFirstWraps", {Key::Up}, 11, 0},
                                           KeyCase{"DownOnLastWraps", {Key::End, Key::Down}, 1, 0},
                                           KeyCase{"EndThenHome", {Key::End, Key::Home}, 1, 0},
                                           KeyCase{"DownTwice", {Key::Down, Key::Down}, 3, 0},
                                           KeyCase{"LetterPMovesDown", {'P'}, 2, 0},
                                           KeyCase{"LetterHMovesUp", {'P', 'P', 'H'}, 2, 0},
                                           KeyCase{"LetterOIsEnd", {'O'}, 11, 0},
                                           KeyCase{"LetterGIsHome", {'O', 'G'}, 1, 0},
                                           KeyCase{"OtherLettersBeep", {'P', 'x', 'p', 'Q'}, 2, 3},
                                           KeyCase{"EscapeBeeps", {Key::Escape}, 1, 1}),
                         [](const auto& c) { return std::string(c.param.name); });

// Every cell but the date in the status line.
bool sameExceptDate(const TextBuffer& a, const TextBuffer& b) {
    // Columns 13 to 22 of row 23 hold the ten characters of the date, DD.MM.YYYY.
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x)
            if (!(y == 23 && x >= 13 && x <= 22) && !(a.at(x, y) == b.at(x, y))) return false;
    return true;
}

TEST(MainMenuF1, SemicolonAdvancesOneQuietDayChangingOnlyTheDate) {
    // The twin game makes the same move but spends no day. Both need the same selection and
    // messages switched off, or the screens would differ in more than the date.
    TestGame before;
    before.state().showMessages = 0;
    before.ext(Key::Down);
    mainMenuAfter(before);

    TestGame t;
    t.state().showMessages = 0;
    t.ext(Key::Down);
    t.keys({';'});
    const ScreenView v = mainMenuAfter(t);
    EXPECT_EQ(t.state().dayNumber, 2);
    EXPECT_EQ(t.state().mainMenuActive, 1);
    EXPECT_EQ(v.text(13, 23, 10), "03.01.1993");
    EXPECT_EQ(v.roleOf(13, 23, 10), Role::Normal);
    EXPECT_TRUE(sameExceptDate(before.console().screen(), t.console().screen()));
    EXPECT_EQ(selectedMainMenuItem(v), 2);
    EXPECT_EQ(beepCount(t), 0);
    EXPECT_EQ(t.toneHz().front(), 150);  // the day step's tick
    // The tick's 10 ms, then the main menu's own pause after the day.
    EXPECT_EQ(t.console().delays(), (std::vector<int>{10, 20}));
}

TEST(MainMenuF1, ThreeDaysKeepTheSelection) {
    TestGame t;
    t.state().showMessages = 0;
    // Up from item 1 wraps to item 11, so a selection that a day step reset to the first item
    // would be noticed.
    t.ext(Key::Up);
    t.ext(Key::F1);
    t.ext(Key::F1);
    t.ext(Key::F1);
    const ScreenView v = mainMenuAfter(t);
    EXPECT_EQ(v.text(13, 23, 10), "05.01.1993");
    EXPECT_EQ(selectedMainMenuItem(v), 11);
}

TEST(InquiryCount, ShownForHalfASecondThenTheMainMenuIsWhole) {
    TestGame quiet;
    mainMenuAfter(quiet);

    TestGame t;
    mainMenuAfter(t);
    // Switched on only after the menu has run, so the frames recorded are those of the inquiry box
    // alone.
    t.console().keepFrames(true);
    t.state().inquiryCount = 12;
    showInquiryCount(t.game());

    const auto& frames = t.console().presented();
    ASSERT_EQ(frames.size(), 1u);  // presented once, for the wait
    const ScreenView v(frames.front());
    EXPECT_EQ(v.text(35, 12, 1), "┌");
    EXPECT_EQ(v.text(70, 14, 1), "┘");
    EXPECT_EQ(v.roleOf(35, 12, 36), Role::Normal);
    // The box has 34 columns inside: 18 for the label with its blank, 16 for the number padded
    // with blanks. The two parts differ in role, hence the two checks below.
    EXPECT_EQ(v.text(36, 13, 34), "Auftragseingänge: 12              ");
    EXPECT_EQ(v.roleOf(36, 13, 18), Role::Secondary);
    EXPECT_EQ(v.roleOf(54, 13, 16), Role::Normal);
    EXPECT_EQ(t.console().delays(), std::vector<int>{500});

    // Afterwards the desktop and the credit line are back as they were.
    EXPECT_TRUE(t.ui().buffer().cells == quiet.ui().buffer().cells);
}

TEST(InquiryCount, NothingOnADayWithoutInquiries) {
    TestGame t;
    mainMenuAfter(t);
    // Taken by value, so that later drawing cannot change it along with the live buffer.
    const TextBuffer before = t.ui().buffer();
    t.state().inquiryCount = 0;
    showInquiryCount(t.game());
    EXPECT_TRUE(t.ui().buffer().cells == before.cells);
    EXPECT_TRUE(t.console().delays().empty());
}

TEST(MainMenuF1, NoBoxWithoutInquiries) {
    TestGame t;
    t.state().showMessages = 0;
    t.keys({';'});
    mainMenuAfter(t);
    const auto& delays = t.console().delays();
    // The box is recognised by its wait of 500 ms, which no other step of this quiet day may
    // produce.
    EXPECT_EQ(std::find(delays.begin(), delays.end(), 500), delays.end());
}

TEST(MainMenuDispatch, ReturnOpensTheAreaAndEscapeComesBackOnItemOne) {
    TestGame t;
    t.ext(Key::Down);
    t.keys({Key::Return});
    EXPECT_EQ(mainMenuAfter(t).find(6, "--- LAGER ---"), 17);

    TestGame back;
    back.ext(Key::Down);
    back.ext(Key::Down);
    // Item 3 is opened on purpose: coming back on item 1 shows that Escape does not restore the
    // earlier selection.
    back.keys({Key::Return, Key::Escape});
    const ScreenView v = mainMenuAfter(back);
    EXPECT_EQ(v.find(6, "--- HAUPTMENU ---"), 12);
    EXPECT_EQ(selectedMainMenuItem(v), 1);
    EXPECT_EQ(back.state().mainMenuSelection, 1);
}

TEST(MainMenuDispatch, EveryAreaItemOpensItsMenu) {
    const char* titles[] = {"EINKAUF",    "LAGER",    "TRANSPORT", "VERKAUF",   "FINANZEN",
                            "PRODUKTION", "PERSONAL", "ANLAGEN",   "SONSTIGES", "SYSTEM"};
    for (int item = 1; item <= 10; ++item) {
        // A fresh game for each item, so that every script starts from item 1 and needs item - 1
        // steps down.
        TestGame t;
        for (int i = 1; i < item; ++i) t.ext(Key::Down);
        t.keys({Key::Return});
        const ScreenView v = mainMenuAfter(t);
        // find gives 0 when the text is not in the row, as columns start at 1.
        EXPECT_NE(v.find(6, std::string("--- ") + titles[item - 1] + " ---"), 0) << item;
    }
}

TEST(MainMenuDispatch, DirektwahlOpensDirectSelection) {
    TestGame t;
    t.ext(Key::Up);
    t.keys({Key::Return});
    const ScreenView v = mainMenuAfter(t);
    EXPECT_EQ(v.find(12, "--- DIREKTWAHL ---"), 22);
    EXPECT_EQ(v.find(6, "--- HAUPTMENU ---"), 12);  // laid over the main menu
}

TEST(MainMenuDispatch, Ha00FromDeepInTheTreeStartsTheMainMenuAfresh) {
    TestGame t;
    t.keys({Key::Return});  // name
    t.ext(Key::Down);
    t.ext(Key::Down);
    t.keys({Key::Return});  // TR00
    t.ext(Key::End);
    t.keys({Key::Return});  // DIREKTWAHL
    t.type("ei21");
    t.keys({Key::Return});  // the raw-material chooser
    t.ext(Key::End);
    t.keys({Key::Return});  // its DIREKTWAHL
    t.type("ha00");
    t.keys({Key::Return});
    // Run through programMain, so the first Return above answers the name field. The jump has to
    // leave two nested direct selections, and item 1 at the end shows that the earlier move to
    // item 3 is forgotten.
    EXPECT_TRUE(runsOutOfKeys([&] { programMain(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.find(6, "--- HAUPTMENU ---"), 12);
    EXPECT_EQ(v.find(12, "--- DIREKTWAHL ---"), 0);
    EXPECT_EQ(selectedMainMenuItem(v), 1);
}

TEST(RedrawMainMenu, DrawsTheRememberedSelection) {
    TestGame t;
    t.state().mainMenuSelection = 5;
    redrawMainMenu(t.game());
    const ScreenView v = t.buffer();
    EXPECT_EQ(selectedMainMenuItem(v), 5);
    EXPECT_EQ(v.find(6, "--- HAUPTMENU ---"), 12);
}

TEST(RedrawMainMenu, NewsMessagesRedrawTheMainMenu) {
    TestGame t;
    t.ext(Key::Down);
    t.ext(Key::Down);
    mainMenuAfter(t);
    t.state().mainMenuActive = 1;
    // Queued before the message is shown, because the call itself waits for the key that closes
    // it.
    t.keys({Key::Space});
    t.ui().showNewsMessage("Lagerbrand in London"_cp);
    const ScreenView v = t.buffer();
    EXPECT_EQ(v.find(12, "Lagerbrand"), 0);
    EXPECT_EQ(selectedMainMenuItem(v), 3);
    EXPECT_EQ(v.find(6, "--- HAUPTMENU ---"), 12);
}

TEST(ProgramStart, TitlePageAndNameField) {
    TestGame t;
    // Set to the opposite first, so the check for 0 proves that the start resets it.
    t.state().colourDisplay = 1;
    EXPECT_TRUE(runsOutOfKeys([&] { programMain(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(t.state().colourDisplay, 0);
    EXPECT_EQ(v.attr(20, 10), 0x70);  // window body in the monochrome scheme
    EXPECT_EQ(v.text(10, 7, 1), "╒");
    EXPECT_EQ(v.text(70, 17, 1), "╛");
    EXPECT_EQ(v.centredRow(8), "* * *   K A L M E R A N T O   1 9 9 3   * * *");
    EXPECT_EQ(v.find(8, "* * *"), 18);
    EXPECT_EQ(v.text(11, 10, 56), "In dem Handelsspiel KALMERANTO 1993 schlüpfen Sie in die");
    EXPECT_EQ(v.text(11, 12, 57), "zu einem multinationalen Konzern aufbauen. Startdatum des");
    EXPECT_EQ(v.text(11, 14, 58), "EG-Binnenmarktes den Hintergrund dieses Spieles darstellt.");
    EXPECT_EQ(v.roleOf(11, 14, 58), Role::Highlight);
    EXPECT_EQ(v.centredRow(16), "*** VIEL VERGNÜGEN ***");
    EXPECT_EQ(v.text(10, 18, 1), "╒");
    EXPECT_EQ(v.text(11, 19, 25), "NAME IHRES UNTERNEHMENS: ");
    EXPECT_EQ(v.roleOf(11, 19, 25), Role::Highlight);
    EXPECT_TRUE(v.cursorVisible());
    // The prompt begins at column 11 and is 25 characters long, so typing starts at 11 + 25 = 36.
    EXPECT_EQ(v.cursorX(), 36);
    EXPECT_EQ(v.cursorY(), 19);
}

TEST(ProgramStart, NameIsKeptByTheNewGameAndTheMainMenuFollows) {
    struct Case {
        const char* typed;
        const char* name;
    };
    // An empty name is accepted, 14 characters fit with their umlauts, and the 18 of the last case
    // are cut to the first 15.
    for (const Case& c : {Case{"", ""}, Case{"Müller & Söhne", "Müller & Söhne"},
                          Case{"Kalmeranto Handels", "Kalmeranto Hand"}}) {
        TestGame t;
        // A day other than 1, so the check below shows that confirming the name starts a new game.
        t.state().dayNumber = 40;
        t.type(c.typed);
        t.keys({Key::Return});
        EXPECT_TRUE(runsOutOfKeys([&] { programMain(t.game()); }));
        EXPECT_EQ(t.state().companyName, cp437(c.name)) << c.typed;
        EXPECT_EQ(t.state().dayNumber, 1);
        EXPECT_EQ(t.screen().find(6, "--- HAUPTMENU ---"), 12);
        EXPECT_FALSE(t.screen().cursorVisible());
    }
}

}  // namespace

// A window's or a page's title follows the game: nothing before a company is
// founded, then its name and the day, told once per change.
TEST(ProgramStart, TheCaptionFollowsTheCompanyAndTheDay) {
    TestGame t;
    // Cleared so that the first caption is told without a company.
    t.state().companyName = ScreenText();
    t.type("Müller & Söhne");
    t.keys({Key::Return});
    t.ext(Key::F1);
    EXPECT_TRUE(runsOutOfKeys([&] { programMain(t.game()); }));
    using Caption = HeadlessConsole::Caption;
    // The full list in order: the start, the confirmed name on day 1, and the one day that F1
    // adds. A caption repeated without a change would make the list longer and fail.
    const std::vector<Caption> expected = {
        {"", ""},
        {"Müller & Söhne", "02.01.1993"},
        {"Müller & Söhne", "03.01.1993"},
    };
    EXPECT_EQ(t.console().captions(), expected);
}
