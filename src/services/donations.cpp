/*
 * Asks for an amount in digits and passes it to donate.
 */
#include "services/donations.h"

#include "game.h"
#include "services/service_rules.h"
#include "ui/number_prompt.h"

void donationScreen(Game& g) {
    auto& ui = g.ui;
    ui.drawTitledPageHeader("Spenden"_cp);
    ui.drawWindow(10, 11, 70, 13);
    const ScreenText text = ui.editLine(11, 12, "Welchen Betrag möchten Sie spenden? "_cp,
                                        Style::Highlight, {}, Style::Normal, 6, DigitCharSet());
    // An entry of zero changes nothing, because donate returns early on it.
    donate(g.state, static_cast<double>(numberOf(text)));
}
