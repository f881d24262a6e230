/*
 * Draws the supplier and machine price pages from the game state, changing nothing in it. Raw
 * materials and trade goods share showOfferList(), which takes its texts and column positions from
 * an OfferListLayout. Each page is drawn whole and then waits for Space.
 */
#include "purchasing/price_lists.h"

#include <string>

#include "game.h"
#include "purchasing/purchase_rules.h"
#include "state/format.h"
#include "state/goods.h"
#include "state/money.h"
#include "text/screen_text.h"
#include "ui/fields.h"

namespace {

// The two offer lists differ only in these figures.
struct OfferListLayout {
    // Also selects the item count, names and offers, so it must agree with the title.
    GoodsClass kind;
    const char* title;
    // Its spacing is fixed text: a change to columnOffset needs the same shift here.
    const char* header;  // the location codes, each above its column
    int nameWidth;
    int columnOffset;  // location L starts at column 8L + offset
};

// Location 1 starts at column 8 + 5 = 13 and location 8 at 69. The supply figure fills columns 13
// to 17, with LO above its last two digits.
constexpr OfferListLayout kRawList{
    GoodsClass::RawMaterial, "--- Lieferzeiten und Preise für Rohstoffe ---",
    "               LO      FR      IS      NY      BR      SY      TO      MO    ", 11, 5};
// The names are two cells wider here, but the columns move by only one: location 1 starts at 14,
// right after the 13 name cells.
constexpr OfferListLayout kTradeList{
    GoodsClass::TradeGood, "--- Lieferzeiten und Preise für Handelswaren ---",
    "                LO      FR      IS      NY      BR      SY      TO      MO    ", 13, 6};

void showOfferList(Game& g, const OfferListLayout& layout) {
    auto& ui = g.ui;
    const GameState& s = g.state;
    ui.setNormalColour();
    ui.clearScreen();
    ui.writeCentred(1, 80, 1, cp437(layout.title));
    ui.drawStatusLine();
    ui.setSecondaryColour();
    ui.writeCentred(1, 80, 3, "Angebotsmenge/Lieferzeit in Tagen"_cp);
    ui.writeCentred(1, 80, 4, "Angebotspreis in ECU"_cp);
    ui.writeAt(1, 5, ScreenText::ascii(layout.header), Style::Highlight);
    const ScreenText blanks = ScreenText::ascii(std::string(layout.nameWidth, ' '));
    for (int i = 1; i <= itemCount(layout.kind); ++i) {
        // Each item takes two rows, supply and days above the price: item 1 uses rows 6 and 7,
        // just below the header in row 5.
        const int y = 2 * i + 4;
        ui.writeAt(1, y, rightAligned(itemName(s, layout.kind, i), layout.nameWidth),
                   Style::Highlight);
        // Carries the highlighted name column on through the price row.
        ui.writeAt(1, y + 1, blanks, Style::Highlight);
        // Entries are written left to right, so a long one loses its last cell to the
        // next location's entry.
        for (int l = 1; l <= kLocations; ++l) {
            const SupplierOffer offer = supplierOffer(s, layout.kind, l, i);
            const Style style = l % 2 == 1 ? Style::Normal : Style::Secondary;
            const int x = 8 * l + layout.columnOffset;
            ui.writeAt(x, y, intText(offer.supply, 5) + "/"_cp + intText(offer.days), style);
            // Eight cells fill the column exactly, so neighbouring prices touch without
            // overlapping and only the alternating styles set them apart.
            ui.writeAt(x, y + 1, fittedText(offer.price, 8, 2), style);
        }
    }
    ui.waitForSpace();
}

}  // namespace

void rawPriceList(Game& g) {
    showOfferList(g, kRawList);
}

void tradePriceList(Game& g) {
    showOfferList(g, kTradeList);
}

void machinePriceList(Game& g) {
    auto& ui = g.ui;
    ui.drawTitledPageHeader("Preise für Maschinen"_cp);
    // Product 1 stands in row 12, under the top edge in row 11. With the bottom edge in row 16
    // there is room for four products; more need a taller window.
    ui.drawWindow(20, 11, 60, 16);
    for (int i = 1; i <= kProducts; ++i)
        ui.writeAt(
            21, 11 + i,
            "M"_cp + intText(i) + ": "_cp + fittedText(g.state.machinePrice[i], 10, 2) + " ECU"_cp,
            Style::Highlight);
    ui.waitForSpace();
}
