#include "purchasing/open_orders.h"

#include <algorithm>
#include <string>

#include "game.h"
#include "purchasing/purchase_rules.h"
#include "state/format.h"
#include "state/money.h"
#include "text/screen_text.h"
#include "ui/dialogs.h"
#include "ui/list_cursor.h"

namespace {

// The two order books differ on these screens only in these texts and one column.
struct OrderBookScreen {
    const char* listTitle;
    const char* cancellationTitle;
    const char* emptyMessage;
    int locationX;
};

OrderBookScreen orderBookScreen(GoodsClass kind) {
    if (kind == GoodsClass::RawMaterial)
        return {"Offene Rohstoffbestellungen", "Rohstoffbestellung stornieren",
                "ES SIND KEINE OFFENEN ROHSTOFFBESTELLUNGEN VORHANDEN!!!", 43};
    return {"Offene Handelswarenbestellungen", "Offene Handelswarenbestellungen",
            "ES SIND KEINE OFFENEN HANDELSWARENBESTELLUNGEN VORHANDEN!!!", 44};
}

constexpr int kFirstLineY = 9;

// How many orders the framed list shows at once: the frame stays above the status line.
int shownLines(int count) {
    return std::min(count, listRoom(kFirstLineY));
}

// The inside of the frame is black, one line of it per order.
void blankLine(ScreenKit& ui, int y, Style style = Style::Normal) {
    ui.writeAt(11, y, ScreenText::ascii(std::string(62, ' ')), style);
}

// The page and the framed list; false (after the message) when no order is open.
bool drawOrderBook(Game& g, GoodsClass kind, const char* title) {
    auto& ui = g.ui;
    const OrderBookScreen screen = orderBookScreen(kind);
    ui.drawTitledPageHeader(cp437(title));
    const int n = orderCount(g.state, kind);
    if (n == 0) {
        refuse(ui, cp437(screen.emptyMessage));
        return false;
    }
    const int lines = shownLines(n);
    ui.setSecondaryColour();
    ui.drawFrame(10, 8, 73, lines + kFirstLineY, 1);
    for (int y = kFirstLineY; y < kFirstLineY + lines; ++y) blankLine(ui, y);
    return true;
}

void drawOrderLine(Game& g, GoodsClass kind, int k, int y, Style style) {
    auto& ui = g.ui;
    GameState& s = g.state;
    const PurchaseOrder& o = orderAt(s, kind, k);
    blankLine(ui, y, style);  // a scrolled list leaves no remnants of the line before
    ui.setRole(style == Style::Normal ? Role::Normal : Role::Secondary);
    ui.writeDateAt(11, y, o.deliveryDay);
    ui.writeAt(22, y, intText(o.quantity, 5), style);
    ui.writeAt(30, y, itemName(s, kind, o.item), style);
    ui.writeAt(orderBookScreen(kind).locationX, y, s.locationName[o.location], style);
    // The total stands right-aligned to column 65; its leading blanks are not written,
    // so a long location name (Frankfurt, New York) keeps its last letters.
    const ScreenText total = fittedText(o.invoiceTotalLocal, 16, 2);
    const std::size_t digits = total.bytes().find_first_not_of(' ');
    ui.writeAt(50 + static_cast<int>(digits), y, total.substr(digits) + unitText(s, o.location),
               style);
    ui.setNormalColour();
}

}  // namespace

void openOrderList(Game& g, GoodsClass kind) {
    if (!drawOrderBook(g, kind, orderBookScreen(kind).listTitle)) return;
    const int n = orderCount(g.state, kind);
    const int page = shownLines(n);
    showPagedList(
        g.ui, n, kFirstLineY, page,
        [&](int k, int y) {
            drawOrderLine(g, kind, k, y, k % 2 == 0 ? Style::Normal : Style::Secondary);
        },
        [&] {
            for (int y = kFirstLineY; y < kFirstLineY + page; ++y) blankLine(g.ui, y);
        });
}

void orderCancellation(Game& g, GoodsClass kind) {
    if (!drawOrderBook(g, kind, orderBookScreen(kind).cancellationTitle)) return;
    const int n = orderCount(g.state, kind);
    auto& ui = g.ui;
    ui.setNormalColour();
    ui.clearBottomLine();
    ui.writeCentred(1, 80, 25,
                    "Bestellung wählen mit [↑] und [↓] und [RETURN] oder ZURÜCK mit [ESCAPE]"_cp);
    ListCursor cursor(n, shownLines(n), CursorEnds::Stop);
    const int k = chooseFromList(ui, cursor, kFirstLineY, [&](int line, int y, bool selected) {
        drawOrderLine(g, kind, line, y, selected ? Style::Normal : Style::Secondary);
    });
    if (k == 0) return;
    cancelPurchaseOrder(g.state, kind, k);
}
