/*
 * Runs the choices that several screens share: a menu of names, a list of one location's
 * factories, and a number prompt beside a factory. Menus pass through ui.menuItem, which
 * chooseFromMenu fills just before runMenu. The factory list and the prompt both take their rows
 * from factoryRow, so the input field stands level with the factory it belongs to.
 */
#include "ui/choosers.h"

#include <algorithm>

#include "state/format.h"
#include "ui/list_cursor.h"

ScreenText directSelectionEntry() {
    return "DIREKTWAHL"_cp;
}

// The hook runs before the items are written, so it may use ui.menuItem itself without spoiling
// this menu. The last entry follows the names: with 8 names it is item 9.
int chooseFromMenu(ScreenKit& ui, const NameMenu& menu) {
    if (menu.beforeMenu) menu.beforeMenu();
    for (int i = 1; i <= menu.count; ++i) ui.menuItem[i] = menu.name(i);
    ui.menuItem[menu.count + 1] = menu.lastEntry;
    return runMenu(ui, menu.count + 1, menu.x, menu.y, menu.title);
}

NameMenu locationMenu(const GameState& s, ScreenText title, int y) {
    NameMenu m;
    m.title = std::move(title);
    m.count = kLocations;
    // Holds the state by reference, so the menu must not outlive it; names are read when the menu
    // is shown.
    m.name = [&s](int l) { return s.locationName[l]; };
    m.y = y;
    return m;
}

namespace {

int figureOf(const GameState& s, int l, int f, FactoryFigure figure) {
    switch (figure) {
        case FactoryFigure::Workers:
            return s.factoryWorkers[l][f];
        case FactoryFigure::Machines:
            return s.factoryMachines[l][f];
        case FactoryFigure::DailyOutput:
            break;
    }
    return s.factoryDailyOutput[l][f];
}

}  // namespace

int factoryChooser(ScreenKit& ui, const GameState& s, int location, FactoryFigure figure) {
    const int n = std::min(factoryCount(s, location), kFactorySlots);
    // Returns 0 before anything is drawn when there is no factory to choose.
    if (n < 1) return 0;
    // The help of the menu before it would offer Escape, which does not leave here.
    ui.setNormalColour();
    ui.clearBottomLine();
    ui.drawWindow(15, 8, 65, 16);
    ListCursor cursor(n, kFactorySlots, CursorEnds::Stop);
    const DrawLine draw = [&](int f, int y, bool selected) {
        const Style style = selected ? Style::Normal : Style::Highlight;
        // A product number outside the range gives an empty name instead of reaching the goodsName
        // table.
        const int product = s.factoryProduct[location][f];
        const ScreenText name =
            product >= 1 && product <= kProducts ? s.goodsName[product] : ScreenText{};
        ui.writeAt(16, y, "Werk "_cp + intText(f) + ": "_cp + name, style);
        ui.writeAt(45, y, intText(figureOf(s, location, f, figure), 5), style);
    };
    return chooseFromList(ui, cursor, factoryRow(1), draw, /*escapeLeaves*/ false);
}

int readFactoryQuantity(ScreenKit& ui, int slot, const ScreenText& question,
                        const QuantityRules& rules) {
    // With an empty question the bottom line keeps what it shows.
    if (!question.empty()) {
        ui.setNormalColour();
        ui.clearBottomLine();
        ui.writeCentred(1, 80, 25, question);
    }
    NumberField field;
    field.x = 55;
    field.y = factoryRow(slot);
    field.promptStyle = Style::Highlight;
    field.fieldStyle = Style::Secondary;
    field.width = 5;
    // Without zeroLeaves the prompt always comes back with a number.
    return static_cast<int>(readQuantity(ui, field, rules).value_or(0));
}
