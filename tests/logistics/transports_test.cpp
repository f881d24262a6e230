/*
 * Plays the distance table, the transport dialog behind it and the list of open transports with
 * queued keys. A test prepares the state, queues its keys and runs a screen inside runsOutOfKeys:
 * true means the screen was still waiting for a key, false that it returned by itself. Then the
 * drawn screen, the beep count and the state are checked. The dialog is reached only through the
 * table here, so its tests queue a space first, and a refusal is told by a beep together with an
 * unchanged state.
 */
#include "logistics/transports.h"

#include <gtest/gtest.h>

#include <string>

#include "state/calendar.h"
#include "support/menu_run.h"
#include "support/records.h"
#include "support/test_game.h"

namespace {

// Stocks item 1 at London, which the dialog preselects as origin and destination alike. Passing 0
// gives a store that exists but is empty, a case of its own for the refusals.
void stockLondon(TestGame& t, int stahl = 500) {
    t.state().rentedFacilities[kLondon][kRawMaterialStore] = 1;
    t.state().rawStock[kLondon][1] = stahl;
}

// --- The distance table -----------------------------------------------------------

TEST(DistanceTable, EveryRouteInItsColumnWithAlternatingColours) {
    TestGame t;
    EXPECT_TRUE(runsOutOfKeys([&] { distanceTableScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Ware transportieren ---");
    EXPECT_EQ(v.text(10, 8, 1), "╒");
    EXPECT_EQ(v.text(70, 19, 1), "╛");
    EXPECT_EQ(v.text(25, 9, 31), "--- ENTFERNUNGSTABELLE [KM] ---");
    EXPECT_EQ(v.text(18, 10, 51), "LO     FR     IS     NY     BR     SY     TO     MO");
    EXPECT_EQ(v.text(11, 11, 2), "LO");
    EXPECT_EQ(v.text(11, 18, 2), "MO");
    // Rows and columns use the same order of places, so London's sixth figure and Sydney's first
    // are both 16983.
    EXPECT_EQ(v.text(11, 11, 58), "LO      0    640   2498   5561   8780  16983   9558   2507");
    EXPECT_EQ(v.text(11, 16, 58), "SY  16983  16469  14935  15982  14127      0   7818  14479");
    // Destination d starts at column 15 + 7 × (d - 1): 15 for London, 22 for Frankfurt, 64 for
    // Moskau. The colour goes by that number and not by the row.
    EXPECT_EQ(v.roleOf(15, 11, 5), Role::Secondary);  // odd destination
    EXPECT_EQ(v.roleOf(22, 11, 5), Role::Normal);     // even destination
    EXPECT_EQ(v.roleOf(64, 18, 5), Role::Normal);
    EXPECT_EQ(v.role(11, 11), Role::Highlight);
    EXPECT_EQ(v.centredRow(25), "Weiter mit [SPACE]!!!");
}

// --- The transport dialog ---------------------------------------------------------

TEST(TransportDialog, StartsWithRawMaterialsFromLondonToLondonNormal) {
    TestGame t;
    // This space closes the distance table; the dialog opens with nothing else to press.
    t.keys({' '});
    EXPECT_TRUE(runsOutOfKeys([&] { distanceTableScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(20, 3, 41), "---   K A L M E R A N T O   1 9 9 3   ---");
    EXPECT_EQ(v.text(10, 4, 1), "╘");
    EXPECT_EQ(v.text(6, 8, 29), "TRANSPORTWARE:      Rohstoffe");
    EXPECT_EQ(v.text(40, 8, 18), "EILLIEFERUNG: Nein");
    EXPECT_EQ(v.text(6, 9, 14), "VON:    London");
    EXPECT_EQ(v.text(40, 9, 15), "NACH:    London");
    // Focus is marked by Normal, while the labels and the unfocused fields stay in Highlight.
    EXPECT_EQ(v.roleOf(6, 8, 15), Role::Highlight);
    EXPECT_EQ(v.roleOf(21, 8, 14), Role::Normal);  // the focused field
    EXPECT_EQ(v.roleOf(54, 8, 4), Role::Highlight);
    EXPECT_EQ(v.roleOf(11, 9, 9), Role::Highlight);
    // The right panel is not a plain shifted copy of the left: the first line moves by 35 columns
    // (15 to 50), the second by 36 (10 to 46).
    EXPECT_EQ(v.text(15, 15, 14), "Sie haben kein");
    EXPECT_EQ(v.text(10, 16, 23), "Rohstofflager in London");
    EXPECT_EQ(v.text(50, 15, 14), "Sie haben kein");
    EXPECT_EQ(v.text(46, 16, 23), "Rohstofflager in London");
    EXPECT_EQ(v.text(5, 11, 1), "╒");
    EXPECT_EQ(v.text(75, 20, 1), "╛");
    EXPECT_EQ(v.trimmedRow(25),
              "Auswahl [TABULATOR] - Veränderung [RETURN] ODER [SPACE] - Transport [F1]");
    // Day 0 would be 01.01.1993, so a new game on day 1 shows the second of January.
    EXPECT_EQ(v.text(13, 23, 10), "02.01.1993");
}

TEST(TransportDialog, PanelsListTheStocksWhereAStoreIs) {
    TestGame t;
    stockLondon(t);
    t.state().rawStock[kLondon][8] = 12345;
    t.keys({' '});
    EXPECT_TRUE(runsOutOfKeys([&] { distanceTableScreen(t.game()); }));
    const ScreenView v = t.screen();
    // An item's row is 11 plus its number, so Stahl is on 12 and Zucker, item 8, on 19. The figure
    // is right-aligned in five columns, which 12345 fills completely. Both panels show London,
    // hence the same 500 twice.
    EXPECT_EQ(v.text(6, 12, 17), "Stahl            ");
    EXPECT_EQ(v.text(23, 12, 5), "  500");
    EXPECT_EQ(v.text(6, 19, 6), "Zucker");
    EXPECT_EQ(v.text(23, 19, 5), "12345");
    EXPECT_EQ(v.text(41, 12, 5), "Stahl");
    EXPECT_EQ(v.text(60, 12, 5), "  500");
    EXPECT_EQ(v.roleOf(6, 12, 32), Role::Highlight);
}

TEST(TransportDialog, FinishedGoodsWithoutAStoreAreCentredOneColumnNarrower) {
    TestGame t;
    // Goods kind twice to finished products, then the origin six steps on to Tokio.
    t.keys({' ', Key::Return, Key::Return, Key::Tab, Key::Tab});
    // Tab walks from the goods kind over express and origin to the destination, so two Tabs have
    // put the focus on the origin. The destination must still read London afterwards.
    for (int i = 0; i < kTokio - 1; ++i) t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { distanceTableScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(6, 8, 29), "TRANSPORTWARE: Fertigprodukte");
    EXPECT_EQ(v.text(6, 9, 14), "VON:     Tokio");
    EXPECT_EQ(v.text(7, 16, 28), "Fertigproduktelager in Tokio");
    EXPECT_EQ(v.text(43, 16, 29), "Fertigproduktelager in London");
}

TEST(TransportDialog, ReturnAndSpaceStepTheFocusedFieldTabHomeAndEndMoveTheFocus) {
    TestGame t;
    // Focus 2 toggles express; End and Return step the destination; Tab wraps to the
    // goods kind; a plain "G" acts as Home after the origin was stepped.
    t.keys({' ', Key::Tab, ' '});
    t.ext(Key::End);
    // Two Returns take the destination from London over Frankfurt to Istanbul. Three Tabs then
    // pass the goods kind and express and stop at the origin, which the space moves to Frankfurt.
    // After "G" the last Return changes the goods kind to Handelswaren; had the focus stayed on
    // the origin, that would read Istanbul instead.
    t.keys({Key::Return, Key::Return, Key::Tab, Key::Tab, Key::Tab, ' ', 'G', Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { distanceTableScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(40, 8, 18), "EILLIEFERUNG:   Ja");
    EXPECT_EQ(v.text(40, 9, 15), "NACH:  Istanbul");
    EXPECT_EQ(v.text(6, 9, 14), "VON: Frankfurt");
    EXPECT_EQ(v.text(6, 8, 29), "TRANSPORTWARE:   Handelswaren");
    EXPECT_EQ(v.roleOf(21, 8, 14), Role::Normal);
    EXPECT_EQ(v.roleOf(11, 9, 9), Role::Highlight);
    EXPECT_EQ(v.text(43, 16, 29), "Handelswarenlager in Istanbul");
    EXPECT_EQ(beepCount(t), 0);
}

// F1 is refused with one beep and the dialog stays open, so it takes the Escape to leave it, and
// Escape adds no beep.
TEST(TransportDialog, EscapeAndTheRefusedF1ChangeNothing) {
    struct Case {
        const char* what;
        void (*prepare)(TestGame&);
        // Moves the destination off London, so that the refusal comes from the missing store or
        // stock and not from the two places being the same.
        bool toFrankfurt;
    };
    const Case cases[] = {
        {"origin and destination both London", [](TestGame& t) { stockLondon(t); }, false},
        {"no store at the origin", [](TestGame&) {}, true},
        {"a store with nothing in it", [](TestGame& t) { stockLondon(t, 0); }, true},
    };
    for (const Case& c : cases) {
        TestGame t;
        c.prepare(t);
        // Drawing the status line writes the calendar fields. The baseline therefore has to be a
        // state already drawn once, or the final comparison would fail on the date alone.
        const GameState before = drawnState(t);
        t.keys({' '});
        if (c.toFrankfurt) {
            t.ext(Key::End);
            t.keys({Key::Return});
        }
        t.ext(Key::F1);
        t.keys({Key::Escape});
        EXPECT_FALSE(runsOutOfKeys([&] { distanceTableScreen(t.game()); })) << c.what;
        EXPECT_EQ(beepCount(t), 1) << c.what;
        EXPECT_TRUE(t.state() == before) << c.what;
    }
}

TEST(TransportDialog, ShipsTheChosenQuantityToAPlaceWithoutAStore) {
    TestGame t;
    stockLondon(t);
    // Gives the last item a small stock of its own, so that a shipment taken from the wrong row
    // would show in the figures.
    t.state().rawStock[kLondon][8] = 7;
    auto& s = t.state();
    s.dayNumber = 20;
    const double capital = s.capital;
    t.keys({' '});
    t.ext(Key::End);
    t.keys({Key::Return, Key::Tab, Key::Tab, Key::Return});  // Frankfurt, express
    t.ext(Key::F1);
    // The cursor goes from Stahl up to Zucker, Escape only beeps, and Down wraps back to Stahl,
    // which Return picks.
    t.ext(Key::Up);  // wraps to the last item
    t.keys({Key::Escape});
    t.ext(Key::Down);
    t.keys({Key::Return});
    t.type("200");
    t.keys({Key::Return});
    EXPECT_FALSE(runsOutOfKeys([&] { distanceTableScreen(t.game()); }));
    EXPECT_EQ(s.rawStock[kLondon][1], 300);
    EXPECT_EQ(s.rawStock[kLondon][8], 7);
    // Express to Frankfurt costs 640 × 0.40 = 256 and takes one day, so the record below arrives
    // on day 21.
    EXPECT_NEAR(s.capital, capital - 256.0, 1e-9);
    EXPECT_NEAR(s.monthTransportCost, 256.0, 1e-9);
    ASSERT_EQ(s.transportCount, 1);
    EXPECT_EQ(s.transports[1], makeTransport(kTransportRaw, 1, kFrankfurt, 200, 21));
    EXPECT_EQ(beepCount(t), 1);  // Escape does not leave the item choice
}

TEST(TransportDialog, TheItemCursorIsDrawnInNormalAndTheFieldsLoseTheirFocus) {
    TestGame t;
    stockLondon(t);
    t.keys({' '});
    t.ext(Key::End);
    t.keys({Key::Return});
    t.ext(Key::F1);
    // From Stahl to the second item, on row 13.
    t.ext(Key::Down);
    EXPECT_TRUE(runsOutOfKeys([&] { distanceTableScreen(t.game()); }));
    const ScreenView v = t.screen();
    // During the item choice Normal marks the item row, so the destination goes back to Highlight
    // although it was the last field stepped.
    EXPECT_EQ(v.roleOf(46, 9, 9), Role::Highlight);  // the focused destination
    EXPECT_EQ(v.roleOf(6, 12, 5), Role::Highlight);
    EXPECT_EQ(v.roleOf(6, 13, 10), Role::Normal);  // Elektronik
    EXPECT_EQ(v.roleOf(23, 13, 5), Role::Normal);
    EXPECT_EQ(v.roleOf(41, 13, 10), Role::Highlight);  // the destination's panel stays
}

// The keys end in the middle of the input, which leaves the field on the screen as typed.
TEST(TransportDialog, QuantityIsAskedAtColumn30OnTheItemsRow) {
    TestGame t;
    stockLondon(t);
    t.keys({' '});
    t.ext(Key::End);
    t.keys({Key::Return});
    t.ext(Key::F1);
    t.keys({Key::Return});
    t.type("12");
    EXPECT_TRUE(runsOutOfKeys([&] { distanceTableScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(30, 12, 5), "12   ");
    EXPECT_EQ(v.roleOf(30, 12, 2), Role::Normal);
    // Column 30 plus the two digits typed.
    EXPECT_EQ(v.cursorX(), 32);
    EXPECT_EQ(v.cursorY(), 12);
}

// Stahl is in store, so F1 is accepted although the item picked afterwards has none. With a stock
// of 0, the 1 is too many: it beeps and the question comes again. The 0 then closes the dialog
// without a beep and without a record.
TEST(TransportDialog, AnItemWithoutStockAllowsOnlyZeroWhichLeaves) {
    TestGame t;
    stockLondon(t);
    const GameState before = drawnState(t);
    t.keys({' '});
    t.ext(Key::End);
    t.keys({Key::Return});
    t.ext(Key::F1);
    t.ext(Key::Down);  // Elektronik, none in store
    t.keys({Key::Return});
    t.type("1");
    t.keys({Key::Return});
    t.type("0");
    t.keys({Key::Return});
    EXPECT_FALSE(runsOutOfKeys([&] { distanceTableScreen(t.game()); }));
    EXPECT_EQ(beepCount(t), 1);
    EXPECT_TRUE(t.state() == before);
}

TEST(TransportDialog, AnEmptyQuantityLeavesWithoutATransport) {
    TestGame t;
    stockLondon(t);
    const GameState before = drawnState(t);
    t.keys({' '});
    t.ext(Key::End);
    t.keys({Key::Return});
    t.ext(Key::F1);
    // The first Return picks Stahl, the second confirms an empty field, which counts as a wish to
    // leave and not as a mistake.
    t.keys({Key::Return, Key::Return});
    EXPECT_FALSE(runsOutOfKeys([&] { distanceTableScreen(t.game()); }));
    EXPECT_EQ(beepCount(t), 0);
    EXPECT_TRUE(t.state() == before);
}

TEST(TransportDialog, QuantitiesAboveTheStockOrTheRecordAreAskedAgain) {
    TestGame t;
    stockLondon(t, 40000);
    t.keys({' '});
    t.ext(Key::End);
    t.keys({Key::Return});
    t.ext(Key::F1);
    t.keys({Key::Return});
    // The stock is 40000, so 40001 fails on the stock, 32768 fails only on what the record can
    // hold, and 32767 passes. Each failure beeps and asks again for the same item, without a new
    // item choice.
    for (const char* q : {"40001", "32768", "32767"}) {
        t.type(q);
        t.keys({Key::Return});
    }
    EXPECT_FALSE(runsOutOfKeys([&] { distanceTableScreen(t.game()); }));
    EXPECT_EQ(beepCount(t), 2);
    ASSERT_EQ(t.state().transportCount, 1);
    EXPECT_EQ(t.state().transports[1].quantity, 32767);
    EXPECT_EQ(t.state().rawStock[kLondon][1], 40000 - 32767);
}

TEST(TransportDialog, AFullListIsRefusedBeforeAnythingChanges) {
    TestGame t;
    stockLondon(t);
    while (appendRecord(t.state().transports, t.state().transportCount,
                        makeTransport(kTransportRaw, 1, kFrankfurt, 1, 30))) {
    }
    const GameState before = drawnState(t);
    t.keys({' '});
    t.ext(Key::End);
    t.keys({Key::Return});
    t.ext(Key::F1);
    // The refusal comes straight after F1, before an item or quantity is asked. Its message waits
    // for a key, so the run ends with the text still on the screen.
    EXPECT_TRUE(runsOutOfKeys([&] { distanceTableScreen(t.game()); }));
    EXPECT_EQ(t.screen().text(22, 12, 36), "Die Liste der Transporte ist voll!!!");
    EXPECT_EQ(beepCount(t), 1);
    t.keys({' '});
    EXPECT_TRUE(t.state() == before);
}

// --- The transports under way -----------------------------------------------------

TEST(OpenTransports, NoneUnderWaySaysSoInAWindow) {
    TestGame t;
    const GameState before = drawnState(t);
    EXPECT_TRUE(runsOutOfKeys([&] { openTransportsList(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Offene Transporte ---");
    EXPECT_EQ(v.text(10, 11, 1), "╒");
    EXPECT_EQ(v.text(70, 13, 1), "╛");
    EXPECT_EQ(v.text(18, 12, 45), "ES SIND KEINE OFFENEN TRANSPORTE VORHANDEN!!!");
    EXPECT_EQ(v.role(18, 12), Role::Alert);
    EXPECT_TRUE(v.blink(18, 12));
    EXPECT_EQ(v.centredRow(25), "Weiter mit [SPACE]!!!");
    EXPECT_EQ(beepCount(t), 1);
    // The list is opened a second time here, and a single space is enough to close it.
    t.keys({' '});
    EXPECT_FALSE(runsOutOfKeys([&] { openTransportsList(t.game()); }));
    EXPECT_TRUE(t.state() == before);
}

TEST(OpenTransports, OneLinePerTransportInAFrameColoursAlternatingFromSecondary) {
    TestGame t;
    auto& s = t.state();
    // Item numbers count within their class: 2 is Elektronik as a raw material and Drucker as a
    // trade good. Day 365 is the first day after 1993, so it also checks the change of year.
    appendRecord(s.transports, s.transportCount,
                 makeTransport(kTransportRaw, 2, kFrankfurt, 200, 9));
    appendRecord(s.transports, s.transportCount, makeTransport(kTransportTrade, 2, 6, 12345, 31));
    appendRecord(s.transports, s.transportCount, makeTransport(kTransportProduct, 4, 8, 7, 365));
    const GameState before = drawnState(t);
    EXPECT_TRUE(runsOutOfKeys([&] { openTransportsList(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(10, 8, 1), "┌");
    EXPECT_EQ(v.text(73, 8, 1), "┐");
    // The frame closes right below the last line: three transports on rows 9 to 11, the corner on
    // row 12.
    EXPECT_EQ(v.text(10, 12, 1), "└");
    EXPECT_EQ(v.text(73, 12, 1), "┘");
    EXPECT_EQ(v.role(10, 8), Role::Secondary);
    EXPECT_EQ(v.text(10, 9, 64),
              "│10.01.1993   200   Elektronik   Frankfurt                     │");
    EXPECT_EQ(v.text(11, 10, 38), "01.02.1993 12345   Drucker      Sydney");
    EXPECT_EQ(v.text(11, 11, 38), "01.01.1994     7   Lebensmittel Moskau");
    // The columns where date, quantity, item and destination begin.
    for (int x : {11, 22, 30, 43}) {
        EXPECT_EQ(v.role(x, 9), Role::Secondary) << x;
        EXPECT_EQ(v.role(x, 10), Role::Normal) << x;
        EXPECT_EQ(v.role(x, 11), Role::Secondary) << x;
    }
    EXPECT_EQ(v.role(60, 10), Role::Normal);  // blanked inside the frame: black
    EXPECT_EQ(beepCount(t), 0);
    // Listing leaves the calendar fields on today, not on the last arrival shown.
    EXPECT_TRUE(t.state() == before);
}

TEST(OpenTransports, ALongListIsShownPageByPageAboveTheStatusLine) {
    TestGame t;
    auto& s = t.state();
    // The quantity equals the transport's number, so the figures on the screen tell which records
    // a page holds.
    for (int i = 1; i <= 15; ++i)
        appendRecord(s.transports, s.transportCount,
                     makeTransport(kTransportRaw, 1, kFrankfurt, i, 10 + i));
    EXPECT_TRUE(runsOutOfKeys([&] { openTransportsList(t.game()); }));
    const ScreenView first = t.screen();
    EXPECT_EQ(first.text(22, 9, 5), "    1");
    // Rows 9 to 20 hold twelve transports; the frame closes on row 21, just above the status
    // line's own frame on row 22.
    EXPECT_EQ(first.text(22, 20, 5), "   12");
    EXPECT_EQ(first.text(10, 21, 1), "└");
    EXPECT_EQ(first.text(6, 23, 7), "DATUM: ");
    EXPECT_EQ(first.text(5, 22, 1), "╒");
    // Space on the first page shows the second: transports 13 to 15, the rest blank.
    t.keys({' '});
    EXPECT_TRUE(runsOutOfKeys([&] { openTransportsList(t.game()); }));
    const ScreenView second = t.screen();
    EXPECT_EQ(second.text(22, 9, 5), "   13");
    EXPECT_EQ(second.text(22, 11, 5), "   15");
    EXPECT_EQ(second.roleOf(11, 9, 10), Role::Secondary);  // transport 13 is odd
    // Row 12 held transport 4 on the first page and row 20 held transport 12; both must be
    // cleared, while the frame keeps its full height.
    EXPECT_EQ(second.text(11, 12, 62), std::string(62, ' '));
    EXPECT_EQ(second.text(11, 20, 62), std::string(62, ' '));
    EXPECT_EQ(second.text(10, 21, 1), "└");
}

}  // namespace
