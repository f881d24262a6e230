/*
 * Leads the player from the offers for one item to a booked order. The location chooser shows the
 * suppliers' figures beside its menu, turns away locations without a purchasing office and hands
 * the chosen one to the dialog. The dialog asks for a quantity, quotes it, shows the order form
 * and books on J. These functions decide nothing themselves: limits, figures and booking come from
 * the purchase rules, which work on the game state, so the screens read the offers from it afresh
 * at each step.
 */
#include "purchasing/purchase_orders.h"

#include <cstdint>
#include <optional>
#include <string>

#include "game.h"
#include "menus/direct_selection.h"
#include "purchasing/purchase_rules.h"
#include "state/format.h"
#include "state/money.h"
#include "text/screen_text.h"
#include "ui/choosers.h"
#include "ui/dialogs.h"
#include "ui/fields.h"
#include "ui/full_list.h"
#include "ui/number_prompt.h"

namespace {

// Where the offer panel beside the location menu stands: trade-good names are longer,
// so their menu is wider and the panel two columns further right.
struct OfferPanel {
    // Columns are fixed per kind, and the blanking width and the heading text in drawOfferPanel
    // are matched to them, so they have to be moved together.
    int x;  // left edge; the name column
    int supplyX, priceX, daysX;
};

OfferPanel offerPanel(GoodsClass kind) {
    if (kind == GoodsClass::RawMaterial) return {46, 57, 65, 75};
    return {48, 59, 67, 77};
}

void drawOfferPanel(Game& g, GoodsClass kind, int item) {
    auto& ui = g.ui;
    const GameState& s = g.state;
    const OfferPanel p = offerPanel(kind);
    ui.setNormalColour();
    // 32 blanks cover columns 46 to 77 for raw materials and 48 to 79 for trade goods. That is
    // where the heading ends too: 21 characters from column 57 or 59.
    const ScreenText blank = ScreenText::ascii(std::string(32, ' '));
    for (int y = 7; y <= 16; ++y) ui.writeAt(p.x, y, blank, Style::Normal);
    ui.writeAt(p.supplyX, 7, "Menge    Preis   Zeit"_cp, Style::Secondary);
    for (int l = 1; l <= kLocations; ++l) {
        // Location l stands on row l + 8, so location 1 is on row 9, with one row free below the
        // heading on row 7.
        const SupplierOffer offer = supplierOffer(s, kind, l, item);
        ui.writeAt(p.x, l + 8, s.locationName[l], Style::Secondary);
        ui.writeAt(p.supplyX, l + 8, intText(offer.supply, 5), Style::Normal);
        // Right-aligned in six, as an ordinary price of four digits stretches to the
        // right; only what would reach the delivery days is fitted.
        ui.writeAt(p.priceX, l + 8, rightAligned(fittedTextUpTo(offer.price, 9, 2), 6),
                   Style::Normal);
        ui.writeAt(p.daysX, l + 8, intText(offer.days, 2), Style::Normal);
    }
}

// Raw-material and trade-goods orders are separate lists with capacities of their own, so the
// refusal has to name the one that is full.
GameList orderList(GoodsClass kind) {
    return kind == GoodsClass::RawMaterial ? GameList::RawOrders : GameList::TradeOrders;
}

// The quantity the player wants, or nothing after "0".
std::optional<int64_t> askQuantity(Game& g, GoodsClass kind, int item, int location) {
    auto& ui = g.ui;
    const GameState& s = g.state;
    const SupplierOffer offer = supplierOffer(s, kind, location, item);
    ui.drawTitledPageHeader(itemName(s, kind, item) + " in "_cp + s.locationName[location] +
                            " bestellen"_cp);
    ui.drawWindow(20, 12, 60, 17);
    ui.clearBottomLine();
    writeLabel(ui, 21, 13, "ANGEBOTSMENGE     PREIS      LIEFERZEIT"_cp);
    writeValue(ui, 25, 14, intText(offer.supply, 5));
    writeValue(ui, 38, 14, rightAligned(fittedTextUpTo(offer.price, 15, 2), 7));
    writeValue(ui, 54, 14, intText(offer.days, 2));

    // The range in the prompt ends at the supply, while the office limit is a second upper bound
    // passed in the rules. With a supply of 5000 and two offices the prompt reads [0 - 5000], and
    // the limit handed over is 2000.
    NumberField field;
    field.x = 21;
    field.y = 16;
    field.prompt = "BESTELLMENGE [0 - "_cp + intText(offer.supply) + "]: "_cp;
    field.width = 5;
    QuantityRules rules;
    rules.zeroLeaves = true;
    rules.least = 1;
    rules.atMost = {offer.supply, officeOrderLimit(s, location)};
    // Five digits can spell up to 99999, more than the 32767 that fit in 16 bits, so this bound is
    // needed besides the supply and the offices.
    rules.fits = INT16_MAX;  // the order book's quantity field
    return readQuantity(ui, field, rules);
}

// The order form: a letter to the supplier in the supplier's currency.
void drawOrderForm(Game& g, GoodsClass kind, int item, int location, const OrderQuote& q) {
    // Draws the quote and leaves the J/N question on row 24; the answer is read by
    // purchaseOrderDialog. The amounts are already in the supplier's currency, so here they get
    // nothing but the unit text.
    auto& ui = g.ui;
    GameState& s = g.state;
    ui.setSecondaryColour();
    ui.clearScreen();
    ui.drawFrame(20, 1, 60, 23, 1);
    ui.setSecondaryColour();
    ui.writeDateAt(50, 2, s.dayNumber);
    const auto line = [&](int row, const ScreenText& label, const ScreenText& value = {}) {
        writeLabelled(ui, 21, row, label, value, Style::Secondary);
    };
    const ScreenText unit = unitText(s, location);
    line(2, s.companyName);
    line(3, "Hauptstr. 9"_cp);
    line(4, "6000 Frankfurt 1"_cp);
    line(6, s.supplierName[location]);
    line(7, s.locationName[location]);
    ui.setSecondaryColour();
    ui.writeCentred(21, 60, 9, "B E S T E L L U N G"_cp);
    line(11, "BESTELLWARE: "_cp, itemName(s, kind, item));
    line(12, "MENGE      : "_cp, intText(q.quantity));
    line(13, "EINZELPREIS: "_cp, fittedText(q.unitPriceLocal, 18, 2) + unit);
    line(14, "BESTELLWERT: "_cp, fittedText(q.valueLocal, 18, 2) + unit);
    line(15, "MWST "_cp + realText(s.vatRate, 0, 2) + "%: "_cp,
         fittedText(q.vatLocal, 18, 2) + unit);
    // This label is 16 characters long where those of the unit price and order value have 13, so
    // the amount gets 15 places instead of 18 and ends at the same column (16 + 15 = 13 + 18).
    line(16, "RECHNUNGSSUMME: "_cp, fittedText(q.invoiceTotalLocal, 15, 2) + unit);
    line(18, "LIEFERZEIT : "_cp, intText(q.days) + " Tage"_cp);
    line(19, "LIEFERDATUM: "_cp);
    ui.setNormalColour();
    // The date goes through its own call rather than the line helper. Column 34 is where the 13
    // characters of the label end when it starts at 21.
    ui.writeDateAt(34, 19, q.deliveryDay);
    ui.writeAt(23, 24, "***"_cp, Style::Secondary);
    ui.writeAt(54, 24, "***"_cp, Style::Secondary);
    ui.setAlertColour();
    ui.writeCentred(1, 80, 24, "BESTELLDATEN KORREKT [J/N]"_cp);
}

}  // namespace

// Nothing in the state is booked until J has been answered; a 0 as quantity or an N leaves without
// an order.
void purchaseOrderDialog(Game& g, GoodsClass kind, int item, int location) {
    // A full order book is refused before the player fills in the form for nothing.
    if (orderRefusal(g.state, kind, location) == OrderRefusal::OrderBookFull) {
        refuseFullList(g.ui, orderList(kind));
        return;
    }
    const std::optional<int64_t> quantity = askQuantity(g, kind, item, location);
    if (!quantity) return;
    // The booking works out its own quote from the state, so the form shows what will be booked as
    // long as nothing changes the offers, the VAT rate or the day in between.
    const OrderQuote quote = quoteOrder(g.state, kind, location, item, static_cast<int>(*quantity));
    drawOrderForm(g, kind, item, location, quote);
    if (!g.ui.readYesNo()) return;
    placePurchaseOrder(g.state, kind, location, item, *quantity);
}

// The loop repeats just for a location without an office: the player sees the refusal and is back
// at the menu. Leaving, direct selection and a finished dialog, booked or not, all end the
// chooser.
void orderLocationChooser(Game& g, GoodsClass kind, int item) {
    const GameState& s = g.state;
    for (;;) {
        g.ui.drawPageHeader();
        NameMenu menu = locationMenu(s, itemName(s, kind, item) + " bestellen"_cp, 5);
        // The panel is drawn from a hook of the menu, which captures by reference; the menu is
        // rebuilt in each pass and does not outlive the variables it refers to.
        menu.beforeMenu = [&] { drawOfferPanel(g, kind, item); };
        const int l = chooseFromMenu(g.ui, menu);
        if (l == 0) return;
        if (l == kLocationMenuLast) {
            directSelection(g);
            return;
        }
        // Compares with this one refusal on purpose: a full order book also passes here and is
        // reported by the dialog.
        if (orderRefusal(s, kind, l) != OrderRefusal::NoPurchasingOffice) {
            purchaseOrderDialog(g, kind, item, l);
            return;
        }
        refuse(g.ui, "Sie haben kein Einkaufsbüro in "_cp + s.locationName[l] + " !!!"_cp, 12,
               {15, 11, 65, 13});
    }
}
