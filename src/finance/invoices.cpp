/*
 * Shows the open supplier and customer invoices and lets the player pay the supplier ones. Both
 * kinds are reduced to an InvoiceLine and reached through an InvoiceList, so one set of drawing
 * functions serves them. The two viewing screens page through their list, while the payment screen
 * moves an arrow over a scrolling one, hands the chosen number to paySupplierInvoice and redraws.
 * Invoices count from 1 throughout.
 */
#include "finance/invoices.h"

#include <algorithm>
#include <functional>
#include <string>

#include "finance/finance_rules.h"
#include "game.h"
#include "state/calendar.h"
#include "state/format.h"
#include "state/money.h"
#include "ui/dialogs.h"
#include "ui/list_cursor.h"

namespace {

// Invoice 1 stands on row 9, inside a frame whose top is row 8.
constexpr int kFirstRow = 9;
const int kListRoom = listRoom(kFirstRow);

// What both invoice lists show of an invoice; customer invoices have no kind.
struct InvoiceLine {
    DayNumber invoiceDay;
    double skontoPercent;
    DayNumber skontoDay;
    DayNumber dueDay;
    uint8_t currency;
    double amount;
};

InvoiceLine lineOf(const Payable& p) {
    return {p.invoiceDay, p.skontoPercent, p.skontoDay, p.dueDay, p.currency, p.amount};
}
InvoiceLine lineOf(const Receivable& r) {
    return {r.invoiceDay, r.skontoPercent, r.skontoDay, r.dueDay, r.currency, r.amount};
}

// `count` is a snapshot while `line` reads the state through a reference, so a list must not
// outlive the GameState and is stale once an invoice is added or removed.
struct InvoiceList {
    int count;
    std::function<InvoiceLine(int)> line;
    ScreenText emptyText;
};

InvoiceList payableList(const GameState& s) {
    return {s.payableCount, [&s](int i) { return lineOf(s.payables[i]); },
            "ES SIND KEINE OFFENEN KREDITORENRECHNUNGEN VORHANDEN!!!"_cp};
}

InvoiceList receivableList(const GameState& s) {
    return {s.receivableCount, [&s](int i) { return lineOf(s.receivables[i]); },
            "ES SIND KEINE OFFENEN DEBITORENRECHNUNGEN VORHANDEN!!!"_cp};
}

ScreenText dateCells(int day) {
    return ScreenText::ascii(dateText(day));
}

// The frame around `shown` invoices, its inside black.
void drawInvoiceFrame(ScreenKit& ui, int shown) {
    ui.setSecondaryColour();
    ui.drawFrame(5, 8, 79, shown + kFirstRow, 1);
    const ScreenText blanks = ScreenText::ascii(std::string(73, ' '));
    for (int y = kFirstRow; y < kFirstRow + shown; ++y) ui.writeAt(6, y, blanks, Style::Normal);
}

void drawInvoice(Game& g, const InvoiceLine& inv, int number, int y) {
    auto& ui = g.ui;
    // The colour goes by invoice number, not by row, so an invoice keeps its stripe when the list
    // scrolls.
    const Style style = number % 2 == 1 ? Style::Secondary : Style::Normal;
    ui.writeAt(6, y, dateCells(inv.invoiceDay), style);
    ui.writeAt(17, y, realText(inv.skontoPercent, 0, 2) + " % Skonto bis"_cp, style);
    ui.writeAt(35, y, dateCells(inv.skontoDay), style);
    ui.writeAt(46, y, dateCells(inv.dueDay), style);
    ui.writeAt(56, y, fittedText(inv.amount, 16, 2) + unitText(g.state, inv.currency), style);
    // A scrolled list reuses its rows: a line that is not overdue gives the desktop back.
    if (g.state.dayNumber > inv.dueDay) {
        // The mark stands in column 4, left of the frame, and first appears the day after the due
        // day.
        ui.setAlertColour();
        ui.gotoXY(4, y);
        ui.write("F"_cp);
        ui.setNormalColour();
    } else {
        ui.fillShade(4, y, 4, y);
    }
}

// Arrows on the frame tell that a longer list goes on above or below the shown part.
void drawMoreMarks(ScreenKit& ui, int top, int shown, int count) {
    ui.setSecondaryColour();
    ui.gotoXY(77, kFirstRow - 1);
    ui.write(top > 1 ? "↑"_cp : "─"_cp);
    ui.gotoXY(77, kFirstRow + shown);
    // With 12 invoices and 10 shown, top 2 ends at 11 and gets the down arrow; top 3 ends at 12
    // and gets the plain frame line back.
    ui.write(top + shown - 1 < count ? "↓"_cp : "─"_cp);
    ui.setNormalColour();
}

// The shown part of a list from invoice `top` on.
void drawInvoices(Game& g, const InvoiceList& list, int top, int shown) {
    for (int i = top; i < top + shown; ++i) drawInvoice(g, list.line(i), i, kFirstRow + i - top);
    drawMoreMarks(g.ui, top, shown, list.count);
}

// The list page by page: more invoices than fit above the status line are shown in
// pages, each ended with Space.
void showInvoiceList(Game& g, const ScreenText& title, const InvoiceList& list) {
    auto& ui = g.ui;
    ui.drawTitledPageHeader(title);
    if (list.count == 0) {
        refuseInWindow(ui, list.emptyText);
        return;
    }
    const int shown = std::min(list.count, kListRoom);
    drawInvoiceFrame(ui, shown);
    showPagedList(
        ui, list.count, kFirstRow, shown,
        [&](int i, int y) {
            drawInvoice(g, list.line(i), i, y);
            // The invoice on the first row is the top of its page, so the marks are worked out
            // from it.
            if (y == kFirstRow) drawMoreMarks(ui, i, shown, list.count);
        },
        [&] {
            // Wipes the old lines and the marks in column 4: a short last page would not overwrite
            // them all.
            drawInvoiceFrame(ui, shown);
            ui.fillShade(4, kFirstRow, 4, kFirstRow + shown - 1);
        });
}

ScreenText refusalText(const GameState& s, PaymentRefusal r, int currency) {
    // Any other value reads as a lack of currency, so this is called only for a real refusal.
    if (r == PaymentRefusal::NotEnoughCapital) return "Sie haben nicht genug Kapital"_cp;
    return "Sie haben nicht genug "_cp + s.currencyName[currency];
}

// Moves the arrow until Return (the chosen invoice) or Escape (0).
int chooseInvoice(Game& g, const InvoiceList& list) {
    auto& ui = g.ui;
    ListCursor cursor(list.count, kListRoom, CursorEnds::Stop);
    for (;;) {
        // With invoice 3 on top, invoice 7 stands on row 9 + 7 - 3 = 13.
        const int y = kFirstRow + cursor.selected() - cursor.top();
        ui.writeAt(1, y, "->"_cp, Style::Normal);
        const uint8_t key = ui.readKey();
        if (key == Key::Escape) return 0;
        if (key == Key::Return) return cursor.selected();
        // Erased before the cursor moves, while `y` still names the old row.
        ui.writeAt(1, y, "  "_cp, Style::Normal);
        const int top = cursor.top();
        // The rows are redrawn only when the window has scrolled; otherwise moving the arrow is
        // enough.
        if (cursor.apply(key) && cursor.top() != top)
            drawInvoices(g, list, cursor.top(), cursor.shownLines());
    }
}

}  // namespace

void supplierInvoicesScreen(Game& g) {
    showInvoiceList(g, "Kreditorenrechnungen anzeigen"_cp, payableList(g.state));
}

void supplierInvoicePayment(Game& g) {
    auto& ui = g.ui;
    auto& s = g.state;
    for (;;) {
        ui.drawTitledPageHeader("Kreditorenrechungen begleichen"_cp);
        // Built anew each round because a payment changes the count.
        const InvoiceList list = payableList(s);
        if (list.count == 0) {
            refuseInWindow(ui, list.emptyText);
            return;
        }
        const int shown = std::min(list.count, kListRoom);
        drawInvoiceFrame(ui, shown);
        drawInvoices(g, list, 1, shown);
        ui.setNormalColour();
        ui.clearBottomLine();
        ui.writeCentred(
            1, 80, 25,
            "Mit [↑] und [↓] zu begleichende Rechnung auswählen oder ZURÜCK mit [ESCAPE]"_cp);
        const int chosen = chooseInvoice(g, list);
        if (chosen == 0) return;
        // Read before paying: a successful payment removes the record, and `chosen` may then name
        // another invoice or none.
        const int currency = s.payables[chosen].currency;
        const PaymentRefusal r = paySupplierInvoice(s, chosen);
        if (r != PaymentRefusal::None) refuseInPlace(ui, refusalText(s, r, currency), 18);
        // Paying the last invoice leaves at once, without the message for an empty list that the
        // next round would show.
        if (s.payableCount == 0) return;
    }
}

void customerInvoicesScreen(Game& g) {
    showInvoiceList(g, "Debitorenrechnungen anzeigen"_cp, receivableList(g.state));
}
