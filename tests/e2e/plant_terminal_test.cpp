// A factory from nothing in the real program in a real terminal: a new company rents an
// office, stores and a washing-machine factory in Frankfurt, hires workers, orders
// machines and raw materials, lets the time run to their delivery, plans the output and
// presses F1; what the player sees is read back at its rows and columns.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/save_fixtures.h"
#include "support/terminal_game.h"
#include "support/tmux_session.h"

namespace {

const std::string kStatusDate = "DATUM: ";

// The date the status line shows.
std::string shownDate(const TmuxSession& s) {
    return s.text(13, 23, 10);
}

// The figures of the warehouse overview's row that begins with `name`: the eight
// locations, then the total. Empty when there is no such row.
std::vector<int> stockRow(const TmuxSession& s, const std::string& name) {
    for (int y = 1; y <= 22; ++y) {
        std::istringstream in(s.trimmedRow(y));
        std::string first;
        in >> first;
        if (first != name) continue;
        std::vector<int> figures;
        for (int n; in >> n;) figures.push_back(n);
        return figures;
    }
    return {};
}

// In the AN10 kind menu: one facility of the kind (its entry) at Frankfurt.
void rentOneInFrankfurt(TmuxSession& s, int kindEntry, const std::string& kindName) {
    for (int i = 1; i < kindEntry; ++i) s.keys("Down");
    s.keys("Enter");
    ASSERT_TRUE(s.waitForAnywhere("- " + kindName + " -")) << screenOf(s);
    s.keys("Down Enter");
    ASSERT_TRUE(s.waitForText(6, 12, "Wieviele " + kindName + " wollen Sie in Frankfurt mieten? "))
        << screenOf(s);
    s.type("1");
    s.keys("Enter");
    ASSERT_TRUE(s.waitForAnywhere("--- ANLAGEN MIETEN ---")) << screenOf(s);
}

// PE10, EI23 or PR10 at Frankfurt: the factory chooser with its shown value, then the
// number typed into the field on the factory's row.
void factoryFigure(TmuxSession& s, const std::string& code, const std::string& shown,
                   const std::string& question, const std::string& figure) {
    ASSERT_NO_FATAL_FAILURE(directSelection(s, code));
    ASSERT_TRUE(s.waitForAnywhere("--- STANDORT ---")) << screenOf(s);
    s.keys("Down Enter");
    ASSERT_TRUE(s.waitForText(16, 9, "Werk 1: Waschmaschinen")) << screenOf(s);
    EXPECT_EQ(s.text(45, 9, 5), shown);
    s.keys("Enter");
    ASSERT_TRUE(s.waitForAnywhere(question)) << screenOf(s);
    s.type(figure);
    ASSERT_TRUE(s.waitForText(55, 9, figure)) << screenOf(s);
    s.keys("Enter");
    ASSERT_TRUE(backInMainMenu(s)) << screenOf(s);
}

// In the raw-material menu of EI21: the item (its entry), Frankfurt, the quantity, J.
// Returns the delivery date the form shows.
std::string orderAtFrankfurt(TmuxSession& s, int itemEntry, const std::string& item,
                             const std::string& quantity) {
    for (int i = 1; i < itemEntry; ++i) s.keys("Down");
    s.keys("Enter");
    EXPECT_TRUE(s.waitForAnywhere("--- " + item + " bestellen ---")) << screenOf(s);
    s.keys("Down Enter");
    EXPECT_TRUE(s.waitForText(21, 16, "BESTELLMENGE [0 - ")) << screenOf(s);
    s.type(quantity);
    s.keys("Enter");
    EXPECT_TRUE(s.waitForText(27, 24, "BESTELLDATEN KORREKT [J/N]")) << screenOf(s);
    EXPECT_EQ(s.text(21, 11, static_cast<int>(13 + item.size())), "BESTELLWARE: " + item);
    EXPECT_EQ(s.text(21, 12, static_cast<int>(13 + quantity.size())), "MENGE      : " + quantity);
    const std::string delivery = s.text(34, 19, 10);
    s.type("j");
    EXPECT_TRUE(s.waitForAnywhere("--- ROHSTOFFBESTELLUNG AUSLÖSEN ---")) << screenOf(s);
    return delivery;
}

bool reportPageShown(const TmuxSession& s) {
    return s.trimmedRow(25) == "Weiter mit [SPACE]!!!";
}

// Turns over the report pages of every month's turn on the way, until the main menu.
void turnReportPages(TmuxSession& s) {
    for (int pages = 0; pages < 40; ++pages) {
        ASSERT_TRUE(s.waitUntil([](const TmuxSession& t) {
            return reportPageShown(t) || t.text(12, 6, 17) == "--- HAUPTMENU ---";
        })) << screenOf(s);
        if (!reportPageShown(s)) return;
        const std::string page = s.captureWithColours();
        s.keys("Space");
        ASSERT_TRUE(s.waitUntil([&](const TmuxSession& t) {
            return t.captureWithColours() != page;
        })) << screenOf(s);
    }
    FAIL() << "more report pages than months on the way\n" << screenOf(s);
}

// "DD.MM.YYYY" as the time shift wants it typed.
std::string typedDate(const std::string& date) {
    return date.substr(0, 2) + date.substr(3, 2) + date.substr(6, 4);
}

// Whether date a (DD.MM.YYYY) comes after date b.
bool later(const std::string& a, const std::string& b) {
    auto key = [](const std::string& d) {
        return d.substr(6, 4) + d.substr(3, 2) + d.substr(0, 2);
    };
    return key(a) > key(b);
}

TEST(PlantTerminal, AFactoryRentedStaffedEquippedAndSuppliedThroughTheMenusProduces) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempSaveHome home;
    TmuxSession s(gameCommand(home.root()));
    ASSERT_NO_FATAL_FAILURE(foundCompany(s, "Werk"));

    // SY50: no news messages, so the days run on without waiting.
    ASSERT_NO_FATAL_FAILURE(directSelection(s, "sy50"));
    ASSERT_TRUE(s.waitForText(53, 11, "  JA")) << screenOf(s);
    s.keys("Enter");
    ASSERT_TRUE(s.waitForText(53, 11, "NEIN")) << screenOf(s);
    s.keys("Escape");
    ASSERT_TRUE(backInMainMenu(s)) << screenOf(s);

    // AN10: office, stores and the production building with its product.
    ASSERT_NO_FATAL_FAILURE(directSelection(s, "an10"));
    ASSERT_TRUE(s.waitForAnywhere("--- ANLAGEN MIETEN ---")) << screenOf(s);
    ASSERT_NO_FATAL_FAILURE(rentOneInFrankfurt(s, 1, "Einkaufsbüro"));
    ASSERT_NO_FATAL_FAILURE(rentOneInFrankfurt(s, 3, "Rohstofflager"));
    ASSERT_NO_FATAL_FAILURE(rentOneInFrankfurt(s, 5, "Fertigproduktelager"));
    s.keys("Down Down Down Down Down Enter");
    ASSERT_TRUE(s.waitForAnywhere("- Fertigungsgebäude -")) << screenOf(s);
    EXPECT_EQ(s.text(52, 10, 23), "Frankfurt  10000.00 ECU");
    s.keys("Down Enter");
    ASSERT_TRUE(s.waitForAnywhere("--- Was wollen Sie in Frankfurt herstellen? ---"))
        << screenOf(s);
    EXPECT_TRUE(s.contains("Waschmaschinen"));
    EXPECT_TRUE(s.contains("Lebensmittel"));
    s.keys("Enter");
    ASSERT_TRUE(s.waitForAnywhere("--- ANLAGEN MIETEN ---")) << screenOf(s);
    s.keys("Escape");
    ASSERT_TRUE(backInMainMenu(s)) << screenOf(s);
    EXPECT_EQ(s.text(33, 23, 17), "   1000000.00 ECU");  // renting costs nothing now

    ASSERT_NO_FATAL_FAILURE(factoryFigure(
        s, "pe10", "    0", "Wieviele Arbeiter wollen Sie in Frankfurt einstellen?", "120"));
    EXPECT_EQ(s.text(33, 23, 17), "    940000.00 ECU");
    ASSERT_NO_FATAL_FAILURE(factoryFigure(
        s, "ei23", "    0", "Wieviel Maschinen wollen Sie für dieses Werk bestellen?", "10"));
    EXPECT_EQ(s.text(33, 23, 17), "    940000.00 ECU");  // on invoice

    // EI21: Stahl and Elektronik, two of one and one of the other for each machine.
    ASSERT_NO_FATAL_FAILURE(directSelection(s, "ei21"));
    ASSERT_TRUE(s.waitForAnywhere("--- ROHSTOFFBESTELLUNG AUSLÖSEN ---")) << screenOf(s);
    const std::string stahlDay = orderAtFrankfurt(s, 1, "Stahl", "1000");
    const std::string elektronikDay = orderAtFrankfurt(s, 2, "Elektronik", "600");
    s.keys("Escape");
    ASSERT_TRUE(backInMainMenu(s)) << screenOf(s);
    const std::string lastDay = later(stahlDay, elektronikDay) ? stahlDay : elektronikDay;

    // SO10 to the later delivery day; each month's report pages are turned over.
    ASSERT_NO_FATAL_FAILURE(directSelection(s, "so10"));
    ASSERT_TRUE(s.waitForText(16, 12, "DATUM <TTMMJJJJ>: ")) << screenOf(s);
    s.type(typedDate(lastDay));
    s.keys("Enter");
    ASSERT_NO_FATAL_FAILURE(turnReportPages(s));
    ASSERT_TRUE(backInMainMenu(s)) << screenOf(s);
    EXPECT_EQ(s.text(6, 23, 7), kStatusDate);
    ASSERT_EQ(shownDate(s), lastDay) << screenOf(s);

    // LA10: both raw materials are in the Frankfurt store.
    ASSERT_NO_FATAL_FAILURE(directSelection(s, "la10"));
    ASSERT_TRUE(s.waitForAnywhere("Lagerbestände und -kapazitäten: Rohstoffe")) << screenOf(s);
    const std::vector<int> stahl = stockRow(s, "Stahl");
    const std::vector<int> elektronik = stockRow(s, "Elektronik");
    ASSERT_EQ(stahl.size(), 9u) << screenOf(s);
    ASSERT_EQ(elektronik.size(), 9u) << screenOf(s);
    // A theft or a fire in the store may have taken some on the way, never all.
    EXPECT_GE(stahl[1], 200) << screenOf(s);
    EXPECT_LE(stahl[1], 1000);
    EXPECT_GE(elektronik[1], 100) << screenOf(s);
    EXPECT_LE(elektronik[1], 600);
    s.keys("Space");
    ASSERT_TRUE(backInMainMenu(s)) << screenOf(s);

    // PR10: 100 a day, within 10 per worker and per machine; then F1.
    ASSERT_NO_FATAL_FAILURE(factoryFigure(
        s, "pr10", "    0", "Wieviel soll in diesem Werk täglich produziert werden?", "100"));
    s.keys("F1");
    ASSERT_TRUE(s.waitUntil([&](const TmuxSession& t) { return shownDate(t) != lastDay; }))
        << screenOf(s);
    // On the first of a month the report comes before the main menu is back.
    if (shownDate(s).substr(0, 3) == "01.") {
        ASSERT_TRUE(s.waitUntil(reportPageShown)) << screenOf(s);
        ASSERT_NO_FATAL_FAILURE(turnReportPages(s));
    }

    ASSERT_NO_FATAL_FAILURE(directSelection(s, "la30"));
    ASSERT_TRUE(s.waitForAnywhere("Fertigprodukte")) << screenOf(s);
    const std::vector<int> made = stockRow(s, "Waschmaschin");  // the name is cut by its column
    ASSERT_EQ(made.size(), 9u) << screenOf(s);
    EXPECT_GT(made[1], 0) << screenOf(s);
    EXPECT_LE(made[1], 100);
    s.keys("Space");
    ASSERT_TRUE(backInMainMenu(s)) << screenOf(s);
    ASSERT_NO_FATAL_FAILURE(directSelection(s, "la10"));
    ASSERT_TRUE(s.waitForAnywhere("Lagerbestände und -kapazitäten: Rohstoffe")) << screenOf(s);
    EXPECT_LE(stockRow(s, "Stahl").at(1), stahl[1] - 200) << screenOf(s);
    EXPECT_LE(stockRow(s, "Elektronik").at(1), elektronik[1] - 100) << screenOf(s);
    s.keys("Space");
    ASSERT_TRUE(backInMainMenu(s)) << screenOf(s);

    // PR20: the factory on both pages.
    ASSERT_NO_FATAL_FAILURE(directSelection(s, "pr20"));
    ASSERT_TRUE(s.waitForText(27, 9, "LO    FR")) << screenOf(s);
    EXPECT_EQ(s.text(4, 11, 14), "Waschmaschinen");
    EXPECT_EQ(s.text(33, 11, 2), " 1");
    s.keys("Space");
    ASSERT_TRUE(s.waitForText(6, 8, "STANDORT    PRODUKT")) << screenOf(s);
    EXPECT_EQ(s.text(6, 10, 69),
              "Frankfurt   Waschmaschinen     100              120                10");
}

}  // namespace
