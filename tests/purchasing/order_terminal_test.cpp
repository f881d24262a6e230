// The order path in a real terminal (tmux at 80x25), from a new company: an office and
// a store rented in New York, Stahl ordered there through the menus, the order form
// read at its rows and columns, and the order in the order book.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "state/calendar.h"
#include "state/format.h"
#include "support/save_fixtures.h"
#include "support/terminal_game.h"
#include "support/test_game.h"
#include "text/screen_text.h"

namespace {

// One supplier's offer as the location chooser shows it beside its menu.
struct ShownOffer {
    int supply = 0;
    double price = 0;  // ECU, as stored: whole hundredths
    int days = 0;
};

ShownOffer offerOnRow(const TmuxSession& s, int row) {
    std::istringstream in(s.text(57, row, 21));
    ShownOffer o;
    std::string price;
    in >> o.supply >> price >> o.days;
    o.price = std::strtod(price.c_str(), nullptr);
    return o;
}

std::string amount(double value, int width) {
    return utf8FromCp437(realText(value, width, 2));
}

// AN10 for one kind (its entry in the kind menu) at New York: one of them, after the
// rent of one at New York is read in the price window.
void rentOneInNewYork(TmuxSession& s, int kindEntry, const std::string& kindName,
                      const std::string& rent) {
    ASSERT_NO_FATAL_FAILURE(directSelection(s, "an10"));
    ASSERT_TRUE(s.waitForAnywhere("--- ANLAGEN MIETEN ---")) << screenOf(s);
    for (int i = 1; i < kindEntry; ++i) s.keys("Down");
    s.keys("Enter");
    ASSERT_TRUE(s.waitForAnywhere("- " + kindName + " -")) << screenOf(s);
    EXPECT_EQ(s.text(52, 12, 23), " New York" + rent + " ECU");
    s.keys("Down Down Down Enter");
    const std::string prompt = "Wieviele " + kindName + " wollen Sie in New York mieten? ";
    ASSERT_TRUE(s.waitForText(6, 12, prompt)) << screenOf(s);
    s.type("1");
    s.keys("Enter");
    ASSERT_TRUE(s.waitForAnywhere("--- ANLAGEN MIETEN ---")) << screenOf(s);
    s.keys("Escape");
    ASSERT_TRUE(backInMainMenu(s)) << screenOf(s);
}

TEST(OrderTerminal, StahlFromNewYorkThroughTheMenusIntoTheOrderBook) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempSaveHome home;
    TmuxSession t(gameCommand(home.root()));
    ASSERT_NO_FATAL_FAILURE(foundCompany(t, "Kühn KG"));

    ASSERT_NO_FATAL_FAILURE(rentOneInNewYork(t, kPurchasingOffice, "Einkaufsbüro", "   3900.00"));
    ASSERT_NO_FATAL_FAILURE(rentOneInNewYork(t, kRawMaterialStore, "Rohstofflager", "   6500.00"));

    // EI21, Stahl: every supplier's offer beside the location menu.
    ASSERT_NO_FATAL_FAILURE(directSelection(t, "ei21"));
    ASSERT_TRUE(t.waitForAnywhere("--- ROHSTOFFBESTELLUNG AUSLÖSEN ---")) << screenOf(t);
    t.keys("Enter");
    ASSERT_TRUE(t.waitForAnywhere("--- Stahl bestellen ---")) << screenOf(t);
    EXPECT_EQ(t.text(57, 7, 21), "Menge    Preis   Zeit");
    EXPECT_EQ(t.text(46, 12, 8), "New York");
    const ShownOffer offer = offerOnRow(t, 12);
    ASSERT_GE(offer.supply, 5000) << screenOf(t);
    ASSERT_GT(offer.price, 0) << screenOf(t);
    ASSERT_GE(offer.days, 3) << screenOf(t);

    t.keys("Down Down Down Enter");
    ASSERT_TRUE(t.waitForText(21, 16, "BESTELLMENGE [0 - " + std::to_string(offer.supply) + "]: "))
        << screenOf(t);
    EXPECT_EQ(t.text(23, 4, 35), "--- Stahl in New York bestellen ---");
    t.type("10");
    t.keys("Enter");

    // The form at its rows and columns, in dollars at the rate of a new game.
    const double rate = newGameState(1).exchangeRate[kNewYork];
    const double p = offer.price, q = 10, vat = 14.0;
    const double total = (100 + vat) * (p * q / 100) * rate;
    const std::string delivery = dateText(1 + offer.days);
    ASSERT_TRUE(t.waitForText(27, 24, "BESTELLDATEN KORREKT [J/N]")) << screenOf(t);
    EXPECT_EQ(t.text(20, 1, 1), "┌");
    EXPECT_EQ(t.text(50, 2, 10), "02.01.1993");
    EXPECT_EQ(t.text(21, 2, 7), "Kühn KG");
    EXPECT_EQ(t.text(21, 3, 11), "Hauptstr. 9");
    EXPECT_EQ(t.text(21, 4, 16), "6000 Frankfurt 1");
    EXPECT_EQ(t.text(21, 7, 8), "New York");
    EXPECT_EQ(t.text(31, 9, 19), "B E S T E L L U N G");
    EXPECT_EQ(t.text(21, 11, 18), "BESTELLWARE: Stahl");
    EXPECT_EQ(t.text(21, 12, 15), "MENGE      : 10");
    EXPECT_EQ(t.text(21, 13, 33), "EINZELPREIS: " + amount(p * rate, 18) + " $");
    EXPECT_EQ(t.text(21, 14, 33), "BESTELLWERT: " + amount(p * q * rate, 18) + " $");
    EXPECT_EQ(t.text(21, 15, 33), "MWST 14.00%: " + amount(p * q / 100 * vat * rate, 18) + " $");
    EXPECT_EQ(t.text(21, 16, 33), "RECHNUNGSSUMME: " + amount(total, 15) + " $");
    EXPECT_EQ(t.text(21, 18, 20), "LIEFERZEIT : " + std::to_string(offer.days) + " Tage");
    EXPECT_EQ(t.text(21, 19, 23), "LIEFERDATUM: " + delivery);
    EXPECT_EQ(t.text(60, 23, 1), "┘");
    EXPECT_EQ(t.text(23, 24, 3), "***");
    EXPECT_EQ(t.text(54, 24, 3), "***");

    // J books it; the item menu comes back, and the order stands in the order book.
    t.type("j");
    ASSERT_TRUE(t.waitForAnywhere("--- ROHSTOFFBESTELLUNG AUSLÖSEN ---")) << screenOf(t);
    t.keys("Escape");
    ASSERT_TRUE(backInMainMenu(t)) << screenOf(t);
    ASSERT_NO_FATAL_FAILURE(directSelection(t, "ei41"));
    ASSERT_TRUE(t.waitForAnywhere("--- Offene Rohstoffbestellungen ---")) << screenOf(t);
    EXPECT_EQ(t.text(11, 9, 57),
              // "New York" reaches into the total's field, whose leading blank gives way.
              delivery + "    10   Stahl        New York" + amount(total, 15) + " $")
        << screenOf(t);
    EXPECT_EQ(t.text(10, 10, 1), "└");
}

}  // namespace
