/*
 * Explains the keys, once as a page in the game and once as plain text for the command line. Both
 * are built from one table, so a changed line shows in both places.
 */
#include "menus/key_help.h"

#include <array>
#include <string_view>

#include "game.h"
#include "text/screen_text.h"

namespace {

// An empty key text continues the meaning of the line above.
struct KeyLine {
    std::string_view keys;
    std::string_view meaning;
};

constexpr std::array<KeyLine, 10> kKeyLines = {{
    {"[↑] [↓]", "Auswahl bewegen"},
    {"[Pos1] [Ende]", "erster oder letzter Eintrag"},
    {"[RETURN]", "Eintrag öffnen, Eingabe bestätigen"},
    {"[ESCAPE]", "zurück zum vorigen Menü"},
    {"[F1] oder [;]", "im Hauptmenü: ein Tag weiter"},
    {"[SPACE]", "Informationsseite beenden"},
    {"[J] [N]", "Fragen beantworten"},
    {"DIREKTWAHL", "Code wie ei21 eintippen, dann [RETURN]"},
    {"", "ha00 Hauptmenü, exit Programmende"},
    {"[?]", "im Hauptmenü: diese Tastenhilfe"},
}};

// The distance between these two columns, 16 cells, is also the width of the key column in the
// plain text.
constexpr int kKeyColumn = 12;
constexpr int kMeaningColumn = 28;
constexpr int kFirstLine = 9;

}  // namespace

void keyHelpScreen(Game& g) {
    auto& ui = g.ui;
    ui.drawTitledPageHeader("Tastenhilfe"_cp);
    // The frame grows with the table: ten lines fill rows 9 to 18 and the lower edge is row 20.
    ui.drawWindow(10, 7, 70, 8 + static_cast<int>(kKeyLines.size()) + 2);
    for (std::size_t i = 0; i < kKeyLines.size(); ++i) {
        const int row = kFirstLine + static_cast<int>(i);
        ui.writeAt(kKeyColumn, row, cp437(kKeyLines[i].keys), Style::Normal);
        ui.writeAt(kMeaningColumn, row, cp437(kKeyLines[i].meaning), Style::Highlight);
    }
    ui.setNormalColour();
    ui.clearBottomLine();
    ui.writeCentred(1, 80, 25, "Zurück mit einer beliebigen Taste"_cp);
    ui.readKey();
}

std::string keyHelpText() {
    std::string text;
    for (const KeyLine& line : kKeyLines) {
        std::string keys(line.keys);
        // Padded by characters, not bytes: the arrows are three bytes each.
        std::size_t shown = 0;
        // Skips UTF-8 continuation bytes: "[↑] [↓]" has 11 bytes but counts 7, leaving 9 blanks.
        // Key texts must stay within 16 characters, as the subtraction below is unsigned.
        for (std::size_t i = 0; i < keys.size(); ++i) shown += (keys[i] & 0xC0) != 0x80;
        text += "  " + keys + std::string(kMeaningColumn - kKeyColumn - shown, ' ');
        text += std::string(line.meaning) + "\n";
    }
    return text;
}
