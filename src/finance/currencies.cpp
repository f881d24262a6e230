/*
 * Shows the company's foreign currencies with their value in ECU and lets the player buy or sell
 * them. Both trading screens pick a currency with chooseCurrency, which draws the shared table and
 * returns a location index, or 0 to leave without trading. The amount typed afterwards goes to
 * buyCurrency or sellCurrency, which act on g.state; a refused sale is asked again, while buying
 * ends after one entry.
 */
#include "finance/currencies.h"

#include "finance/finance_rules.h"
#include "game.h"
#include "state/format.h"
#include "state/money.h"
#include "ui/fields.h"
#include "ui/list_cursor.h"
#include "ui/number_prompt.h"

namespace {

// Only the six locations with a currency of their own are traded.
constexpr int kFirstCurrency = 3;
constexpr int kLastCurrency = kLocations;

// Location 3 lands on row 11, two below the headings on row 9, and location 8 on row 16, clear of
// the total on row 18.
int currencyRow(int location) {
    return location + 8;
}

// Rewrites the whole row from the state, so moving the cursor needs only two calls: the old row in
// Highlight, the new one in Normal.
void drawCurrencyRow(Game& g, int location, Style style) {
    auto& ui = g.ui;
    const auto& s = g.state;
    const int y = currencyRow(location);
    ui.writeAt(11, y, s.currencyName[location], style);
    ui.writeAt(30, y, fittedText(s.currencyHolding[location], 15, 2), style);
    ui.writeAt(45, y, fittedText(s.exchangeRate[location], 10, 3), style);
    ui.writeAt(59, y, fittedText(toEcu(s, location, s.currencyHolding[location]), 11, 2), style);
}

void showCurrencyTable(Game& g) {
    auto& ui = g.ui;
    ui.drawWindow(10, 8, 70, 19);
    ui.writeAt(11, 9, "WÄHRUNG"_cp, Style::Highlight);
    ui.writeAt(30, 9, rightAligned("BESTAND"_cp, 15), Style::Highlight);
    ui.writeAt(45, 9, rightAligned("KURS"_cp, 10), Style::Highlight);
    ui.writeAt(59, 9, rightAligned("ECU-WERT"_cp, 11), Style::Highlight);
    double total = 0;
    for (int l = kFirstCurrency; l <= kLastCurrency; ++l) {
        drawCurrencyRow(g, l, Style::Highlight);
        total += toEcu(g.state, l, g.state.currencyHolding[l]);
    }
    ui.writeAt(54, 18, "Σ"_cp, Style::Highlight);
    ui.writeAt(59, 18, fittedText(total, 10, 2), Style::Highlight);
}

// The currency under the cursor after Return, or 0 after Escape.
int chooseCurrency(Game& g) {
    auto& ui = g.ui;
    ui.setNormalColour();
    ui.clearBottomLine();
    ui.writeCentred(1, 80, 25, "Mit [↑] und [↓] Devisen auswählen oder ZURÜCK mit [ESCAPE]"_cp);
    showCurrencyTable(g);
    int location = kFirstCurrency;
    // Each pass marks the current row, waits for a key and unmarks the row before moving, so no
    // second row stays marked. A key that moves nothing just marks the same row again.
    for (;;) {
        drawCurrencyRow(g, location, Style::Normal);
        const uint8_t key = ui.readKey();
        if (key == Key::Escape) {
            drawCurrencyRow(g, location, Style::Highlight);
            // 0 can mean "left" because the traded locations start at 3.
            return 0;
        }
        if (key == Key::Return) {
            // Secondary keeps the chosen row visible while the amount is asked for below the
            // table.
            drawCurrencyRow(g, location, Style::Secondary);
            return location;
        }
        drawCurrencyRow(g, location, Style::Highlight);
        if (const auto moved =
                movedCursor(key, location, kFirstCurrency, kLastCurrency, CursorEnds::Stop))
            location = *moved;
    }
}

}  // namespace

void currencyHoldingsScreen(Game& g) {
    g.ui.drawTitledPageHeader("Devisenbestand"_cp);
    showCurrencyTable(g);
    g.ui.waitForSpace();
}

void buyCurrencyScreen(Game& g) {
    auto& ui = g.ui;
    ui.drawTitledPageHeader("Devisen kaufen"_cp);
    const int location = chooseCurrency(g);
    if (location == 0) return;
    const ScreenText text = ui.editLine(
        10, 20, "Wieviel "_cp + g.state.currencyName[location] + " wollen Sie kaufen? "_cp,
        Style::Secondary, {}, Style::Normal, 11, DigitCharSet());
    buyCurrency(g.state, location, numberOf(text));
}

void sellCurrencyScreen(Game& g) {
    auto& ui = g.ui;
    auto& s = g.state;
    ui.drawTitledPageHeader("Devisen verkaufen"_cp);
    const int location = chooseCurrency(g);
    if (location == 0) return;
    for (;;) {
        ui.writeAt(1, 20,
                   "Wieviel "_cp + s.currencyName[location] + " [0.00 - "_cp +
                       realText(s.currencyHolding[location], 0, 2) + "]"_cp,
                   Style::Highlight);
        // Free text instead of digits lets "max" and a decimal point through. "max" sells the
        // exact holding, whereas the limit shown above is rounded to two decimals: a holding of
        // 10.006 appears as 10.01, which is more than there is.
        const ScreenText text = ui.editLine(1, 21, "wollen Sie verkaufen? "_cp, Style::Secondary,
                                            {}, Style::Normal, 11, TextCharSet());
        // Anything but "max" and a plain decimal sells nothing: a sign, an exponent or
        // "nan" must never reach the holding or the capital.
        const double units =
            text == "max" ? s.currencyHolding[location] : decimalOf(text).value_or(0.0);
        // Only an accepted sale ends the loop; any refusal beeps and prompts again for the same
        // currency.
        if (sellCurrency(s, location, units) == CurrencySaleRefusal::None) return;
        ui.beep();
    }
}
