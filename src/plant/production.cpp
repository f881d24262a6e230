/*
 * Lets the player set a factory's daily output and shows what all locations produce. Planning
 * picks a factory, reads a number and leaves the final check to setDailyOutput. The overview only
 * reads the state: first a table of factories by product and location, then a list with each
 * factory's figures. Both screens turn the player away when there is no factory to show.
 */
#include "plant/production.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game.h"
#include "plant/production_rules.h"
#include "state/format.h"
#include "ui/choosers.h"
#include "ui/dialogs.h"
#include "ui/list_cursor.h"
#include "ui/number_prompt.h"

namespace {

// The location columns of the overview: LO at 27, FR at 33, ... MO at 69.
int locationColumn(int location) {
    // Must match the spacing of the heading text, where the location codes stand six columns
    // apart.
    return 6 * location + 21;
}
constexpr int kTotalColumn = 75;

// A count on the overview: in Normal when there is something to count.
void writeCount(ScreenKit& ui, int x, int y, int count) {
    ui.writeAt(x, y, intText(count, 2), count >= 1 ? Style::Normal : Style::Highlight);
}

void showFactoriesPerProduct(Game& g) {
    auto& ui = g.ui;
    const GameState& s = g.state;
    ui.drawWindow(3, 8, 77, 19);
    ui.writeAt(27, 9, "LO    FR    IS    NY    BR    SY    TO    MO     Σ"_cp, Style::Highlight);
    for (int p = 1; p <= kProducts; ++p) {
        ui.writeAt(4, p + 10, s.goodsName[p], Style::Highlight);
        int total = 0;
        for (int l = 1; l <= kLocations; ++l) {
            const int n = factoriesMaking(s, l, p);
            writeCount(ui, locationColumn(l), p + 10, n);
            total += n;
        }
        writeCount(ui, kTotalColumn, p + 10, total);
    }
    ui.writeAt(4, 17, ScreenText::ascii(std::string(73, '-')), Style::Highlight);
    ui.writeAt(4, 18, "Σ"_cp, Style::Highlight);
    // The bottom row and the grand total are asked from the state again, not added up from the
    // rows above.
    for (int l = 1; l <= kLocations; ++l) writeCount(ui, locationColumn(l), 18, factoryCount(s, l));
    writeCount(ui, kTotalColumn, 18, totalFactories(s));
    ui.waitForSpace();
}

// Holds only the indices of a factory; its figures are read from the state when the line is drawn.
struct FactoryLine {
    int location;
    int slot;
};

void showFactoryList(Game& g) {
    auto& ui = g.ui;
    const GameState& s = g.state;
    std::vector<FactoryLine> lines;
    // Flattens the factories into one list, by location and then by slot, so that paging can count
    // through them. The cap at kFactorySlots keeps the slot index inside the arrays.
    for (int l = 1; l <= kLocations; ++l)
        for (int f = 1; f <= std::min(factoryCount(s, l), kFactorySlots); ++f)
            lines.push_back({l, f});
    ui.drawPageHeader();
    ui.blankCells(5, 7, 75, 20);
    ui.setSecondaryColour();
    ui.drawFrame(5, 7, 75, 20, 1);
    ui.writeAt(6, 8, "STANDORT    PRODUKT          MENGE         ARBEITER         MASCHINEN"_cp,
               Style::Highlight);
    // Ten factories fit inside the frame; more are shown ten to a page.
    constexpr int kFirstRow = 10;
    // Rows 10 to 19, which ends just above the frame's bottom edge at 20.
    constexpr int kRows = 10;
    // `k` counts from 1 across all pages, hence the - 1 for the vector; `y` is the screen row.
    const auto draw = [&](int k, int y) {
        const FactoryLine& line = lines[static_cast<std::size_t>(k - 1)];
        const int l = line.location;
        const int f = line.slot;
        const int p = s.factoryProduct[l][f];
        // Odd and even lines alternate in style to keep neighbouring rows apart.
        const Style style = k % 2 == 1 ? Style::Secondary : Style::Normal;
        ui.writeAt(6, y, s.locationName[l], style);
        // An unknown product leaves the cell blank instead of indexing goodsName out of range.
        if (p >= 1 && p <= kProducts) ui.writeAt(18, y, s.goodsName[p], style);
        ui.writeAt(35, y, intText(s.factoryDailyOutput[l][f], 5), style);
        ui.writeAt(52, y, intText(s.factoryWorkers[l][f], 5), style);
        ui.writeAt(70, y, intText(s.factoryMachines[l][f], 5), style);
    };
    // Blanking covers columns 6 to 74 of the list rows only, so the frame and the heading survive
    // a page change.
    showPagedList(ui, static_cast<int>(lines.size()), kFirstRow, kRows, draw,
                  [&] { ui.blankCells(6, kFirstRow, 74, kFirstRow + kRows - 1); });
}

}  // namespace

void productionPlanning(Game& g, int location) {
    auto& ui = g.ui;
    const ScreenText& name = g.state.locationName[location];
    ui.drawTitledPageHeader("STANDORTÜBERSICHT: "_cp + name);
    // Returns before the chooser, which therefore runs only with at least one factory at the
    // location.
    if (factoryCount(g.state, location) < 1) {
        refuseInPlace(ui, "Sie haben keinen Produktionsstandort in "_cp + name);
        return;
    }
    const int f = factoryChooser(ui, g.state, location, FactoryFigure::DailyOutput);
    QuantityRules rules;
    rules.fits = kMaxFactoryFigure;
    const int q = readFactoryQuantity(
        ui, f, "Wieviel soll in diesem Werk täglich produziert werden?"_cp, rules);
    // A refused quantity is answered with a beep alone, and the screen ends without asking again.
    if (setDailyOutput(g.state, location, f, q) != ProductionRefusal::None) ui.beep();
}

void productionOverview(Game& g) {
    auto& ui = g.ui;
    ui.drawTitledPageHeader("PRODUKTIONSÜBERSICHT"_cp);
    if (totalFactories(g.state) < 1) {
        refuseInPlace(ui, "Sie haben noch keine Fertigungsgebäude!!!"_cp);
        return;
    }
    // The table waits for the space bar before the list is drawn in its place.
    showFactoriesPerProduct(g);
    showFactoryList(g);
}
