/*
 * Shows the distance table, leads the player through sending goods, and lists the transports under
 * way. The dialog runs in fixed steps: a key loop settles class, delivery and route, then an item
 * is picked in the origin's panel, then a quantity is typed beside it. Until the last step the
 * player's input lives in a local choice, so leaving early changes nothing in the game. The
 * transport rules decide what is allowed, both when F1 is pressed and again on dispatch; the code
 * here turns their refusals into a beep or the full-list message.
 */
#include "logistics/transports.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game.h"
#include "logistics/transport_rules.h"
#include "platform/key_codes.h"
#include "state/calendar.h"
#include "state/format.h"
#include "state/goods.h"
#include "text/screen_text.h"
#include "ui/dialogs.h"
#include "ui/fields.h"
#include "ui/full_list.h"
#include "ui/list_cursor.h"
#include "ui/number_prompt.h"

namespace {

// Indexed from 0 while locations count from 1, so location 1 is entry 0.
constexpr std::array<const char*, kLocations> kLocationCodes = {"LO", "FR", "IS", "NY",
                                                                "BR", "SY", "TO", "MO"};

// The dialog's four fields, in the order Tab walks them.
enum Field { kGoodsField = 1, kExpressField, kOriginField, kDestinationField };

// Origin and destination both start at location 1, so F1 is refused as the same location until one
// of them is changed.
struct TransportChoice {
    GoodsClass cls = GoodsClass::RawMaterial;
    TransportRoute route;
    int focus = kGoodsField;
};

// The last class leaves the switch and takes the final return, so there is a value on every path.
ScreenText kindText(GoodsClass cls) {
    switch (cls) {
        case GoodsClass::RawMaterial:
            return "Rohstoffe"_cp;
        case GoodsClass::TradeGood:
            return "Handelswaren"_cp;
        case GoodsClass::Product:
            break;
    }
    return "Fertigprodukte"_cp;
}

// Steps round in a ring: raw materials, trade goods, products, then raw materials again.
GoodsClass nextClass(GoodsClass cls) {
    switch (cls) {
        case GoodsClass::RawMaterial:
            return GoodsClass::TradeGood;
        case GoodsClass::TradeGood:
            return GoodsClass::Product;
        case GoodsClass::Product:
            break;
    }
    return GoodsClass::RawMaterial;
}

int nextLocation(int location) {
    // The remainder wraps the last location to the first: with eight locations, 3 gives 4 and 8
    // gives 8 % 8 + 1 = 1.
    return location % kLocations + 1;
}

void drawDistanceTable(Game& g) {
    auto& ui = g.ui;
    const auto& s = g.state;
    ui.drawTitledPageHeader("Ware transportieren"_cp);
    ui.drawWindow(10, 8, 70, 19);
    ui.setHighlightColour();
    ui.writeCentred(11, 70, 9, "--- ENTFERNUNGSTABELLE [KM] ---"_cp);
    for (int i = 1; i <= kLocations; ++i)
        ui.writeAt(11, 10 + i, ScreenText::ascii(kLocationCodes[i - 1]), Style::Highlight);
    ui.writeAt(18, 10, "LO     FR     IS     NY     BR     SY     TO     MO"_cp, Style::Highlight);
    // Columns are 7 apart to match the heading. For destination 1 a five-cell figure starts at 15
    // and ends at 19, below the second letter of LO; for destination 8 it starts at 64 and ends at
    // 68, below MO.
    for (int from = 1; from <= kLocations; ++from)
        for (int to = 1; to <= kLocations; ++to)
            ui.writeAt(7 * to + 8, from + 10, intText(s.distanceKm[from][to], 5),
                       to % 2 == 0 ? Style::Normal : Style::Secondary);
}

// A field's value is in Normal while the field has the focus.
void drawField(ScreenKit& ui, int x, int y, const ScreenText& label, const ScreenText& value,
               bool focused) {
    ui.writeAt(x, y, label, Style::Highlight);
    ui.writeAt(x + label.width(), y, value, focused ? Style::Normal : Style::Highlight);
}

// With no focus given, the comparison is false for each field, so none is marked once the route is
// settled.
void drawFields(Game& g, const TransportChoice& c, std::optional<int> focus) {
    auto& ui = g.ui;
    const auto& s = g.state;
    const auto has = [&](int field) { return focus == field; };
    // The fixed width of 14 fits the longest name, Fertigprodukte, and lets a shorter one
    // overwrite it completely. The padded "  Ja" does the same for "Nein".
    drawField(ui, 6, 8, "TRANSPORTWARE: "_cp, rightAligned(kindText(c.cls), 14), has(kGoodsField));
    drawField(ui, 40, 8, "EILLIEFERUNG: "_cp, c.route.express ? "  Ja"_cp : "Nein"_cp,
              has(kExpressField));
    drawField(ui, 6, 9, "VON: "_cp, rightAligned(s.locationName[c.route.from], 9),
              has(kOriginField));
    drawField(ui, 40, 9, "NACH: "_cp, rightAligned(s.locationName[c.route.to], 9),
              has(kDestinationField));
}

// Where a panel's lines go: the origin on the left, the destination on the right.
struct Panel {
    // Columns where an item's name and its stock figure start.
    int nameX, stockX;
    // Columns between which the message about a lacking store is centred.
    int centreFrom, centreTo;
};

Panel originPanel(GoodsClass cls) {
    return {6, 23, 6, cls == GoodsClass::Product ? 37 : 38};
}
constexpr Panel kDestinationPanel{41, 60, 41, 74};

constexpr int kFirstItemRow = 12;

// Shared by the panels, the item list and the quantity prompt, so all three stay on the same row.
// Item 1 is on row 12 and item 8 on row 19, the last one inside the frame.
int itemRow(int item) {
    return kFirstItemRow + item - 1;
}

void drawItemLine(Game& g, const Panel& p, GoodsClass cls, int location, int item, Style style) {
    const int y = itemRow(item);
    g.ui.writeAt(p.nameX, y, itemName(g.state, cls, item), style);
    g.ui.writeAt(p.stockX, y, intText(stockOf(g.state, cls, location, item), 5), style);
}

void drawPanel(Game& g, const Panel& p, GoodsClass cls, int location) {
    auto& ui = g.ui;
    const auto& s = g.state;
    // Without a store the message takes the place of the item lines, and the normal colour is
    // restored before returning.
    if (!hasStoreFor(s, cls, location)) {
        ui.setHighlightColour();
        ui.writeCentred(p.centreFrom, p.centreTo, 15, "Sie haben kein"_cp);
        ui.writeCentred(
            p.centreFrom, p.centreTo, 16,
            s.facilityKindName[storeKindOf(cls)] + " in "_cp + s.locationName[location]);
        ui.setNormalColour();
        return;
    }
    for (int item = 1; item <= itemCount(cls); ++item)
        drawItemLine(g, p, cls, location, item, Style::Highlight);
}

// Blanks just the panels whose content the focused field can change: both for the class, one for a
// location, neither for the delivery kind. Without this, the lacking-store message or a longer
// item list would show through the new lines. The first call comes with the focus on the class, so
// both start blank.
void drawPanels(Game& g, const TransportChoice& c) {
    auto& ui = g.ui;
    if (c.focus == kGoodsField || c.focus == kOriginField) ui.fillBlank(6, 12, 37, 19);
    if (c.focus == kGoodsField || c.focus == kDestinationField) ui.fillBlank(41, 12, 74, 19);
    drawPanel(g, originPanel(c.cls), c.cls, c.route.from);
    drawPanel(g, kDestinationPanel, c.cls, c.route.to);
}

void drawDialog(Game& g, const TransportChoice& c) {
    auto& ui = g.ui;
    ui.drawPageHeader();
    ui.drawWindow(5, 7, 75, 10);
    ui.drawWindow(5, 11, 38, 20);
    ui.drawWindow(40, 11, 75, 20);
    ui.setNormalColour();
    ui.clearBottomLine();
    ui.writeCentred(1, 80, 25,
                    "Auswahl [TABULATOR] - Veränderung [RETURN] ODER [SPACE] - Transport [F1]"_cp);
    drawPanels(g, c);
}

// Alters the choice alone; the caller has to redraw the panels afterwards. The default case is the
// destination, the one field left.
void changeFocusedField(TransportChoice& c) {
    switch (c.focus) {
        case kGoodsField:
            c.cls = nextClass(c.cls);
            break;
        case kExpressField:
            c.route.express = !c.route.express;
            break;
        case kOriginField:
            c.route.from = nextLocation(c.route.from);
            break;
        default:
            c.route.to = nextLocation(c.route.to);
            break;
    }
}

// The fields until F1 finds a route the goods may take; nothing when the player leaves.
std::optional<TransportChoice> chooseRoute(Game& g) {
    TransportChoice c;
    drawDialog(g, c);
    for (;;) {
        // Redrawn on each pass, so a moved focus or a changed value shows before the next key is
        // read.
        drawFields(g, c, c.focus);
        switch (g.ui.readKey()) {
            case Key::Escape:
                return std::nullopt;
            case Key::Home:
                c.focus = kGoodsField;
                break;
            case Key::End:
                c.focus = kDestinationField;
                break;
            case Key::Tab:
                // Tab goes from the fourth field back to the first: 4 % 4 + 1 = 1.
                c.focus = c.focus % kDestinationField + 1;
                break;
            case Key::Return:
            case Key::Space:
                changeFocusedField(c);
                drawPanels(g, c);
                break;
            case Key::F1:
                // A full list ends the dialog, since no other route would help. The remaining
                // refusals depend on the class or the route, so the player hears a beep and stays
                // in the fields to change them.
                switch (transportRefusal(g.state, c.cls, c.route)) {
                    case TransportRefusal::None:
                        return c;
                    case TransportRefusal::ListFull:
                        refuseFullList(g.ui, GameList::Transports);
                        return std::nullopt;
                    default:
                        g.ui.beep();
                        break;
                }
                break;
            default:
                break;
        }
    }
}

// Redraws the origin's item lines with the selected one in Normal. Escape does not leave this
// list, so the caller gets an item without a test for none; the way out comes at the quantity.
int chooseItem(Game& g, const TransportChoice& c) {
    const Panel p = originPanel(c.cls);
    const int count = itemCount(c.cls);
    ListCursor cursor(count, count, CursorEnds::Wrap);
    return chooseFromList(
        g.ui, cursor, kFirstItemRow,
        [&](int item, int, bool selected) {
            drawItemLine(g, p, c.cls, c.route.from, item,
                         selected ? Style::Normal : Style::Highlight);
        },
        /*escapeLeaves*/ false);
}

// Each step relies on the one before: the item list needs a route that passed the check, and the
// bounds need the item. The state changes only in the dispatch at the end.
void transportDialog(Game& g) {
    const std::optional<TransportChoice> c = chooseRoute(g);
    if (!c) return;
    drawFields(g, *c, std::nullopt);
    const int item = chooseItem(g, *c);
    const TransportQuantityBounds bounds = transportQuantityBounds(g.state, c->cls, item, c->route);
    // 0 sends nothing and leaves: below the rule's least quantity, it is no refusal.
    QuantityRules rules;
    rules.atMost = {bounds.stock};
    rules.fits = bounds.largest;
    // Typed in the chosen item's own row, to the right of its five-cell stock figure, which covers
    // columns 23 to 27.
    const NumberField field{30, itemRow(item), {}, Style::Secondary, {}, Style::Normal, 5};
    const std::optional<int64_t> quantity = readQuantity(g.ui, field, rules);
    if (!quantity || *quantity < bounds.least) return;
    // The dispatch repeats the route and quantity checks before it books anything, so its result
    // has to be handled even here.
    switch (dispatchTransport(g.state, c->cls, item, *quantity, c->route)) {
        case TransportRefusal::None:
            return;
        case TransportRefusal::ListFull:
            refuseFullList(g.ui, GameList::Transports);
            return;
        default:
            // The route and the quantity were checked against the rule: told as a refused key.
            g.ui.beep();
            return;
    }
}

// Transports lie in a frame from row 8; what does not fit above the status line is
// shown page by page.
constexpr int kFirstTransportRow = 9;

void drawTransportLine(Game& g, int i, int y) {
    auto& ui = g.ui;
    const auto& s = g.state;
    const Transport& t = s.transports[i];
    // The colour follows the transport's index and not its row, so neighbours alternate on
    // whatever page they appear.
    if (i % 2 == 0) {
        ui.setNormalColour();
    } else {
        ui.setSecondaryColour();
    }
    // dateText leaves the state's calendar fields as the day step set them.
    ui.gotoXY(11, y);
    ui.write(ScreenText::ascii(dateText(t.arrivalDay)));
    ui.gotoXY(22, y);
    ui.write(intText(t.quantity, 5));
    ui.gotoXY(30, y);
    // The record holds a goods kind, which must be turned back into a class before the item's name
    // can be looked up.
    ui.write(itemName(s, goodsClassOfKind(t.goodsKind), t.item));
    ui.gotoXY(43, y);
    ui.write(s.locationName[t.destination]);
    ui.setNormalColour();
}

}  // namespace

void distanceTableScreen(Game& g) {
    drawDistanceTable(g);
    g.ui.waitForSpace();
    transportDialog(g);
}

void openTransportsList(Game& g) {
    auto& ui = g.ui;
    const int n = g.state.transportCount;
    ui.drawTitledPageHeader("Offene Transporte"_cp);
    // Returns before the frame is measured, as the sums below need at least one line.
    if (n < 1) {
        refuseInWindow(ui, "ES SIND KEINE OFFENEN TRANSPORTE VORHANDEN!!!"_cp);
        return;
    }
    const int pageLines = listRoom(kFirstTransportRow);
    // The frame is fitted to the fullest page: 3 transports fill rows 9 to 11 and its lower edge
    // lies on row 12.
    const int shown = std::min(n, pageLines);
    const int lastRow = kFirstTransportRow + shown - 1;
    ui.setSecondaryColour();
    ui.drawFrame(10, 8, 73, lastRow + 1, 1);
    ui.blankCells(11, kFirstTransportRow, 72, lastRow);
    // The second callback clears all list rows inside the frame, so a shorter last page need not
    // keep lines of the page before.
    showPagedList(
        ui, n, kFirstTransportRow, pageLines, [&](int i, int y) { drawTransportLine(g, i, y); },
        [&] { ui.blankCells(11, kFirstTransportRow, 72, lastRow); });
}
