/*
 * Shows the insurances with their current state and lets the player switch them. The list gets
 * writeFlag for drawing and toggleInsurance for switching, both working on the game state, so no
 * copy of the flags is kept here.
 */
#include "services/insurance.h"

#include "game.h"
#include "services/service_rules.h"
#include "ui/list_cursor.h"

namespace {

constexpr int kInsurances = 3;

// Rows 1 to 3 double as Insurance values, so the labels must keep the enum's order. "JA" is padded
// to the width of "NEIN" to overwrite it fully.
void writeFlag(Game& g, int row, Style style) {
    const bool taken = insuranceFlag(g.state, static_cast<Insurance>(row)) == 1;
    g.ui.writeAt(34, 10 + row, taken ? "  JA"_cp : "NEIN"_cp, style);
}

}  // namespace

void insuranceScreen(Game& g) {
    auto& ui = g.ui;
    ui.drawTitledPageHeader("Versicherungen"_cp);
    ui.drawWindow(10, 10, 70, 14);
    ui.writeAt(11, 11, "Diebstahlversicherung: "_cp, Style::Highlight);
    ui.writeAt(11, 12, "Feuerversicherung    : "_cp, Style::Highlight);
    ui.writeAt(11, 13, "Transportversicherung: "_cp, Style::Highlight);
    for (int row = 1; row <= kInsurances; ++row)
        writeFlag(g, row, row == 1 ? Style::Normal : Style::Highlight);
    ui.setNormalColour();
    ui.clearBottomLine();
    ui.writeCentred(1, 80, 25, "Auswahl mit [↑] und [↓] Veränderung mit [RETURN] ODER [SPACE]"_cp);
    runSwitchList(ui, {kInsurances, [&](int row, Style style) { writeFlag(g, row, style); },
                       [&](int row) { toggleInsurance(g.state, static_cast<Insurance>(row)); }});
}
