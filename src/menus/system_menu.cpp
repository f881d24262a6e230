#include "menus/system_menu.h"

#include <array>
#include <cstdint>

#include "game.h"
#include "state/new_game.h"
#include "text/screen_text.h"
#include "ui/dialogs.h"

void endProgram(Game&) {
    throw EndProgram{0};
}

void confirmNewGame(Game& g) {
    auto& ui = g.ui;
    if (!askSure(ui, {10, 18, 70, 20}, 19)) return;
    ui.drawWindow(10, 18, 70, 20);
    g.state.companyName = ui.editLine(11, 19, "NAME IHRES UNTERNEHMENS: "_cp, Style::Highlight, {},
                                      Style::Normal, 10, TextCharSet());
    startNewGame(g.state, g.rng);
    throw JumpToMainMenu{};
}

namespace {

struct OptionRow {
    int valueX;
    int valueY;
    uint8_t GameState::*flag;
};

constexpr std::array<OptionRow, 2> kOptionRows = {{
    {53, 11, &GameState::showMessages},
    {24, 13, &GameState::colourDisplay},
}};

void writeOptionValue(Game& g, const OptionRow& row) {
    g.ui.gotoXY(row.valueX, row.valueY);
    g.ui.write(g.state.*row.flag == 1 ? "  JA"_cp : "NEIN"_cp);
}

}  // namespace

void optionsScreen(Game& g) {
    auto& ui = g.ui;
    ui.drawTitledPageHeader("Optionen"_cp);
    ui.drawWindow(10, 10, 70, 18);
    ui.writeAt(11, 11, "Ausgabe von Meldungen auf dem Bildschirm: "_cp, Style::Highlight);
    writeOptionValue(g, kOptionRows[0]);
    ui.setHighlightColour();
    ui.gotoXY(11, 13);
    ui.write("Farbanzeige: "_cp);
    writeOptionValue(g, kOptionRows[1]);

    std::size_t row = 0;
    ui.setNormalColour();
    ui.clearBottomLine();
    ui.writeCentred(1, 80, 25, "Auswahl mit [↑] und [↓] Veränderung mit [RETURN] ODER [SPACE]"_cp);
    for (;;) {
        ui.setNormalColour();
        writeOptionValue(g, kOptionRows[row]);
        const uint8_t key = ui.readKey();
        if (key == Key::Up || key == Key::Down) {
            ui.setHighlightColour();
            writeOptionValue(g, kOptionRows[row]);
            const std::size_t rows = kOptionRows.size();
            row = key == Key::Down ? (row + 1) % rows : (row + rows - 1) % rows;
        } else if (key == Key::Return || key == Key::Space) {
            uint8_t& flag = g.state.*kOptionRows[row].flag;
            flag = flag == 1 ? 0 : 1;
        } else if (key == Key::Escape) {
            return;
        }
    }
}
