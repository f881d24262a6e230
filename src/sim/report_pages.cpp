/*
 * Draws the six pages of the monthly report in text cells. Each page sets up its frame, writes
 * labels and values at fixed columns and rows, and waits for the space bar. Helpers shorten
 * numbers to the room a row leaves, so that large amounts do not run into the next column or the
 * frame. The last three pages also change state after reading it: they replace the stored prices,
 * exchange rates and share index or clear the market statistics, so showing one twice would lose
 * the comparison or the figures.
 */
#include <string>
#include <string_view>

#include "game.h"
#include "sim/monthly_report.h"
#include "state/format.h"
#include "state/money.h"
#include "text/screen_text.h"
#include "ui/fields.h"

namespace {

// The title is centred over the full 80 columns on row 7, not over the window, so windows should
// start at row 6 and stay roughly central.
void pageFrame(Game& g, int x1, int y1, int x2, int y2, const char* title) {
    auto& ui = g.ui;
    ui.drawTitledPageHeader("Monatsbericht "_cp + ScreenText::ascii(reportPeriodText(g.state)));
    ui.drawWindow(x1, y1, x2, y2);
    ui.setHighlightColour();
    ui.writeCentred(1, 80, 7, cp437(title));
}

// Takes text already in screen form; the overload below converts a plain literal through cp437
// first.
void label(Game& g, int x, int y, const ScreenText& text) {
    writeLabel(g.ui, x, y, text);
}
void label(Game& g, int x, int y, const char* text) {
    writeLabel(g.ui, x, y, cp437(text));
}

void value(Game& g, int x, int y, const ScreenText& text) {
    writeValue(g.ui, x, y, text);
}

void labelled(Game& g, int x, int y, const char* labelText, const ScreenText& valueText) {
    writeLabelled(g.ui, x, y, cp437(labelText), valueText);
}

ScreenText money(double amount, int width) {
    return fittedText(amount, width, 2);
}

// The value:0:decimals form where the row leaves `room` cells for it.
ScreenText upTo(double value, int room, int decimals) {
    // The fitted number may be padded on the left. The blanks are cut so that a unit or "%" can
    // follow directly and the value starts at its column. If no other character is found, the min
    // turns npos into the text's length, and substr returns an empty text instead of throwing.
    const std::string text = fittedReal(value, room, decimals);
    return ScreenText::ascii(text.substr(std::min(text.find_first_not_of(' '), text.size())));
}

// A change with its sign and "%", in at most `room` cells.
ScreenText signedPercentIn(double change, int room) {
    const std::string text = signedPercentText(change);
    if (static_cast<int>(text.size()) <= room) return ScreenText::ascii(text);
    // The usual form is too long, so the number gets what "%" and a plus leave over: of 11 cells a
    // rise has 9 for its digits, a fall 10 including its own minus.
    const ScreenText sign = change > 0 ? "+"_cp : ScreenText{};
    return sign + upTo(change, room - 1 - sign.width(), 2) + "%"_cp;
}

ScreenText ecu(double amount) {
    return fittedEcuText(amount, 10);
}

ScreenText percentText(double rate) {
    return realText(rate, 0, 2) + "%"_cp;
}

}  // namespace

void showBalanceSheet(Game& g) {
    const BalanceSheet b = balanceSheet(g.state);
    auto& ui = g.ui;
    pageFrame(g, 10, 6, 70, 21, "--- Seite 1 (Bilanz) ---");
    ui.setHighlightColour();
    ui.writeCentred(11, 40, 8, "Aktiva"_cp);
    ui.writeCentred(41, 70, 8, "Passiva"_cp);
    // 59 dashes from column 11 reach column 69 and so fill the inside of the frame at 10 and 70.
    const ScreenText rule = ScreenText::ascii(std::string(59, '-'));
    label(g, 11, 9, rule);
    label(g, 11, 19, rule);
    // Drawn after the rules, so the divider also shows where it crosses them in rows 9 and 19.
    for (int y = 8; y <= 20; ++y) label(g, 40, y, "|");

    const struct {
        int row;
        const char* text;
        double amount;
    } assets[] = {
        {10, "Anlagen", b.facilities},
        {11, "Maschinen", b.machines},
        {12, "Rohstoffe", b.rawMaterials},
        {13, "Handelswaren", b.tradeGoods},
        {14, "Fertigerzeugnisse", b.products},
        {15, "Forderungen", b.receivables},
        {16, "Aktien", b.shares},
        {17, "Devisen", b.currencies},
        {18, "Bank", b.bank},
        {20, "Bilanzsumme", b.total},
    };
    for (const auto& a : assets) {
        label(g, 11, a.row, a.text);
        // 11 cells from column 29 end at 39, just before the divider at 40. On the other side,
        // column 59 leads to 69, just before the frame.
        value(g, 29, a.row, money(a.amount, 11));
    }
    const struct {
        int row;
        const char* text;
        double amount;
    } liabilities[] = {
        {10, "Bankkredit", b.bankCredit},
        {11, "Verbindlichkeiten", b.payables},
        {13, "Eigenkapital", b.equity},
        {20, "Bilanzsumme", b.total},
    };
    // The two totals share row 20 so that they stand side by side; the debts take fewer rows, and
    // the gaps between them stay empty.
    for (const auto& a : liabilities) {
        label(g, 41, a.row, a.text);
        value(g, 59, a.row, money(a.amount, 11));
    }
    ui.waitForSpace();
}

// Lists the three amounts that make up monthIncomeTotal; their sum appears only on the next page,
// beside the expenses.
void showIncomePage(Game& g) {
    const auto& s = g.state;
    pageFrame(g, 10, 6, 70, 20, "--- Seite 2 (Einnahmen) ---");
    labelled(g, 11, 9, "Guthabenzinsen    : ", ecu(s.monthDepositInterest));
    labelled(g, 11, 10, "Umsatzerlöse      : ", ecu(s.salesRevenue));
    labelled(g, 11, 11, "Subventionen      : ", ecu(s.subsidyIncome));
    g.ui.waitForSpace();
}

// Relies on computeMonthlyCosts having run, since rent, wages, insurance, space costs and the
// income total come from there.
void showExpensePage(Game& g) {
    const auto& s = g.state;
    pageFrame(g, 5, 6, 75, 20, "--- Seite 3 (Ausgaben) ---");
    const struct {
        const char* text;
        double amount;
    } left[] = {
        {"Mietausgaben         : ", s.monthRentExpense},
        {"Fremdkapitalzinsen   : ", s.monthCreditInterest},
        {"Verzugszinsen        : ", s.monthLateInterest},
        {"Rohstoffausgaben     : ", s.rawMaterialExpenses},
        {"Handelswarenausgaben : ", s.tradeGoodsExpenses},
        {"Konventionalstrafe   : ", s.penaltyExpenses},
        {"Werbungsausgaben     : ", s.monthAdvertisingExpense},
        {"Lohnkosten           : ", s.monthWageCost},
        {"Sonst. Personalkosten: ", s.monthOtherPersonnelCost},
        {"Transportkosten      : ", s.monthTransportCost},
    };
    // The ten lines on the left fill rows 9 to 18, inside a frame that ends at row 20.
    int row = 9;
    for (const auto& line : left) labelled(g, 6, row++, line.text, ecu(line.amount));
    const struct {
        const char* text;
        double amount;
    } right[] = {
        {"Marktinfos    : ", s.marketInfoCosts},       {"Versicherungen: ", s.monthInsuranceCost},
        {"Raumkosten    : ", s.monthSpaceCost},        {"Spesen        : ", s.monthExpenses},
        {"Stornokosten  : ", s.monthCancellationCost}, {"Spenden       : ", s.donationsMonth},
    };
    // Six lines fill rows 9 to 14, right above the totals at row 15. One more entry here would be
    // overwritten by the sum.
    row = 9;
    for (const auto& line : right) labelled(g, 45, row++, line.text, ecu(line.amount));
    const double total = monthExpenseTotal(s);
    labelled(g, 44, 15, "Summe Ausgaben : ", ecu(total));
    labelled(g, 44, 16, "Summe Einnahmen: ", ecu(s.monthIncomeTotal));
    label(g, 44, 17, "-------------------------------");
    labelled(g, 44, 18, "SALDO          : ", ecu(s.monthIncomeTotal - total));
    label(g, 44, 19, "===============================");
    g.ui.waitForSpace();
}

void showEconomicPage(Game& g) {
    auto& s = g.state;
    // Has to come before the first output, because it also sets the inflation rate shown at the
    // top of the page.
    const PriceIndices ix = computePriceIndices(s);
    pageFrame(g, 4, 6, 75, 20, "--- Seite 4 (Wirtschaftsbericht) ---");
    labelled(g, 5, 9, "Inflationsrate: ", percentText(s.inflationRate));
    g.ui.setHighlightColour();
    g.ui.writeCentred(1, 80, 11, "=== Indices (Basis Vormonat=100) ==="_cp);
    // Each index has the room up to the next column: 8 cells, 6 before the frame.
    auto index = [](double v, int room) { return upTo(v, room, 2); };
    for (int m = 1; m <= kRawMaterials; ++m) {
        label(g, 5, 11 + m, s.rawMaterialName[m]);
        value(g, 17, 11 + m, index(ix.raw[m], 8));
    }
    for (int k = 1; k <= kTradeGoods; ++k) {
        label(g, 26, 11 + k, s.goodsName[kProducts + k]);
        value(g, 40, 11 + k, index(ix.trade[k], 8));
    }
    // Facility kinds start at row 12, and rows 18 and 19 are taken by machines and wages, so there
    // is room for at most six kinds.
    for (int k = 1; k <= kFacilityKinds; ++k) {
        label(g, 49, 11 + k, s.facilityKindName[k]);
        value(g, 69, 11 + k, index(ix.facility[k], 6));
    }
    label(g, 49, 18, "Maschinen");
    value(g, 69, 18, index(ix.machines, 6));
    label(g, 49, 19, "Löhne");
    value(g, 69, 19, index(ix.wages, 6));
    // Done once the indices are computed, so the next closing compares with the prices of this
    // one.
    rollPriceMemory(s);
    g.ui.waitForSpace();
}

void showFinancePage(Game& g) {
    auto& s = g.state;
    pageFrame(g, 10, 6, 70, 20, "--- Seite 5 (Finanzbericht) ---");
    labelled(g, 11, 9, "Guthabenzinssatz: ", upTo(s.depositInterestRate, 10, 2) + "%"_cp);
    labelled(g, 41, 9, "Fremdkapitalzinssatz: ", upTo(s.creditInterestRate, 6, 2) + "%"_cp);
    g.ui.setHighlightColour();
    g.ui.writeCentred(1, 80, 11, "=== Devisenkurse ==="_cp);
    // Currencies start at location 3, which puts the first one on row 12. The rate has 17 cells
    // from column 41 and the change 11 from column 59, ending at 69 before the frame.
    for (int l = 3; l <= kLocations; ++l) {
        label(g, 11, l + 9, s.currencyName[l]);
        value(g, 41, l + 9, upTo(s.exchangeRate[l], 17, 3));
        value(g, 59, l + 9,
              signedPercentIn(percentChange(s.exchangeRatePrev[l], s.exchangeRate[l]), 11));
    }
    // The old rates are overwritten only after the loop above has shown the change against them.
    for (int l = 3; l <= kLocations; ++l) s.exchangeRatePrev[l] = s.exchangeRate[l];
    // The mean is kept in a variable because it is shown, compared with the stored index and then
    // stored as the new one. Without a positive old index the change reads as 0.
    const double mean = meanSharePrice(s);
    labelled(g, 11, 19, "Aktienindex: ",
             upTo(mean, 20, 2) + "  "_cp + signedPercentIn(percentChange(s.shareIndex, mean), 24));
    s.shareIndex = mean;
    g.ui.waitForSpace();
}

void showSituationReport(Game& g) {
    auto& s = g.state;
    pageFrame(g, 10, 6, 70, 21, "--- Seite 6 (Lagebericht) ---");
    labelled(g, 11, 8, "Image des Unternehmens: ", imageGradeText(s.companyImage));
    // Count, amount and unit share the 41 cells from column 29 to the frame.
    auto orders = [](int64_t count, double amount) {
        const ScreenText text = intText(count) + " Aufträge      "_cp;
        // The amount gets whatever the count and the unit leave of the 41 cells, so a longer count
        // shortens the room for the amount instead of pushing the line past the frame.
        return text + upTo(amount, 41 - text.width() - ecuUnit().width(), 2) + ecuUnit();
    };
    labelled(g, 11, 9, "Auftragseingänge: ", orders(s.monthOrderCount, s.monthOrderValue));
    labelled(g, 11, 10, "Auftragsbestand : ", orders(s.customerOrderCount, orderBacklogValue(s)));
    label(g, 11, 12, "=== Marktanteile ===");
    for (int goods = 1; goods <= kGoods; ++goods) {
        label(g, 11, 12 + goods, s.goodsName[goods]);
        value(g, 25, 12 + goods, fittedText(marketShare(s, goods), 10, 2) + "%"_cp);
    }
    // Starts the new month's count of orders and demand. It must stay below the lines that show
    // order intake and market shares, or they would all read zero.
    clearMarketStatistics(s);
    g.ui.waitForSpace();
}
