#include "menus/system_menu.h"

#include <array>
#include <cstdint>

#include "game.h"
#include "state/new_game.h"
#include "text/screen_text.h"
#include "ui/dialogs.h"
#include "ui/list_cursor.h"

void endProgram(Game&) {
    throw EndProgram{0};
}

// The new game of the system menu has always offered ten places for the name, five
// fewer than the first start (kCompanyNameLength), which the saves and the slot list
// are made for: a shorter name fits everywhere the longer one does.
constexpr int kNewGameNameWidth = 10;

void confirmNewGame(Game& g) {
    auto& ui = g.ui;
    if (!askSure(ui, {10, 18, 70, 20}, 19)) return;
    ui.drawWindow(10, 18, 70, 20);
    g.state.companyName = ui.editLine(11, 19, "NAME IHRES UNTERNEHMENS: "_cp, Style::Highlight, {},
                                      Style::Normal, kNewGameNameWidth, TextCharSet());
    startNewGame(g.state, g.rng);
    throw JumpToMainMenu{};
}

namespace {

struct OptionRow {
    int valueX;
    int valueY;
    uint8_t GameState::*flag;
};

// In the order of Option.
constexpr std::array<OptionRow, 2> kOptionRows = {{
    {53, 11, &GameState::showMessages},
    {24, 13, &GameState::colourDisplay},
}};

const OptionRow& optionRow(Option which) {
    return kOptionRows[static_cast<std::size_t>(which) - 1];
}

void writeOptionValue(Game& g, Option which, Style style) {
    const OptionRow& row = optionRow(which);
    g.ui.writeAt(row.valueX, row.valueY, g.state.*row.flag == 1 ? "  JA"_cp : "NEIN"_cp, style);
}

}  // namespace

void toggleOption(GameState& s, Option which) {
    uint8_t& flag = s.*optionRow(which).flag;
    flag = flag == 1 ? 0 : 1;
}

void optionsScreen(Game& g) {
    auto& ui = g.ui;
    ui.drawTitledPageHeader("Optionen"_cp);
    ui.drawWindow(10, 10, 70, 18);
    ui.writeAt(11, 11, "Ausgabe von Meldungen auf dem Bildschirm: "_cp, Style::Highlight);
    writeOptionValue(g, Option::Messages, Style::Highlight);
    ui.writeAt(11, 13, "Farbanzeige: "_cp, Style::Highlight);
    writeOptionValue(g, Option::Colour, Style::Highlight);

    ui.setNormalColour();
    ui.clearBottomLine();
    ui.writeCentred(1, 80, 25, "Auswahl mit [↑] und [↓] Veränderung mit [RETURN] ODER [SPACE]"_cp);
    runSwitchList(
        ui, {static_cast<int>(kOptionRows.size()),
             [&](int row, Style style) { writeOptionValue(g, static_cast<Option>(row), style); },
             [&](int row) { toggleOption(g.state, static_cast<Option>(row)); }});
}
