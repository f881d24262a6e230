/*
 * Lets the player work through the day's inquiries, going back and forth between the list and a
 * single inquiry until none are left or the player leaves. Opening an inquiry offers market
 * information, draws a customer and shows the form; only the delivery time is entered there, while
 * price, payment term and skonto come from the standing conditions in the game state.
 * answerInquiry decides the result, and a Next value tells the loop whether to show the list
 * again. Inquiries are numbered from 1, so 0 is free to mean Escape.
 */
#include "sales/customer_inquiries.h"

#include "game.h"
#include "sales/sales_rules.h"
#include "state/format.h"
#include "state/money.h"
#include "text/screen_text.h"
#include "ui/dialogs.h"
#include "ui/fields.h"
#include "ui/full_list.h"
#include "ui/list_cursor.h"
#include "ui/number_prompt.h"

namespace {

// Built on the first call and then shared by the list, the offer form and the page shown when
// there are no inquiries.
const ScreenText& pageName() {
    static const ScreenText name = "Auftragseingänge bearbeiten"_cp;
    return name;
}

constexpr int kFirstY = 9;  // inquiry i on row 8 + i

// The list of the day's inquiries with the cursor on the first; more than fit above the
// status line scroll with the cursor. The chosen inquiry, or 0 after Escape.
int chooseInquiry(Game& g) {
    auto& ui = g.ui;
    const GameState& s = g.state;
    ui.drawTitledPageHeader(pageName());
    ListCursor cursor(s.inquiryCount, listRoom(kFirstY), CursorEnds::Stop);
    // The frame closes one row below the last line: with three inquiries on rows 9 to 11, its
    // bottom is row 3 + 9 = 12.
    drawListWindow(ui, 15, 8, 65, cursor.shownLines() + 9);
    return chooseFromList(ui, cursor, kFirstY, [&](int i, int y, bool selected) {
        const Style style = selected ? Style::Normal : Style::Highlight;
        const CustomerInquiry& q = s.inquiries[i];
        ui.writeAt(16, y, s.locationName[q.location], style);
        ui.writeAt(30, y, s.goodsName[q.goods], style);
        ui.writeAt(50, y, intText(q.quantity, 10), style);
    });
}

bool wantsMarketInformation(ScreenKit& ui) {
    ui.drawWindow(15, 11, 65, 13);
    ui.setNormalColour();
    ui.writeCentred(1, 80, 12, "Wollen Sie Marktinformationen abrufen [J/N]???"_cp);
    return ui.readYesNo();
}

// Price and delivery days are worked out by the caller before the purchase. The status line is
// redrawn right after it, so that it shows the state the purchase left behind.
void showMarketInformation(Game& g, double price, double days) {
    auto& ui = g.ui;
    buyMarketInformation(g.state);
    ui.drawStatusLine();
    ui.drawWindow(15, 10, 65, 15);
    ui.setHighlightColour();
    ui.writeCentred(1, 80, 11, "--- Marktinformationen ---"_cp);
    // The label ends on column 46; the price and " ECU" keep inside the frame.
    ui.writeAt(16, 13,
               "Durchschnittlicher Marktpreis: "_cp + fittedTextUpTo(price, 14, 2) + " ECU"_cp,
               Style::Highlight);
    ui.writeAt(16, 14, "Durchschittliche Lieferzeit  : "_cp + realText(days, 0, 2) + " Tage"_cp,
               Style::Highlight);
    // Every key other than Space is read and dropped.
    while (ui.readKey() != Key::Space) {
    }
}

void drawOfferForm(Game& g, const CustomerInquiry& q, int customer) {
    auto& ui = g.ui;
    const GameState& s = g.state;
    ui.drawTitledPageHeader(pageName());
    ui.drawWindow(20, 8, 60, 20);
    ui.setHighlightColour();
    ui.writeCentred(1, 80, 9, "--- ANFRAGE ---"_cp);
    ui.writeCentred(1, 80, 15, "--- ANGEBOT ---"_cp);
    ui.writeAt(21, 11, "MARKT: "_cp + s.locationName[q.location], Style::Highlight);
    ui.writeAt(38, 11, "KUNDE: "_cp + s.customerCityName[q.location][customer], Style::Highlight);
    ui.writeAt(21, 12, "WARE: "_cp + s.goodsName[q.goods], Style::Highlight);
    ui.writeAt(21, 13, "MENGE: "_cp + intText(q.quantity, 6), Style::Highlight);
    // Room up to the delivery time's label on column 44.
    writeLabelled(ui, 21, 17, "PREIS: "_cp,
                  fittedTextUpTo(s.salesPrice[q.goods], 11, 2) + " ECU"_cp);
    // Same place and wording as the entry field opened later in answer, so the form looks complete
    // even if the conditions end it before anything can be entered.
    ui.writeAt(44, 17, "LIEFERZEIT:"_cp, Style::Highlight);
    writeLabelled(ui, 21, 18, "ZAHLUNGSFRIST: "_cp, intText(s.paymentTermDays));
    writeLabelled(ui, 21, 19, "SKONTO: "_cp, realText(s.skontoRate, 0, 2));
    writeLabelled(ui, 44, 19, "BIS: "_cp, intText(s.skontoDays));
}

// The reason an offer cannot be made on the conditions as they stand.
ScreenText conditionsReason(OfferOutcome outcome) {
    // Asked only for outcomes other than Accepted; an outcome without a case here gives an empty
    // text.
    switch (outcome) {
        case OfferOutcome::NoSalesPrice:
            return "Sie haben kein Verkaufspreis festgelegt!!!"_cp;
        case OfferOutcome::NoPaymentTerm:
            return "Sie haben keine Zahlungsfrist festgelegt!!!"_cp;
        case OfferOutcome::NoSkontoPeriod:
            return "Sie haben keine Skontofrist festgelegt!!!"_cp;
        default:
            return {};
    }
}

// Row 21 lies just below the form's bottom frame on row 20, so the offer stays readable beside the
// answer.
void tellAnswer(ScreenKit& ui, const ScreenText& answer) {
    ui.setAlertColour();
    ui.writeCentred(1, 80, 21, answer);
    ui.setNormalColour();
    ui.waitForSpace();
}

// List shows the inquiries again, Leave closes the whole screen.
enum class Next { List, Leave };

// One inquiry from the question for market information to the customer's answer.
Next answer(Game& g, int i) {
    auto& ui = g.ui;
    const CustomerInquiry q = g.state.inquiries[i];
    const double price = marketAveragePrice(g.state, q.goods);
    const double days = marketAverageDeliveryDays(g.state, q.goods);
    if (wantsMarketInformation(ui)) showMarketInformation(g, price, days);

    // Drawn afresh each time an inquiry is opened, even if no offer follows, so the same inquiry
    // can show another customer the next time. The place of this draw is part of the random
    // sequence: moving it would make existing recordings diverge.
    const int customer = drawCustomer(g.rng);
    drawOfferForm(g, q, customer);
    // Checked once the form is on screen, so the player can see which value is missing. It leaves
    // the screen, because the conditions are set elsewhere.
    const OfferOutcome conditions = offerConditionsOutcome(g.state, q.goods);
    if (conditions != OfferOutcome::Accepted) {
        refuse(ui, conditionsReason(conditions));
        return Next::Leave;
    }
    const ScreenText entry = ui.editLine(44, 17, "LIEFERZEIT: "_cp, Style::Highlight, {},
                                         Style::Normal, 3, DigitCharSet());
    // The text has to be tested before it is converted: exactly "0" leaves the screen, while
    // another entry with the value zero, such as "00", goes back to the list.
    if (entry == "0") return Next::Leave;
    const int delivery = static_cast<int>(numberOf(entry));
    if (delivery == 0) return Next::List;

    switch (answerInquiry(g.state, i, customer, delivery)) {
        case OfferOutcome::Accepted:
            tellAnswer(ui, "Ihr Angebot wurde angenommen!!!"_cp);
            break;
        case OfferOutcome::Rejected:
            tellAnswer(ui, "Ihr Angebot wurde abgelehnt"_cp);
            break;
        case OfferOutcome::OrderBookFull:
            refuseFullList(ui, GameList::CustomerOrders);
            return Next::List;
        default:
            return Next::Leave;
    }
    // Once the last inquiry is gone the screen closes, because chooseInquiry needs at least one
    // line to put its cursor on.
    return g.state.inquiryCount == 0 ? Next::Leave : Next::List;
}

}  // namespace

void customerInquiriesScreen(Game& g) {
    auto& ui = g.ui;
    if (g.state.inquiryCount == 0) {
        ui.drawTitledPageHeader(pageName());
        refuseInPlace(ui, "ES SIND KEINE AUFTRAGSEINGÄNGE VORHANDEN!!!"_cp);
        return;
    }
    for (;;) {
        const int i = chooseInquiry(g);
        if (i == 0 || answer(g, i) == Next::Leave) return;
    }
}
