/*
 * Runs two screen dialogues, one taking up bank credit and one paying it back, both working on
 * g.state through g.ui. Each draws the current figures, asks for an amount through
 * readCreditAmount and returns with the state untouched if none is given. The amount then goes to
 * takeCredit or repayCredit, which decide what changes, and the screen reports the outcome until
 * Space is pressed.
 */
#include "finance/bank_credit.h"

#include <limits>
#include <optional>

#include "finance/finance_rules.h"
#include "game.h"
#include "state/format.h"
#include "state/money.h"
#include "ui/number_prompt.h"

namespace {

// "0" typed alone leaves; any other 0 beeps and asks again. Ten digits need 64 bits.
std::optional<double> readCreditAmount(ScreenKit& ui, int y, const ScreenText& prompt) {
    QuantityRules rules;
    rules.zeroLeaves = true;
    rules.least = 1;
    // Ten digits reach 9,999,999,999, beyond the 2,147,483,647 of a 32-bit int, yet still exact
    // once converted to double.
    rules.fits = std::numeric_limits<int64_t>::max();
    const auto amount =
        readQuantity(ui, {15, y, prompt, Style::Highlight, {}, Style::Normal, 10}, rules);
    if (!amount) return std::nullopt;
    return static_cast<double>(*amount);
}

ScreenText amountEcu(double amount) {
    return ecuText(amount, 0);
}

void writeRunningCredit(ScreenKit& ui, const GameState& s, int y) {
    ui.writeAt(39, y, fittedText(s.bankCredit, 16, 2) + " ECU"_cp, Style::Highlight);
}

}  // namespace

void takeCreditScreen(Game& g) {
    auto& ui = g.ui;
    auto& s = g.state;
    ui.drawTitledPageHeader("Kredit aufnehmen"_cp);
    ui.drawWindow(20, 10, 60, 14);
    ui.clearBottomLine();
    ui.writeAt(21, 11,
               "FREMDKAPITALZINSSATZ: "_cp + realText(s.creditInterestRate, 14, 2) + " %"_cp,
               Style::Highlight);
    ui.writeAt(21, 12, "KREDITLIMIT: "_cp + fittedText(s.creditLimit, 21, 2) + " ECU"_cp,
               Style::Highlight);
    ui.writeAt(21, 13, "LAUFENDER KREDIT: "_cp, Style::Highlight);
    writeRunningCredit(ui, s, 13);
    ui.drawWindow(14, 15, 66, 17);
    const auto amount = readCreditAmount(ui, 16, "WIEVIEL KREDIT WOLLEN SIE AUFNEHMEN? "_cp);
    if (!amount) return;
    // Column 52 is where the typed digits began: the prompt starts at 15 and is 37 characters
    // long.
    ui.writeAt(52, 16, amountEcu(*amount), Style::Highlight);

    ui.setAlertColour();
    ui.writeCentred(1, 80, 20, "EINEN MOMENT BITTE - IHR KREDITANTRAG WIRD GEPRÜFT!!!"_cp);
    ui.delay(3000);
    // Row 20 is shaded again because the verdict is centred on the same row as this notice.
    ui.fillShade(1, 20, 80, 20);
    ui.setNormalColour();

    // Nothing is booked before this call; every refusal reason ends in the same rejection text.
    const bool granted = takeCredit(s, *amount) == CreditRefusal::None;
    if (granted) {
        writeRunningCredit(ui, s, 13);
        ui.drawStatusLine();
    }
    ui.setNormalColour();
    ui.writeCentred(1, 80, 20,
                    "IHR KREDITANTRAG IN HÖHE VON "_cp + amountEcu(*amount) +
                        (granted ? " WURDE BEWILLIGT!!!"_cp : " WURDE ABGELEHNT!!!"_cp));
    ui.waitForSpace();
}

void repayCreditScreen(Game& g) {
    auto& ui = g.ui;
    auto& s = g.state;
    ui.drawTitledPageHeader("Kredit tilgen"_cp);
    ui.drawWindow(20, 11, 60, 13);
    ui.clearBottomLine();
    ui.writeAt(21, 12, "LAUFENDER KREDIT: "_cp, Style::Highlight);
    writeRunningCredit(ui, s, 12);
    ui.drawWindow(14, 14, 66, 16);
    const auto amount = readCreditAmount(ui, 15, "WIEVIEL KREDIT WOLLEN SIE TILGEN? "_cp);
    if (!amount) return;
    ui.writeAt(49, 15, amountEcu(*amount), Style::Highlight);

    // The message reports the sum repayCredit returns, which need not be the amount typed.
    const double repaid = repayCredit(s, *amount);
    writeRunningCredit(ui, s, 12);
    ui.drawStatusLine();
    ui.setNormalColour();
    ui.writeCentred(1, 80, 20,
                    "IHR KREDIT WURDE UM "_cp + realText(repaid, 0, 2) + " ECU GETILGT!!!"_cp);
    ui.waitForSpace();
}
