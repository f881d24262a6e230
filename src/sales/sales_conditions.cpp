/*
 * Lets the player set the standing conditions of sale. Advertising budgets and sales prices share
 * runConditionList, which draws eight lines, takes an entry for the chosen one and stores it
 * through the functions in a ConditionList. The payment terms have a form of their own that asks
 * for three values in turn. Values are written to the game state as soon as they are entered, so
 * leaving a list keeps what was set before.
 */
#include "sales/sales_conditions.h"

#include <functional>

#include "game.h"
#include "sales/sales_rules.h"
#include "state/format.h"
#include "state/money.h"
#include "text/screen_text.h"
#include "ui/dialogs.h"
#include "ui/list_cursor.h"
#include "ui/number_prompt.h"

namespace {

constexpr int kListFirstY = 9;  // line i of the eight on row 8 + i
constexpr int kNameX = 16;
constexpr int kEntryX = 55;

void showHelp(ScreenKit& ui, const ScreenText& text) {
    ui.setNormalColour();
    ui.clearBottomLine();
    ui.writeCentred(1, 80, 25, text);
}

// One of the two lists of eight standing values: a name and its value per line, the
// cursor wrapping around, Return to enter the value of the line under the cursor.
struct ConditionList {
    ScreenText title;
    ScreenText help;  // row 25; empty leaves it blank
    // The int passed to these functions is the line number, 1 to 8, which serves directly as the
    // location or goods number.
    std::function<ScreenText(const GameState&, int)> name;
    std::function<ScreenText(const GameState&, int)> value;
    int valueX;
    int entryWidth;
    // Whether a value may be entered on the line; otherwise it has told the player why.
    std::function<bool(Game&, int)> mayEnter;
    std::function<void(GameState&, int, int64_t)> store;
};

void runConditionList(Game& g, const ConditionList& list) {
    auto& ui = g.ui;
    ui.drawTitledPageHeader(list.title);
    showHelp(ui, list.help);
    ListCursor cursor(8, 8, CursorEnds::Wrap);
    const DrawLine drawLine = [&](int line, int y, bool selected) {
        const Style style = selected ? Style::Normal : Style::Highlight;
        ui.writeAt(kNameX, y, list.name(g.state, line), style);
        ui.writeAt(list.valueX, y, list.value(g.state, line), style);
    };
    // The window is drawn at the start and again after each entry. The entry field at column 55
    // lies to the right of the value, where redrawing the lines does not reach, so the fresh
    // window is what removes the typed text.
    bool drawWindow = true;
    for (;;) {
        if (drawWindow) ui.drawWindow(15, 8, 65, 17);
        drawWindow = false;
        const int line = chooseFromList(ui, cursor, kListFirstY, drawLine);
        if (line == 0) return;
        if (!list.mayEnter(g, line)) {
            // Clears the eight rows inside the frame, where the refusal was shown; the next
            // chooseFromList draws the lines again. The frame itself is untouched, so drawWindow
            // stays false.
            ui.fillBlank(16, 9, 64, 16);
            showHelp(ui, list.help);  // the pause for Space took its row
            continue;
        }
        const ScreenText entry = ui.editLine(kEntryX, kListFirstY - 1 + line, {}, Style::Highlight,
                                             {}, Style::Secondary, list.entryWidth, DigitCharSet());
        list.store(g.state, line, numberOf(entry));
        // Moves on to the next line so that values can be entered one after another: 3 leads to 4,
        // and 8 wraps to 1.
        cursor.select(line % 8 + 1);
        drawWindow = true;
    }
}

// Tells the player itself when there is no office, as mayEnter requires; the caller then only has
// to repaint the list.
bool hasSalesOffice(Game& g, int location) {
    if (facilityCount(g.state, location, kSalesOffice) > 0) return true;
    refuseInPlace(
        g.ui, "SIE HABEN KEIN VERTRIEBSBÜRO IN "_cp + g.state.locationName[location] + "!!!"_cp);
    return false;
}

}  // namespace

// An entry of 10 characters from column 55 ends on column 64, just inside the frame on column 65;
// a wider one would overwrite it.
void advertisingScreen(Game& g) {
    runConditionList(
        g, {"Werbungsausgaben festlegen"_cp,
            "Mit [↑] und [↓] Standort auswählen oder ZURÜCK mit [ESCAPE]"_cp,
            [](const GameState& s, int l) { return s.locationName[l]; },
            [](const GameState& s, int l) {
                return fittedText(s.advertisingBudget[l], 10, 2) + " ECU"_cp;
            },
            40, 10, hasSalesOffice,
            [](GameState& s, int l, int64_t budget) { setAdvertisingBudget(s, l, budget); }});
}

// Prices can be entered for every good, so mayEnter has nothing to refuse and the repainting after
// a refusal does not occur here.
void salesPricesScreen(Game& g) {
    runConditionList(
        g, {"Verkaufspreise festlegen"_cp,
            {},
            [](const GameState& s, int goods) { return s.goodsName[goods]; },
            [](const GameState& s, int goods) {
                return fittedText(s.salesPrice[goods], 10, 2) + " ECU"_cp;
            },
            35,
            5,
            [](Game&, int) { return true; },
            [](GameState& s, int goods, int64_t price) { setSalesPrice(s, goods, price); }});
}

// All three labels are drawn first, so the player sees what is still to come; each editLine then
// writes its own label again with the field behind it. There is no way back to an earlier value
// within the form.
void paymentTermsScreen(Game& g) {
    auto& ui = g.ui;
    ui.drawTitledPageHeader("Zahlungsbedingungen festlegen"_cp);
    ui.drawWindow(10, 10, 70, 14);
    ui.setHighlightColour();
    ui.writeAt(11, 11, "ZAHLUNGSFRIST: "_cp, Style::Highlight);
    ui.writeAt(11, 12, "SKONTOSATZ: "_cp, Style::Highlight);
    ui.writeAt(11, 13, "SKONTOFRIST: "_cp, Style::Highlight);

    showHelp(ui, "Bitte geben Sie die Zahlungsfrist ein, die Sie Ihren Kunden gewähren wollen"_cp);
    const ScreenText term =
        ui.editLine(11, 11, "ZAHLUNGSFRIST: "_cp, Style::Highlight,
                    intText(g.state.paymentTermDays), Style::Normal, 2, DigitCharSet());
    setPaymentTerm(g.state, static_cast<int>(numberOf(term)));

    showHelp(ui, "Bitte geben Sie den Skontosatz ein, den Sie Ihren Kunden gewähren wollen"_cp);
    // A refused rate is asked for again with the rate that still holds as the default.
    const ScreenText rateShown = realText(g.state.skontoRate, 0, 2);
    // Text that is not a number is caught before the rate is passed on, so value is only
    // dereferenced when it exists. Either kind of failure asks again without a sound or message.
    for (;;) {
        const ScreenText rate = ui.editLine(11, 12, "SKONTOSATZ: "_cp, Style::Highlight, rateShown,
                                            Style::Normal, 4, DigitCharSet());
        const auto value = decimalOf(rate);
        if (value && setSkontoRate(g.state, *value) == ConditionRefusal::None) break;
    }

    showHelp(ui, "Bitte geben Sie die Skontofrist ein, die Sie Ihren Kunden gewähren wollen"_cp);
    // Read only after the term and the rate have been stored, so the default is the period as it
    // stands at that point.
    const ScreenText daysShown = intText(g.state.skontoDays);
    for (;;) {
        const ScreenText days = ui.editLine(11, 13, "SKONTOFRIST: "_cp, Style::Highlight, daysShown,
                                            Style::Normal, 2, DigitCharSet());
        if (setSkontoPeriod(g.state, static_cast<int>(numberOf(days))) == ConditionRefusal::None)
            break;
        // Reached only after a refusal; the beep tells the player why the same field opens again.
        ui.beep();
    }
}
