/*
 * Keeps one table of keys and gives it out in two forms: a window on the game's screen and plain
 * UTF-8 lines for the command line. Only the window adds the console's own keys, since the text
 * form has no console to ask. Both take the space for the keys from the same two column constants,
 * so changing their distance alters both.
 */
#include "menus/key_help.h"

#include <array>
#include <string_view>
#include <vector>

#include "game.h"
#include "text/screen_text.h"

namespace {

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

constexpr int kKeyColumn = 12;
constexpr int kMeaningColumn = 28;
// The window stands between the page header's shadow and the status line;
// up to two keys of the console's take the blank rows around the game's.
constexpr int kWindowTop = 7;
constexpr int kWindowBottom = 20;
constexpr std::size_t kMostOwnKeys = 2;

}  // namespace

void keyHelpScreen(Game& g) {
    auto& ui = g.ui;
    std::vector<KeyLine> lines(kKeyLines.begin(), kKeyLines.end());
    // KeyLine holds views, not copies, so this vector has to outlive the lines made from it.
    const std::vector<OwnKey> own = g.console.ownKeys();
    for (std::size_t i = 0; i < own.size() && i < kMostOwnKeys; ++i) {
        lines.push_back({own[i].keys, own[i].meaning});
    }
    // Ten lines and up to two more must fit rows 8 to 19 between the window's borders: without own
    // keys they fill 9 to 18, with two of them 8 to 19.
    const int firstLine = kWindowTop + (own.empty() ? 2 : 1);
    ui.drawTitledPageHeader("Tastenhilfe"_cp);
    ui.drawWindow(10, kWindowTop, 70, kWindowBottom);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = firstLine + static_cast<int>(i);
        ui.writeAt(kKeyColumn, row, cp437(lines[i].keys), Style::Normal);
        ui.writeAt(kMeaningColumn, row, cp437(lines[i].meaning), Style::Highlight);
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
        // Bytes of the form 10xxxxxx continue a character and are not counted: "[↑] [↓]" has 11
        // bytes but counts 7, so it gets 16 - 7 = 9 blanks.
        for (std::size_t i = 0; i < keys.size(); ++i) shown += (keys[i] & 0xC0) != 0x80;
        // The difference is unsigned, so the keys of a line must not be wider than 16 characters.
        text += "  " + keys + std::string(kMeaningColumn - kKeyColumn - shown, ' ');
        text += std::string(line.meaning) + "\n";
    }
    return text;
}
