// The order path in a real terminal (tmux at 80x25): through the menus to the
// order form and into the order book, as the player sees it.
#include <gtest/gtest.h>

#include <string>

#include "state/save_slots.h"
#include "state/supplier_offers.h"
#include "support/save_fixtures.h"
#include "support/test_game.h"
#include "support/tmux_session.h"

namespace {

constexpr int kNewYork = 4, kStahl = 1;

std::string screenOf(const TmuxSession& s) {
    std::string out;
    for (int y = 1; y <= 25; ++y) out += s.row(y) + "\n";
    return out;
}

// A game with a purchasing office and a raw-material store in New York, where Stahl
// costs its base price of 1000.00 ECU.
GameState gameWithAnOffice() {
    GameState s = newGameState(11);
    s.companyName = "Kühn KG"_cp;
    s.rentedFacilities[kNewYork][kPurchasingOffice] = 1;
    s.rentedFacilities[kNewYork][kRawMaterialStore] = 1;
    s.supplierRawSupply[kNewYork][kStahl] = 10000;
    recomputeSupplierOffers(s);
    return s;
}

TEST(OrderTerminal, StahlFromNewYorkThroughTheMenusIntoTheOrderBook) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempSaveHome home;
    ASSERT_TRUE(SlotFiles().save(gameWithAnOffice(), 1, 1798000000).ok);
    TmuxSession t(
        "env -u LC_ALL -u ESCDELAY LANG=C.UTF-8 XDG_DATA_HOME=" + shellQuote(home.root()) + " " +
        shellQuote(KALMERANTO_BINARY) + "; exec sleep 600");
    ASSERT_TRUE(t.waitForText(11, 19, "NAME IHRES UNTERNEHMENS: ")) << screenOf(t);
    t.type("Neu");
    t.keys("Enter");
    ASSERT_TRUE(t.waitForText(12, 6, "--- HAUPTMENU ---")) << screenOf(t);

    // Load the game with the office.
    t.keys("End Enter");
    ASSERT_TRUE(t.waitForAnywhere("OPTION:")) << screenOf(t);
    t.type("sy20");
    t.keys("Enter");
    ASSERT_TRUE(t.waitForAnywhere("--- Spielstand laden ---")) << screenOf(t);
    t.keys("Enter");
    ASSERT_TRUE(t.waitForAnywhere("SIND SIE SICHER [J/N]???")) << screenOf(t);
    t.type("j");
    ASSERT_TRUE(t.waitForText(12, 6, "--- HAUPTMENU ---")) << screenOf(t);

    // EI21, Stahl, New York.
    t.keys("End Enter");
    ASSERT_TRUE(t.waitForAnywhere("OPTION:")) << screenOf(t);
    t.type("ei21");
    t.keys("Enter");
    ASSERT_TRUE(t.waitForAnywhere("--- ROHSTOFFBESTELLUNG AUSLÖSEN ---")) << screenOf(t);
    t.keys("Enter");
    ASSERT_TRUE(t.waitForAnywhere("--- Stahl bestellen ---")) << screenOf(t);
    EXPECT_EQ(t.text(57, 7, 21), "Menge    Preis   Zeit");
    EXPECT_EQ(t.text(46, 12, 31), "New York   10000   1000.00   60") << screenOf(t);
    t.keys("Down Down Down Enter");
    ASSERT_TRUE(t.waitForText(21, 16, "BESTELLMENGE [0 - 10000]: ")) << screenOf(t);
    EXPECT_EQ(t.text(23, 4, 35), "--- Stahl in New York bestellen ---");
    t.type("10");
    t.keys("Enter");

    // The form at its rows and columns, in dollars.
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
    EXPECT_EQ(t.text(21, 13, 33), "EINZELPREIS:            1226.00 $");
    EXPECT_EQ(t.text(21, 14, 33), "BESTELLWERT:           12260.00 $");
    EXPECT_EQ(t.text(21, 15, 33), "MWST 14.00%:            1716.40 $");
    EXPECT_EQ(t.text(21, 16, 33), "RECHNUNGSSUMME:        13976.40 $");
    EXPECT_EQ(t.text(21, 18, 20), "LIEFERZEIT : 60 Tage");
    EXPECT_EQ(t.text(21, 19, 23), "LIEFERDATUM: 03.03.1993");
    EXPECT_EQ(t.text(60, 23, 1), "┘");
    EXPECT_EQ(t.text(23, 24, 3), "***");
    EXPECT_EQ(t.text(54, 24, 3), "***");

    // J books it; the item menu comes back, and the order stands in the order book.
    t.type("j");
    ASSERT_TRUE(t.waitForAnywhere("--- ROHSTOFFBESTELLUNG AUSLÖSEN ---")) << screenOf(t);
    t.keys("End Enter");
    ASSERT_TRUE(t.waitForAnywhere("OPTION:")) << screenOf(t);
    t.type("ei41");
    t.keys("Enter");
    ASSERT_TRUE(t.waitForAnywhere("--- Offene Rohstoffbestellungen ---")) << screenOf(t);
    EXPECT_EQ(t.text(11, 9, 57), "03.03.1993    10   Stahl        New York       13976.40 $")
        << screenOf(t);
    EXPECT_EQ(t.text(10, 10, 1), "└");
}

}  // namespace
