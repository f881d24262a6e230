/*
 * Shows the open customer orders as a read-only table, one order per row and page by page when
 * they do not all fit. Nothing in the game state is changed.
 */
#include "sales/open_customer_orders.h"

#include <algorithm>

#include "game.h"
#include "state/calendar.h"
#include "state/format.h"
#include "text/screen_text.h"
#include "ui/dialogs.h"
#include "ui/list_cursor.h"

namespace {

constexpr int kFirstY = 9;

void drawOrder(Game& g, int i, int y) {
    const CustomerOrder& o = g.state.customerOrders[i];
    // Odd orders are highlighted and even ones normal, so neighbouring rows are easy to tell
    // apart.
    const Style style = i % 2 == 1 ? Style::Highlight : Style::Normal;
    auto& ui = g.ui;
    ui.writeAt(11, y, intText(o.quantity), style);
    ui.writeAt(20, y, g.state.goodsName[o.goods], style);
    ui.writeAt(35, y, g.state.locationName[o.location], style);
    ui.writeAt(50, y, ScreenText::ascii(dateText(o.dueDay)), style);
    ui.writeAt(60, y, fittedText(o.unitPrice, 10, 2), style);
}

}  // namespace

void openCustomerOrdersScreen(Game& g) {
    auto& ui = g.ui;
    ui.drawTitledPageHeader("Offene Aufträge"_cp);
    const int count = g.state.customerOrderCount;
    if (count == 0) {
        refuseInPlace(ui, "ES SIND KEINE OFFENEN AUFTRÄGE VORHANDEN!!!"_cp);
        return;
    }
    // More orders than fit above the status line are shown page by page.
    const int pageLines = std::min(count, listRoom(kFirstY));
    // Sized for one full page: five orders fill rows 9 to 13 and the frame closes on row 14.
    drawListWindow(ui, 10, 8, 70, pageLines + 9);
    // The second callback blanks the rows inside the frame, so that a shorter last page does not
    // keep orders from the page before.
    showPagedList(
        ui, count, kFirstY, pageLines, [&](int i, int y) { drawOrder(g, i, y); },
        [&] { ui.fillBlank(11, kFirstY, 69, kFirstY + pageLines - 1); });
}
