/*
 * Lists the shares held and runs the two trading screens. Buying and selling follow the same loop:
 * draw the company table, let the arrow choose a company, ask for a number, then pass it to
 * buyShares or sellShares, which make the change to the state. The loop redraws after each trade,
 * so the new holding shows at once, and Escape in the table is the way out.
 */
#include "finance/shares.h"

#include <string>

#include "finance/finance_rules.h"
#include "game.h"
#include "state/format.h"
#include "state/money.h"
#include "ui/dialogs.h"
#include "ui/list_cursor.h"
#include "ui/number_prompt.h"

namespace {

// Company c stands on row c + 5: all sixteen fit between the header and the status line.
int companyRow(int company) {
    // Company 1 is on row 6 and company 16 on row 21, the same rows that the screens below clear
    // with blankToBlack; a change here must be made there too.
    return company + 5;
}

Style companyStyle(int company) {
    return company % 2 == 1 ? Style::Normal : Style::Secondary;
}

void blankToBlack(ScreenKit& ui, int x1, int y1, int x2, int y2) {
    // Both ends count: columns 6 to 74 take 74 - 6 + 1 = 69 blanks.
    const ScreenText blanks =
        ScreenText::ascii(std::string(static_cast<std::size_t>(x2 - x1 + 1), ' '));
    for (int y = y1; y <= y2; ++y) ui.writeAt(x1, y, blanks, Style::Normal);
}

// The trading lists: the arrow at column 6, the company, the day's price and the holding.
void drawTradeLine(Game& g, int company) {
    auto& ui = g.ui;
    const auto& s = g.state;
    const int y = companyRow(company);
    const Style style = companyStyle(company);
    ui.writeAt(9, y, s.listedCompanyName[company], style);
    ui.writeAt(40, y, fittedText(s.sharePrice[company], 10, 2) + " ECU"_cp, style);
    ui.writeAt(58, y, intText(s.sharesHeld[company], 6) + " Stück"_cp, style);
}

void drawTradeList(Game& g, const ScreenText& title, const ScreenText& help) {
    auto& ui = g.ui;
    ui.drawTitledPageHeader(title);
    // Must come before the lines, since it writes over the whole table, arrow column 6 included.
    blankToBlack(ui, 6, 6, 74, 21);
    for (int c = 1; c <= kListedCompanies; ++c) drawTradeLine(g, c);
    ui.setNormalColour();
    ui.clearBottomLine();
    ui.writeCentred(1, 80, 25, help);
}

// Moves the arrow until Return (the chosen company) or Escape (0), stopping at the ends.
int chooseCompany(Game& g, int& company) {
    // `company` is both the starting place and the result, so the caller's variable keeps the
    // arrow where it was; 0 is free to mean Escape because companies count from 1.
    auto& ui = g.ui;
    for (;;) {
        ui.writeAt(6, companyRow(company), "->"_cp, Style::Normal);
        const uint8_t key = ui.readKey();
        if (key == Key::Escape) return 0;
        if (key == Key::Return) return company;
        // Erased before `company` changes, or the old arrow would stay behind.
        ui.writeAt(6, companyRow(company), "  "_cp, Style::Normal);
        // Like the invoice and currency lists: a key that is no cursor key does nothing.
        if (const auto moved = movedCursor(key, company, 1, kListedCompanies, CursorEnds::Stop))
            company = *moved;
    }
}

NumberField sharesField(const ScreenText& prompt) {
    return {1, 25, prompt, Style::Secondary, {}, Style::Normal, 5};
}

ScreenText shareRefusalText(ShareRefusal r) {
    switch (r) {
        case ShareRefusal::NotEnoughCapital:
            return "Sie haben nicht genug Kapital"_cp;
        case ShareRefusal::HoldingFull:
            return "So viele Aktien können Sie nicht halten"_cp;
        case ShareRefusal::MoreThanHeld:
            return "So viele Aktien besitzen Sie nicht"_cp;
        case ShareRefusal::None:
            break;
    }
    // Reached for None, which both trading screens filter out before they ask for a text.
    return {};
}

const ScreenText kHelp = "Mit [↑] und [↓] Aktie auswählen oder ZURÜCK mit [ESCAPE]"_cp;

}  // namespace

void shareHoldingsScreen(Game& g) {
    auto& ui = g.ui;
    const auto& s = g.state;
    ui.drawTitledPageHeader("Aktienbestand anzeigen"_cp);
    ui.setNormalColour();
    blankToBlack(ui, 8, 6, 72, 21);
    for (int c = 1; c <= kListedCompanies; ++c) {
        const int y = companyRow(c);
        const Style style = companyStyle(c);
        ui.writeAt(8, y, s.listedCompanyName[c], style);
        ui.writeAt(40, y, intText(s.sharesHeld[c]), style);
        ui.writeAt(60, y, fittedText(s.sharePrice[c], 8, 2), style);
    }
    ui.waitForSpace();
}

void buySharesScreen(Game& g) {
    // Kept outside the loop, so after a purchase the arrow returns to the same company.
    int company = 1;
    for (;;) {
        drawTradeList(g, "Aktien kaufen"_cp, kHelp);
        if (chooseCompany(g, company) == 0) return;
        auto& ui = g.ui;
        auto& s = g.state;
        ui.setNormalColour();
        ui.clearBottomLine();
        QuantityRules rules;
        rules.zeroLeaves = true;
        // The holding is a 16-bit field: what would not fit is asked for again.
        rules.atMost = {sharesRoom(s, company)};
        const auto count = readQuantity(
            ui,
            sharesField("Wieviel Aktien von "_cp + s.listedCompanyName[company] + " kaufen? "_cp),
            rules);
        // No answer or zero goes back to the table without a trade.
        if (!count || *count == 0) continue;
        // The prompt already limits the count to the free room, so what is mainly left to refuse
        // here is a lack of capital.
        const ShareRefusal r = buyShares(s, company, *count);
        if (r != ShareRefusal::None) refuse(ui, shareRefusalText(r));
    }
}

void sellSharesScreen(Game& g) {
    int company = 1;
    for (;;) {
        drawTradeList(g, "Aktien verkaufen"_cp, kHelp);
        if (chooseCompany(g, company) == 0) return;
        auto& ui = g.ui;
        auto& s = g.state;
        ui.setNormalColour();
        ui.clearBottomLine();
        // With nothing held the only number allowed would be 0, so the prompt is skipped.
        if (s.sharesHeld[company] == 0) {
            refuse(ui, "Sie besitzen keine Aktien von "_cp + s.listedCompanyName[company]);
            continue;
        }
        QuantityRules rules;
        rules.zeroLeaves = true;
        // The same limit that the prompt text names and sellShares tests.
        rules.atMost = {s.sharesHeld[company]};
        const auto count = readQuantity(
            ui,
            sharesField("Wieviel Aktien von "_cp + s.listedCompanyName[company] +
                        " verkaufen? [0 - "_cp + intText(s.sharesHeld[company]) + "] "_cp),
            rules);
        if (!count || *count == 0) continue;
        const ShareRefusal r = sellShares(s, company, *count);
        if (r != ShareRefusal::None) refuse(ui, shareRefusalText(r));
    }
}
