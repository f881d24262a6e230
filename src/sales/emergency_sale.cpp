/*
 * Sells part of one good's stock at a location in a single pass: the player picks from the goods
 * in stock, enters a quantity and is told the gross proceeds. The state changes only in
 * sellInEmergency; leaving before that, or a refusal by it, sells nothing.
 */
#include "sales/emergency_sale.h"

#include <vector>

#include "game.h"
#include "sales/sales_rules.h"
#include "state/format.h"
#include "state/goods.h"
#include "state/money.h"
#include "text/screen_text.h"
#include "ui/dialogs.h"
#include "ui/list_cursor.h"
#include "ui/number_prompt.h"

namespace {

constexpr int kFirstY = 9;

int32_t stockOfGoods(const GameState& s, int location, int goods) {
    const SaleableItem item = saleableItem(goods);
    return stockOf(s, item.cls, location, item.item);
}

}  // namespace

void emergencySale(Game& g, int location) {
    auto& ui = g.ui;
    const ScreenText& place = g.state.locationName[location];
    ui.drawTitledPageHeader("Notverkauf in "_cp + place);
    const std::vector<int> goods = goodsInStock(g.state, location);
    if (goods.empty()) {
        refuseInPlace(ui, "Sie haben nichts in "_cp + place + ", das Sie verkaufen könnten!!!"_cp);
        return;
    }
    const int n = static_cast<int>(goods.size());
    // The list does not scroll, so the window grows with it: four goods take rows 9 to 12 and the
    // frame closes on row 13.
    ui.drawWindow(20, 8, 60, n + 9);
    ListCursor cursor(n, n, CursorEnds::Stop);
    const int chosen = chooseFromList(
        ui, cursor, kFirstY,
        [&](int k, int y, bool selected) {
            const Style style = selected ? Style::Normal : Style::Highlight;
            // Lines count from 1, the vector from 0.
            const int g8 = goods[static_cast<std::size_t>(k - 1)];
            ui.writeAt(21, y, g.state.goodsName[g8], style);
            ui.writeAt(49, y, intText(stockOfGoods(g.state, location, g8), 5), style);
        },
        /*escapeLeaves=*/false);
    // Escape is switched off for this list, so chosen is at least 1 and the index is valid.
    const int sold = goods[static_cast<std::size_t>(chosen - 1)];

    ui.drawWindow(20, 12, 60, 14);
    QuantityRules rules;
    rules.atMost = {stockOfGoods(g.state, location, sold)};
    rules.beeps = false;
    const auto quantity = readQuantity(
        ui, {21, 13, "Verkaufsmenge: "_cp, Style::Highlight, {}, Style::Normal, 6}, rules);
    // No entry and a quantity of 0 both end the sale without a message.
    if (!quantity || *quantity == 0) return;
    // Worked out before the sale is booked, from the same state and quantity that the sale then
    // starts from.
    const SaleProceeds proceeds = emergencyProceeds(g.state, sold, static_cast<int>(*quantity));
    if (sellInEmergency(g.state, location, sold, static_cast<int>(*quantity)) !=
        EmergencySaleRefusal::None)
        return;
    ui.drawStatusLine();
    ui.showNewsMessage("Sie erhalten "_cp + ecuText(proceeds.gross, 0) + "!!!"_cp);
}
