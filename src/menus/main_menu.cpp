/*
 * Runs the game from the title page to its exit code and draws the main menu with its logo.
 * programMain asks for the company name, starts a new game and hands over to continueGame, which
 * runs mainMenu again after each jump. mainMenu draws the screen, waits in chooseMainMenuItem for
 * a choice and opens its target. The selection is shared through g.state.mainMenuSelection, so
 * that redrawMainMenu can restore the screen from outside the key loop. Leaving is done by
 * exceptions: mainMenu never returns.
 */
#include "menus/main_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "game.h"
#include "menus/direct_selection.h"
#include "menus/key_help.h"
#include "menus/lost_terminal.h"
#include "menus/menu_tree.h"
#include "sim/day_step.h"
#include "state/format.h"
#include "state/new_game.h"
#include "text/screen_text.h"
#include "ui/list_cursor.h"

namespace {

constexpr int kItems = 11;
constexpr std::string_view kCredit = "Ein Spiel für Manager";

// Block letters five cells high: '#' is a letter cell, '.' the shaded ground.
struct Glyph {
    // Letters may be four or five cells wide, but the five rows of one letter must be equally
    // long, or the letters after it shift against each other from row to row.
    std::array<std::string_view, 5> rows;
};

constexpr Glyph kK{{"#...#", "#..#.", "###..", "#..#.", "#...#"}};
constexpr Glyph kA{{".###.", "#...#", "#####", "#...#", "#...#"}};
constexpr Glyph kL{{"#...", "#...", "#...", "#...", "####"}};
constexpr Glyph kM{{"#...#", "##.##", "#.#.#", "#...#", "#...#"}};
constexpr Glyph kE{{"####", "#...", "###.", "#...", "####"}};
constexpr Glyph kR{{"####.", "#...#", "####.", "#..#.", "#...#"}};
constexpr Glyph kN{{"#...#", "##..#", "#.#.#", "#..##", "#...#"}};
constexpr Glyph kT{{"#####", "..#..", "..#..", "..#..", "..#.."}};
constexpr Glyph kO{{".###.", "#...#", "#...#", "#...#", ".###."}};

// One half of the logo; `tail` continues its middle row after the last letter
// (the dash after KALME, the year after RANTO; digits are written as they are).
struct LogoWord {
    int firstRow;
    std::array<const Glyph*, 5> letters;
    std::string_view tail;
};

constexpr int kLogoColumn = 35;
// KALME takes 23 letter cells and 4 gaps, columns 35 to 61, so its dash ends at column 67; RANTO
// is two cells wider and the year after it ends at column 73.
constexpr std::array<LogoWord, 2> kLogo = {{
    {7, {&kK, &kA, &kL, &kM, &kE}, ".#####"},
    {15, {&kR, &kA, &kN, &kT, &kO}, "...1.9.9.3"},
}};

// Writes one cell at the cursor and counts on the cursor moving on, as drawLogo positions it just
// once per row. 0xB0 and 0xB2 are the light and the dark shade of code page 437.
void drawLogoCell(ScreenKit& ui, char cell) {
    if (cell == '.') {
        ui.setHighlightColour();
        ui.writeChar(0xB0);
    } else {
        ui.setNormalColour();
        ui.writeChar(cell == '#' ? uint8_t{0xB2} : static_cast<uint8_t>(cell));
    }
}

void drawLogo(ScreenKit& ui) {
    for (const LogoWord& word : kLogo) {
        for (std::size_t r = 0; r < 5; ++r) {
            ui.gotoXY(kLogoColumn, word.firstRow + static_cast<int>(r));
            for (std::size_t i = 0; i < word.letters.size(); ++i) {
                if (i > 0) drawLogoCell(ui, '.');
                for (char cell : word.letters[i]->rows[r]) drawLogoCell(ui, cell);
            }
            if (r == 2)
                for (char cell : word.tail) drawLogoCell(ui, cell);
        }
    }
}

void drawCredit(ScreenKit& ui) {
    ui.setNormalColour();
    ui.writeCentred(35, 80, 13, cp437(kCredit));
}

// Takes the colour set by the caller and the text from ui.menuItem, which drawMainMenuScreen
// fills. Item 1 stands in row 8, item 11 in row 18.
void drawItem(ScreenKit& ui, int i) {
    ui.writeCentred(11, 30, 7 + i, ui.menuItem[i]);
}

void drawMainMenuScreen(Game& g, int selected) {
    auto& ui = g.ui;
    ui.drawPageHeader();
    drawLogo(ui);
    drawCredit(ui);
    const auto& items = mainMenuTable().entries;
    for (int i = 1; i <= kItems; ++i)
        ui.menuItem[i] = cp437(items[static_cast<std::size_t>(i - 1)].text);
    ui.setHighlightColour();
    ui.drawWindow(10, 5, 30, 19);
    ui.drawStatusLine();
    ui.setHighlightColour();
    ui.writeCentred(11, 30, 6, "--- HAUPTMENU ---"_cp);
    for (int i = 1; i <= kItems; ++i) {
        if (i == selected)
            ui.setNormalColour();
        else
            ui.setHighlightColour();
        drawItem(ui, i);
    }
    ui.setNormalColour();
    ui.clearBottomLine();
    ui.writeCentred(1, 80, 25,
                    "Bitte Option auswählen mit [↑] und [↓] oder [F1] für Zeitverschiebung"_cp);
}

// F1: one day, then the number of the day's inquiries.
void advanceOneDay(Game& g) {
    g.state.mainMenuActive = 1;
    runDayStep(g);
    g.ui.delay(20);
    showInquiryCount(g);
}

// The key loop; returns the item chosen with Return.
int chooseMainMenuItem(Game& g) {
    auto& ui = g.ui;
    int sel = 1;
    for (;;) {
        const uint8_t key = ui.readKey();
        if (key == '?') {
            keyHelpScreen(g);
            drawMainMenuScreen(g, sel);
            continue;
        }
        // The old selection bar is taken off before the cursor moves. Every key but F1 puts it
        // back below, at the new item or, when the cursor did not move, at the same one.
        if (key != Key::F1) {
            ui.setHighlightColour();
            drawItem(ui, sel);
        }
        if (const auto moved = movedCursor(key, sel, 1, kItems, CursorEnds::Wrap)) {
            sel = *moved;
        } else if (key != Key::Return && key != Key::F1) {
            ui.beep();
        }
        // Stored before the day runs, since redrawMainMenu takes the selection from the state;
        // read back afterwards in case it has changed in the meantime.
        g.state.mainMenuSelection = static_cast<int16_t>(sel);
        if (key == Key::F1) {
            advanceOneDay(g);
            sel = g.state.mainMenuSelection;
        } else {
            ui.setNormalColour();
            drawItem(ui, sel);
        }
        if (key == Key::Return) return sel;
    }
}

void showTitlePage(ScreenKit& ui) {
    ui.setNormalColour();
    ui.clearScreen();
    ui.cursorOff();
    ui.fillShade(1, 1, 80, 24);
    ui.drawWindow(10, 7, 70, 17);
    ui.setHighlightColour();
    ui.writeCentred(1, 80, 8, "* * *   K A L M E R A N T O   1 9 9 3   * * *"_cp);
    constexpr std::array<std::string_view, 5> kIntroduction = {
        "In dem Handelsspiel KALMERANTO 1993 schlüpfen Sie in die",
        "Rolle eines Industriemanagers und versuchen Ihr Unternehmen",
        "zu einem multinationalen Konzern aufbauen. Startdatum des",
        "Spieles ist der 02.01.1993, da die Verwirklichung des",
        "EG-Binnenmarktes den Hintergrund dieses Spieles darstellt.",
    };
    for (std::size_t i = 0; i < kIntroduction.size(); ++i) {
        ui.gotoXY(11, 10 + static_cast<int>(i));
        ui.write(cp437(kIntroduction[i]));
    }
    ui.writeCentred(1, 80, 16, "*** VIEL VERGNÜGEN ***"_cp);
}

}  // namespace

void showInquiryCount(Game& g) {
    auto& ui = g.ui;
    if (g.state.inquiryCount <= 0) return;
    ui.setNormalColour();
    ui.drawFrame(35, 12, 70, 14, 1);
    ui.gotoXY(36, 13);
    // Blanks columns 36 to 69 inside the frame first, so that no shading shows beside the text.
    ui.write(ScreenText::ascii(std::string(34, ' ')));
    ui.writeAt(36, 13, "Auftragseingänge: "_cp, Style::Secondary);
    ui.write(intText(g.state.inquiryCount));
    ui.delay(500);
    // The shading covers rows 12 to 14 and with them the credit in row 13, which is why the credit
    // is written again.
    ui.fillShade(35, 12, 70, 14);
    drawCredit(ui);
}

void redrawMainMenu(Game& g) {
    drawMainMenuScreen(g, g.state.mainMenuSelection);
}

void mainMenu(Game& g) {
    g.ui.redrawMainMenu = [&g] { redrawMainMenu(g); };
    for (;;) {
        g.state.mainMenuSelection = 1;
        drawMainMenuScreen(g, 1);
        const int chosen = chooseMainMenuItem(g);
        mainMenuTable().entries[static_cast<std::size_t>(chosen - 1)].open(g);
    }
}

int programMain(Game& g) {
    auto& ui = g.ui;
    g.directSelection = directSelection;
    g.state.colourDisplay = 0;
    showTitlePage(ui);
    ui.drawWindow(10, 18, 70, 20);
    // The first start takes the longest name the game keeps; the system menu's new game
    // offers fewer places (confirmNewGame).
    g.state.companyName = ui.editLine(11, 19, "NAME IHRES UNTERNEHMENS: "_cp, Style::Highlight, {},
                                      Style::Normal, kCompanyNameLength, TextCharSet());
    startNewGame(g.state, g.rng);
    // Set only after startNewGame has returned. A TerminalLost while the name is typed leaves
    // programMain directly and without an autosave, since continueGame is not running yet.
    g.begun = true;
    return continueGame(g);
}

int continueGame(Game& g) {
    auto& ui = g.ui;
    g.directSelection = directSelection;
    for (;;) {
        try {
            mainMenu(g);
        } catch (const JumpToMainMenu&) {
            // A new or loaded game, or "ha00": the main menu starts afresh.
        } catch (const EndProgram& end) {
            ui.setNormalColour();
            ui.clearScreen();
            ui.cursorOn();
            g.console.present(ui.buffer());
            return end.exitCode;
        } catch (const TerminalLost& lost) {
            // The save runs first, as the argument of the new exception, when the open screens
            // have already been unwound. Thrown from inside a handler, the exception is not seen
            // by the catches beside it, so it ends the loop and reaches the caller.
            throw TerminalLost(saveForLostTerminal(g, lost.what()));
        }
    }
}
