/*
 * Drives the facility screens with scripted keys and checks what they show and what they do to the
 * game state. A test queues its keys on a TestGame, runs a screen inside runsOutOfKeys and then
 * reads the last screen, the kept frames or the state. runsOutOfKeys is true when the screen still
 * wanted a key after the last scripted one, and false when it returned by itself, so it also tells
 * a screen that waits from one that has finished. Several runs on one TestGame continue the same
 * game. Screen columns and rows count from 1.
 */
#include "plant/facilities.h"

#include <gtest/gtest.h>

#include <string>

#include "menus/menu_tree.h"
#include "support/menu_run.h"
#include "support/plant_fixtures.h"
#include "support/test_game.h"

namespace {

using FacilityScreen = void (*)(Game&, int);

// Whether any screen the player was shown had the text on row y.
bool everShown(TestGame& t, int y, const std::string& text) {
    // find() gives the column, or 0 when the text is not in the row. The callers turn on
    // keepFrames before the run, since they ask about screens that later ones have replaced.
    for (const TextBuffer& b : t.console().presented())
        if (ScreenView(b).find(y, text) != 0) return true;
    return false;
}

// Searches row by row, so a text broken over two rows is not found.
bool everShownAnywhere(TestGame& t, const std::string& text) {
    for (int y = 1; y <= TextBuffer::kHeight; ++y)
        if (everShown(t, y, text)) return true;
    return false;
}

// Where a message centred on the screen starts.
int centredColumn(const std::string& utf8) {
    // The length is taken in CP437, where an umlaut is one byte and one cell; in UTF-8 it takes
    // two bytes. "Sie haben kein Fertigungsgebäude in London!!!" has 45 cells and starts at 1 + 34
    // / 2 = 18, while its 46 UTF-8 bytes would give 17.
    return 1 + (79 - static_cast<int>(cp437(utf8).size())) / 2;
}

TEST(FacilityLocationScreen, ShowsWhatOneFacilityCostsAtEveryLocation) {
    struct Case {
        FacilityScreen screen;
        int kind;
        const char* menuTitle;
        const char* kindLine;
        int kindColumn;
        const char* priceLabel;
        int labelColumn;
        const char* london;
        const char* newYork;
    };
    // The box has its corners in columns 51 and 77, which leaves 25 cells from 52 on, and both
    // headings are centred there: "Kaufpreis" with 9 cells starts at 52 + 16 / 2 = 60. A price
    // line is the name right-aligned in 9 cells, the price in 10 and " ECU", 23 in all; 1200000.00
    // fills its 10 cells, so no blank is left after "London".
    const Case cases[] = {
        {facilityRental, kRawMaterialStore, "--- Rohstofflager mieten ---", "- Rohstofflager -", 56,
         "Monatliche Miete", 56, "   London   6000.00 ECU", " New York   6500.00 ECU"},
        {rentalTermination, kRawMaterialStore, "--- Rohstofflager kündigen ---",
         "- Rohstofflager -", 56, "Monatliche Miete", 56, "   London   6000.00 ECU",
         " New York   6500.00 ECU"},
        {facilityPurchase, kProductionBuilding, "--- Fertigungsgebäude kaufen ---",
         "- Fertigungsgebäude -", 54, "Kaufpreis", 60, "   London1200000.00 ECU",
         " New York1300000.00 ECU"},
        {facilitySale, kTradeGoodsStore, "--- Handelswarenlager verkaufen ---",
         "- Handelswarenlager -", 54, "Verkaufspreis", 58, "   London 720000.00 ECU",
         " New York 780000.00 ECU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuTitle);
        TestGame t;
        // No keys are queued, so the run ends at the first wait for a key, with the freshly drawn
        // screen left to read.
        EXPECT_TRUE(runsOutOfKeys([&] { c.screen(t.game(), c.kind); }));
        const ScreenView v = t.screen();
        EXPECT_EQ(v.find(3, "---   K A L M E R A N T O   1 9 9 3   ---"), 20);
        EXPECT_EQ(v.text(51, 5, 1), "╒");
        EXPECT_EQ(v.text(77, 17, 1), "╛");
        EXPECT_EQ(v.find(6, c.kindLine), c.kindColumn);
        EXPECT_EQ(v.find(7, c.priceLabel), c.labelColumn);
        EXPECT_EQ(v.role(c.labelColumn, 7), Role::Highlight);
        // The locations take rows 9 to 16 in their fixed order, so New York, the fourth, is in row
        // 12 and Moskau, the eighth, in row 16.
        EXPECT_EQ(v.text(52, 9, 23), c.london);
        EXPECT_EQ(v.text(52, 12, 23), c.newYork);
        EXPECT_EQ(v.text(52, 16, 9), "   Moskau");
        EXPECT_EQ(v.roleOf(52, 9, 9), Role::Highlight);
        EXPECT_EQ(v.roleOf(61, 9, 14), Role::Normal);
        // The location menu beside it, at (10, 5), London selected.
        EXPECT_EQ(v.text(10, 5, 1), "╒");
        EXPECT_NE(v.find(6, c.menuTitle), 0);
        // In these menus the selected entry has the Normal role and the others are highlighted,
        // not the other way round.
        EXPECT_EQ(v.role(v.find(8, "London"), 8), Role::Normal);
        EXPECT_EQ(v.role(v.find(9, "Frankfurt"), 9), Role::Highlight);
        EXPECT_NE(v.find(15, "Moskau"), 0);
        EXPECT_NE(v.find(16, "DIREKTWAHL"), 0);
        EXPECT_EQ(v.text(10, 17, 1), "╘");
    }
}

TEST(FacilityLocationScreen, EscapeLeavesAndDirectSelectionOpensItsWindow) {
    TestGame t;
    const GameState before = drawnState(t);
    t.scan({Key::Escape});
    EXPECT_FALSE(runsOutOfKeys([&] { facilityRental(t.game(), kPurchasingOffice); }));
    EXPECT_TRUE(t.state() == before);

    TestGame d;
    d.console().keepFrames(true);
    // End jumps to the last entry, which is DIREKTWAHL below the eight locations.
    d.scan({Key::End});
    d.keys({Key::Return, Key::Return});  // DIREKTWAHL, then an empty code goes back
    EXPECT_FALSE(runsOutOfKeys([&] { facilityPurchase(d.game(), kPurchasingOffice); }));
    EXPECT_TRUE(everShown(d, 12, "--- DIREKTWAHL ---"));
    // Without a chosen location the purchase gets neither as far as the quantity question nor to
    // an invoice.
    EXPECT_FALSE(everShownAnywhere(d, "Wieviele"));
    EXPECT_EQ(d.state().payableCount, 0);
}

TEST(FacilityQuantity, RentingLondonRawMaterialStoresAsksHowMany) {
    TestGame t;
    t.keys({Key::Return});  // London
    EXPECT_TRUE(runsOutOfKeys([&] { facilityRental(t.game(), kRawMaterialStore); }));
    const ScreenView v = t.screen();
    // The prompt has no umlaut, so its size() is also its width. It ends in a blank, and the
    // cursor stands right behind that: 6 + 52 = column 58.
    const std::string prompt = "Wieviele Rohstofflager wollen Sie in London mieten? ";
    EXPECT_EQ(v.text(5, 11, 1), "╒");
    EXPECT_EQ(v.text(75, 13, 1), "╛");
    EXPECT_EQ(v.text(6, 12, static_cast<int>(prompt.size())), prompt);
    EXPECT_EQ(v.roleOf(6, 12, static_cast<int>(prompt.size())), Role::Secondary);
    EXPECT_EQ(v.cursorX(), 6 + static_cast<int>(prompt.size()));
    EXPECT_EQ(v.cursorY(), 12);
    EXPECT_TRUE(v.cursorVisible());

    TestGame r;
    r.keys({Key::Return});
    r.type("3");
    r.keys({Key::Return});
    EXPECT_FALSE(runsOutOfKeys([&] { facilityRental(r.game(), kRawMaterialStore); }));
    EXPECT_EQ(r.state().rentedFacilities[kLondon][kRawMaterialStore], 3);
    // Renting writes no invoice; only a purchase adds a payable.
    EXPECT_EQ(r.state().payableCount, 0);
    // Three are rented now; the screen still shows what one of them costs a month.
    EXPECT_TRUE(runsOutOfKeys([&] { facilityRental(r.game(), kRawMaterialStore); }));
    EXPECT_EQ(r.screen().text(52, 9, 23), "   London   6000.00 ECU");
}

TEST(FacilityQuantity, BuyingTwoNewYorkTradeGoodsStoresBooksOneDollarInvoice) {
    TestGame t;
    // London is selected at the start, so three steps down lead to New York, the fourth location.
    t.scan({Key::Down, Key::Down, Key::Down});
    t.keys({Key::Return});
    t.type("2");
    t.keys({Key::Return});
    EXPECT_FALSE(runsOutOfKeys([&] { facilityPurchase(t.game(), kTradeGoodsStore); }));
    const GameState& s = t.state();
    EXPECT_EQ(s.ownedFacilities[kNewYork][kTradeGoodsStore], 2);
    ASSERT_EQ(s.payableCount, 1);
    // An invoice carries the index of the location as its currency, here the dollar of New York.
    EXPECT_EQ(s.payables[1].currency, kNewYork);
    // 2 stores x 780000 ECU x 1.226 dollars per ECU = 1912560.
    EXPECT_NEAR(s.payables[1].amount, 1912560.0, 1e-6);
    EXPECT_EQ(s.payables[1].dueDay, s.dayNumber + 30);
}

TEST(FacilityQuantity, ASalesOfficeOrAProductionBuildingIsOneUnitWithoutAQuestion) {
    TestGame t;
    t.console().keepFrames(true);
    t.keys({Key::Return});
    EXPECT_FALSE(runsOutOfKeys([&] { facilityRental(t.game(), kSalesOffice); }));
    EXPECT_EQ(t.state().rentedFacilities[kLondon][kSalesOffice], 1);
    // The second run goes on in the same game. Owned and rented offices are counted apart, so the
    // purchase leaves the rented one as it is and adds the only invoice.
    t.keys({Key::Return});
    EXPECT_FALSE(runsOutOfKeys([&] { facilityPurchase(t.game(), kSalesOffice); }));
    EXPECT_EQ(t.state().ownedFacilities[kLondon][kSalesOffice], 1);
    EXPECT_EQ(t.state().payableCount, 1);
    EXPECT_NEAR(t.state().payables[1].amount, 480000.0, 1e-6);
    t.scan({Key::Down});
    // The production building asks for its product instead of a quantity, hence one Return more
    // than for the sales office.
    t.keys({Key::Return, Key::Return});  // Frankfurt, Waschmaschinen
    EXPECT_FALSE(runsOutOfKeys([&] { facilityRental(t.game(), kProductionBuilding); }));
    EXPECT_EQ(t.state().rentedFacilities[kFrankfurt][kProductionBuilding], 1);
    // The frames of all three runs are searched, so this covers the rental, the purchase and the
    // factory.
    EXPECT_FALSE(everShownAnywhere(t, "Wieviele"));
}

TEST(FacilityQuantity, ACountPastItsLimitBeepsAndIsAskedAgain) {
    TestGame t;
    // The limit is 127 and may be reached: 125 + 5 = 130 beeps and is asked again, 125 + 2 = 127
    // is accepted.
    t.state().rentedFacilities[kLondon][kRawMaterialStore] = 125;
    t.keys({Key::Return});
    t.type("5");
    t.keys({Key::Return});
    t.type("2");
    t.keys({Key::Return});
    EXPECT_FALSE(runsOutOfKeys([&] { facilityRental(t.game(), kRawMaterialStore); }));
    EXPECT_EQ(beepCount(t), 1);
    EXPECT_EQ(t.state().rentedFacilities[kLondon][kRawMaterialStore], 127);
}

TEST(FacilityQuantity, TheSalesOfficeAtItsLimitIsRefusedWithAMessage) {
    TestGame t;
    t.state().rentedFacilities[kLondon][kSalesOffice] = 127;
    const GameState before = drawnState(t);
    t.keys({Key::Return});
    // True, because the message waits for a key. The sales office has no quantity to ask for
    // again, so the refusal has to be a message.
    EXPECT_TRUE(runsOutOfKeys([&] { facilityRental(t.game(), kSalesOffice); }));
    EXPECT_EQ(t.screen().find(12, "Sie haben schon 127 Verkaufsbüros in London!!!"),
              centredColumn("Sie haben schon 127 Verkaufsbüros in London!!!"));
    EXPECT_EQ(beepCount(t), 1);
    EXPECT_TRUE(t.state() == before);
}

TEST(ProductChoice, TheProductMenuOpensTheFactory) {
    TestGame t;
    t.keys({Key::Return});  // London
    EXPECT_TRUE(runsOutOfKeys([&] { facilityPurchase(t.game(), kProductionBuilding); }));
    const ScreenView v = t.screen();
    const std::string title = "--- Was wollen Sie in London herstellen? ---";
    EXPECT_EQ(v.find(6, title), 12);
    EXPECT_EQ(v.text(10, 5, 1), "╒");
    // The title is in row 6 and the entries in rows 8 to 11, so the frame closes in row 12.
    EXPECT_EQ(v.text(10, 12, 1), "╘");  // four entries, no DIREKTWAHL
    // Only the 14 characters of the name are compared; what else stands further right in the row
    // does not matter.
    EXPECT_EQ(v.centredRow(8).substr(0, 14), "Waschmaschinen");
    EXPECT_EQ(v.role(v.find(8, "Waschmaschinen"), 8), Role::Normal);
    EXPECT_NE(v.find(11, "Lebensmittel"), 0);

    TestGame b;
    b.scan({Key::Down});
    b.keys({Key::Return});
    b.scan({Key::Down});
    b.keys({Key::Return});  // Frankfurt, Computer
    EXPECT_FALSE(runsOutOfKeys([&] { facilityPurchase(b.game(), kProductionBuilding); }));
    const GameState& s = b.state();
    EXPECT_EQ(s.ownedFacilities[kFrankfurt][kProductionBuilding], 1);
    // The first factory of a location goes into slot 1, and its product is the position in the
    // menu: Computer is the second entry.
    EXPECT_EQ(s.factoryProduct[kFrankfurt][1], 2);
    ASSERT_EQ(s.payableCount, 1);
    EXPECT_EQ(s.payables[1].kind, kPayableFacility);
    EXPECT_NEAR(s.payables[1].amount, 1000000.0, 1e-6);
}

TEST(ProductChoice, LeavingTheProductMenuBuysNothing) {
    for (FacilityScreen screen : {facilityRental, facilityPurchase}) {
        TestGame t;
        const GameState before = drawnState(t);
        t.keys({Key::Return, Key::Escape});
        // False shows that Escape ends the whole screen; a return to the location menu would have
        // waited for another key.
        EXPECT_FALSE(runsOutOfKeys([&] { screen(t.game(), kProductionBuilding); }));
        EXPECT_TRUE(t.state() == before);
    }
}

TEST(FacilityRefusalScreens, AFifthProductionBuildingIsRefusedBeforeTheProductMenu) {
    TestGame t;
    // These factories are rented, the default tenure, and still block a purchase: rented and owned
    // buildings share the slots of a location.
    for (int i = 0; i < kFactorySlots; ++i) addFactory(t.state(), kTokio, 1, 0, 0);
    const GameState before = drawnState(t);
    t.console().keepFrames(true);
    // From DIREKTWAHL at the end, the first Up leads to Moskau and the second to Tokio.
    t.scan({Key::End, Key::Up, Key::Up});
    t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { facilityPurchase(t.game(), kProductionBuilding); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.find(12, "In Tokio ist kein Platz für ein weiteres Werk!!!"),
              centredColumn("In Tokio ist kein Platz für ein weiteres Werk!!!"));
    EXPECT_EQ(v.role(v.find(12, "In Tokio"), 12), Role::Alert);
    EXPECT_EQ(beepCount(t), 1);
    // The refusal has to come before the product menu, or the player would choose a product for
    // nothing.
    EXPECT_FALSE(everShownAnywhere(t, "herstellen?"));
    EXPECT_TRUE(t.state() == before);
}

TEST(FacilityRefusalScreens, AFullInvoiceListRefusesEveryPurchaseBeforeItAsks) {
    // The kinds cover the different ways on from the location menu: a quantity question, no
    // question at all, and the product menu.
    for (int kind : {kPurchasingOffice, kSalesOffice, kFinishedGoodsStore, kProductionBuilding}) {
        SCOPED_TRACE(kind);
        TestGame t;
        // Only the count is raised and the records stay as they were; the count alone makes the
        // list full.
        t.state().payableCount = kPayableCapacity;
        const GameState before = drawnState(t);
        t.console().keepFrames(true);
        t.keys({Key::Return});
        EXPECT_TRUE(runsOutOfKeys([&] { facilityPurchase(t.game(), kind); }));
        EXPECT_EQ(t.screen().find(12, "Die Liste der Kreditorenrechnungen ist voll!!!"),
                  centredColumn("Die Liste der Kreditorenrechnungen ist voll!!!"));
        EXPECT_FALSE(everShownAnywhere(t, "Wieviele"));
        EXPECT_FALSE(everShownAnywhere(t, "herstellen?"));
        EXPECT_TRUE(t.state() == before);
    }
    // Renting books nothing, so the full list does not stand in its way.
    TestGame r;
    r.state().payableCount = kPayableCapacity;
    r.keys({Key::Return});
    EXPECT_FALSE(runsOutOfKeys([&] { facilityRental(r.game(), kSalesOffice); }));
    EXPECT_EQ(r.state().rentedFacilities[kLondon][kSalesOffice], 1);
}

TEST(FacilityRefusalScreens, NothingOfTheKindHeldThatWay) {
    struct Case {
        FacilityScreen screen;
        int kind;
        const char* message;
    };
    const Case cases[] = {
        {rentalTermination, kRawMaterialStore, "Sie haben kein Rohstofflager in London!!!"},
        {facilitySale, kSalesOffice, "Sie haben kein Verkaufsbüro in London!!!"},
        {rentalTermination, kProductionBuilding, "Sie haben kein Fertigungsgebäude in London!!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TestGame t;
        // Held the other way: it does not count.
        t.state().ownedFacilities[kLondon][kRawMaterialStore] = 2;
        t.state().rentedFacilities[kLondon][kSalesOffice] = 1;
        // The last argument makes this factory an owned one, so ending a rental finds none to
        // close.
        addFactory(t.state(), kLondon, 1, 3, 0, 0, Tenure::Owned);
        const GameState before = drawnState(t);
        t.keys({Key::Return});
        EXPECT_TRUE(runsOutOfKeys([&] { c.screen(t.game(), c.kind); }));
        const ScreenView v = t.screen();
        const int x = centredColumn(c.message);
        EXPECT_EQ(v.find(12, c.message), x);
        EXPECT_EQ(v.role(x, 12), Role::Alert);
        EXPECT_TRUE(v.blink(x, 12));
        EXPECT_EQ(v.centredRow(25), "Weiter mit [SPACE]!!!");
        EXPECT_EQ(beepCount(t), 1);
        EXPECT_TRUE(t.state() == before);
    }
}

TEST(FacilityRefusalScreens, EndingTheRentalOfAStoreStillHoldingGoodsIsRefused) {
    TestGame t;
    // An owned store would remain, and the termination is refused all the same while the 800 units
    // are in stock.
    t.state().ownedFacilities[kLondon][kRawMaterialStore] = 1;
    t.state().rentedFacilities[kLondon][kRawMaterialStore] = 1;
    t.state().rawStock[kLondon][1] = 800;
    const GameState before = drawnState(t);
    t.keys({Key::Return});
    t.type("1");
    t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { rentalTermination(t.game(), kRawMaterialStore); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(12), "Sie haben einen zu hohen Rohstoffbestand in London");
    // In the quantity window, with nothing left of the question around it.
    EXPECT_EQ(v.text(5, 11, 1), "╒");
    // The question began in column 6, so nine blanks there show that it was wiped before the
    // shorter message was written.
    EXPECT_EQ(v.text(6, 12, 9), "         ");
    EXPECT_EQ(v.role(v.find(12, "Sie haben"), 12), Role::Alert);
    EXPECT_EQ(beepCount(t), 1);
    EXPECT_TRUE(t.state() == before);
}

TEST(FacilityGivingUpScreens, MoreThanHeldIsAskedAgainInSilence) {
    TestGame t;
    t.state().ownedFacilities[kNewYork][kPurchasingOffice] = 2;
    t.scan({Key::Down, Key::Down, Key::Down});
    t.keys({Key::Return});
    t.type("5");
    t.keys({Key::Return});
    t.type("2");
    t.keys({Key::Return});
    EXPECT_FALSE(runsOutOfKeys([&] { facilitySale(t.game(), kPurchasingOffice); }));
    // Asking for 5 of 2 offices only repeats the question, whereas renting past the limit of 127
    // beeps.
    EXPECT_EQ(beepCount(t), 0);
    EXPECT_EQ(t.state().ownedFacilities[kNewYork][kPurchasingOffice], 0);
    // The proceeds go to the dollar holding, not to the capital: 2 x 390000 x 1.226 = 956280.
    EXPECT_NEAR(t.state().currencyHolding[kNewYork], 2 * 390000.0 * 1.226, 1e-6);
}

TEST(FacilityGivingUpScreens, AQuantityOfZeroLeavesAtOnce) {
    // An empty entry counts as zero, just like one or two typed zeros.
    for (const char* entry : {"", "0", "00"}) {
        SCOPED_TRACE(entry);
        TestGame t;
        t.state().rentedFacilities[kLondon][kRawMaterialStore] = 1;
        // With this stock, ending a rental is refused. The screen must leave on zero before it
        // gets to that check, so neither the message nor a beep may appear.
        t.state().rawStock[kLondon][1] = 800;
        const GameState before = drawnState(t);
        t.console().keepFrames(true);
        t.keys({Key::Return});
        t.type(entry);
        t.keys({Key::Return});
        EXPECT_FALSE(runsOutOfKeys([&] { rentalTermination(t.game(), kRawMaterialStore); }));
        EXPECT_EQ(beepCount(t), 0);
        EXPECT_FALSE(everShownAnywhere(t, "zu hohen"));
        EXPECT_TRUE(t.state() == before);
    }
}

TEST(FactoryClosingScreen, TheChooserShowsTheWorkersAndTheChosenFactoryCloses) {
    TestGame t;
    // The numbers after the location are the product and the workers, and without a tenure a
    // factory is rented: the first two are owned, the third is rented.
    addFactory(t.state(), kFrankfurt, 1, 10, 1, 0, Tenure::Owned);
    addFactory(t.state(), kFrankfurt, 2, 10, 2, 0, Tenure::Owned);
    addFactory(t.state(), kFrankfurt, 4, 7, 0);
    t.scan({Key::Down});
    t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { facilitySale(t.game(), kProductionBuilding); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Welches Werk soll geschlossen werden??? ---");
    EXPECT_EQ(v.text(15, 8, 1), "╒");
    EXPECT_EQ(v.text(16, 9, 22), "Werk 1: Waschmaschinen");
    EXPECT_EQ(v.role(16, 9), Role::Normal);
    EXPECT_EQ(v.text(16, 10, 16), "Werk 2: Computer");
    EXPECT_EQ(v.role(16, 10), Role::Highlight);
    // Row 11 is the rented factory with its 7 workers, right-aligned in five cells. The chooser
    // lists it although this is the sale screen.
    EXPECT_EQ(v.text(45, 11, 5), "    7");

    // The computer factory: 1000000 + 2 x 100000 - 10 x 500 severance.
    TestGame s;
    addFactory(s.state(), kFrankfurt, 1, 10, 1, 0, Tenure::Owned);
    addFactory(s.state(), kFrankfurt, 2, 10, 2, 0, Tenure::Owned);
    addFactory(s.state(), kFrankfurt, 4, 7, 0);
    const double capital = s.state().capital;
    // The first Down and Return choose Frankfurt, the second pair chooses factory 2.
    s.scan({Key::Down});
    s.keys({Key::Return});
    s.scan({Key::Down});
    s.keys({Key::Return});
    EXPECT_FALSE(runsOutOfKeys([&] { facilitySale(s.game(), kProductionBuilding); }));
    const GameState& g = s.state();
    EXPECT_NEAR(g.capital - capital, 1195000.0, 1e-6);
    // The severance of 10 x 500 is also booked as a cost of the month, besides lowering the
    // proceeds.
    EXPECT_NEAR(g.monthOtherPersonnelCost, 5000.0, 1e-9);
    // The closed factory was an owned one, so that count drops from 2 to 1 and the rented count
    // stays.
    EXPECT_EQ(g.ownedFacilities[kFrankfurt][kProductionBuilding], 1);
    EXPECT_EQ(g.rentedFacilities[kFrankfurt][kProductionBuilding], 1);
    EXPECT_EQ(g.factoryProduct[kFrankfurt][1], 1);
    // The slots are kept without a gap: the third factory moves up into slot 2, and its product
    // and its workers must move together.
    EXPECT_EQ(g.factoryProduct[kFrankfurt][2], 4);
    EXPECT_EQ(g.factoryWorkers[kFrankfurt][2], 7);
}

TEST(FacilityOverview, RentedOnThePageBeforeOwnedWithSumsAndColours) {
    TestGame t;
    GameState& s = t.state();
    s.rentedFacilities[kLondon][kRawMaterialStore] = 3;
    s.rentedFacilities[kTokio][kRawMaterialStore] = 12;
    // Only the count is set, with no factory behind it; the overview goes by the facility counts.
    s.rentedFacilities[kNewYork][kProductionBuilding] = 2;
    s.ownedFacilities[kFrankfurt][kSalesOffice] = 1;
    EXPECT_TRUE(runsOutOfKeys([&] { facilityOverview(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- ANLAGENÜBERSICHT ---");
    EXPECT_EQ(v.centredRow(7), "*** ANGEMIETETE ANLAGEN ***");
    EXPECT_EQ(v.text(3, 8, 1), "╒");
    EXPECT_EQ(v.text(77, 19, 1), "╛");
    // The columns are 6 apart: London at 27, Frankfurt at 33, Tokio at 63, the sum at 75. The
    // numbers are right-aligned in two cells, so the single Σ stands in column 76.
    EXPECT_EQ(v.text(27, 9, 50), "LO    FR    IS    NY    BR    SY    TO    MO     Σ");
    EXPECT_EQ(v.roleOf(27, 9, 50), Role::Highlight);
    EXPECT_EQ(v.text(4, 11, 12), "Einkaufsbüro");
    EXPECT_EQ(v.role(4, 16), Role::Highlight);
    EXPECT_EQ(v.text(4, 16, 17), "Fertigungsgebäude");
    // Rohstofflager row: London 3, Tokio 12, total 15.
    EXPECT_EQ(v.text(27, 13, 2), " 3");
    EXPECT_EQ(v.roleOf(27, 13, 2), Role::Normal);
    EXPECT_EQ(v.text(33, 13, 2), " 0");
    // A zero is highlighted and any other count is Normal, in the sums as well.
    EXPECT_EQ(v.roleOf(33, 13, 2), Role::Highlight);
    EXPECT_EQ(v.text(63, 13, 2), "12");
    EXPECT_EQ(v.text(75, 13, 2), "15");
    EXPECT_EQ(v.text(45, 16, 2), " 2");
    EXPECT_EQ(v.text(75, 11, 2), " 0");
    EXPECT_EQ(v.roleOf(75, 11, 2), Role::Highlight);
    EXPECT_EQ(v.text(4, 17, 73), std::string(73, '-'));
    EXPECT_EQ(v.text(77, 17, 1), "│");
    // The last row adds up each column, and its own sum is that of the page: 3 + 12 + 2 = 17.
    EXPECT_EQ(v.text(4, 18, 1), "Σ");
    EXPECT_EQ(v.text(27, 18, 2), " 3");
    EXPECT_EQ(v.text(45, 18, 2), " 2");
    EXPECT_EQ(v.text(33, 18, 2), " 0");
    EXPECT_EQ(v.text(75, 18, 2), "17");
    EXPECT_EQ(v.roleOf(75, 18, 2), Role::Normal);
    EXPECT_EQ(v.centredRow(25), "Weiter mit [SPACE]!!!");

    // Each run opens the overview anew on the rented page, so one Space is needed to reach the
    // owned page, and two to leave it.
    t.keys({Key::Space});
    EXPECT_TRUE(runsOutOfKeys([&] { facilityOverview(t.game()); }));
    const ScreenView owned = t.screen();
    EXPECT_EQ(owned.centredRow(7), "*** ANLAGEN ALS UNTERNEHMENSEIGENTUM ***");
    EXPECT_EQ(owned.text(27, 9, 2), "LO");
    EXPECT_EQ(owned.text(27, 13, 2), " 0");
    EXPECT_EQ(owned.roleOf(27, 13, 2), Role::Highlight);
    EXPECT_EQ(owned.text(33, 12, 2), " 1");
    EXPECT_EQ(owned.roleOf(33, 12, 2), Role::Normal);
    EXPECT_EQ(owned.text(75, 18, 2), " 1");
    EXPECT_EQ(owned.text(4, 17, 73), std::string(73, '-'));

    t.keys({Key::Space, Key::Space});
    EXPECT_FALSE(runsOutOfKeys([&] { facilityOverview(t.game()); }));
}

// The player's way through the menus: stores, a finished-goods store and a
// washing-machine factory rented in London, an office bought in Frankfurt, the overview.
TEST(FacilitiesPath, RentStoresAndAFactoryThroughTheMenus) {
    TestGame t;
    const double capital = t.state().capital;
    t.keys({Key::Return});               // AN10
    t.scan({Key::Down, Key::Down});      // Rohstofflager
    t.keys({Key::Return, Key::Return});  // London
    t.type("2");
    t.keys({Key::Return});
    // The menu opens at its first entry again after each visit, so the steps count from the top:
    // four Down reach the fifth entry, and two Up wrap round past DIREKTWAHL to the sixth.
    t.scan({Key::Down, Key::Down, Key::Down, Key::Down});  // Fertigproduktelager
    t.keys({Key::Return, Key::Return});
    t.type("1");
    t.keys({Key::Return});
    t.scan({Key::Up, Key::Up});                       // Fertigungsgebäude
    t.keys({Key::Return, Key::Return, Key::Return});  // London, Waschmaschinen
    // Leaves the rental menu for the facilities menu, where the steps count from the top again.
    t.keys({Key::Escape});
    t.scan({Key::Down, Key::Down});      // AN30
    t.keys({Key::Return, Key::Return});  // Einkaufsbüro
    t.scan({Key::Down});
    t.keys({Key::Return});  // Frankfurt
    t.type("1");
    t.keys({Key::Return, Key::Escape});
    t.scan({Key::Up, Key::Up});  // AN50
    // Return opens the overview, two Space turn its pages and close it, and Escape leaves the
    // facilities menu.
    t.keys({Key::Return, Key::Space, Key::Space, Key::Escape});
    const Screen facilitiesMenu = menuCodeTarget("an00");
    // The pointer is called next, so the test has to stop here if the code leads to no screen.
    ASSERT_NE(facilitiesMenu, nullptr);
    EXPECT_FALSE(runsOutOfKeys([&] { facilitiesMenu(t.game()); }));

    const GameState& s = t.state();
    EXPECT_EQ(s.rentedFacilities[kLondon][kRawMaterialStore], 2);
    EXPECT_EQ(s.rentedFacilities[kLondon][kFinishedGoodsStore], 1);
    EXPECT_EQ(s.rentedFacilities[kLondon][kProductionBuilding], 1);
    EXPECT_EQ(factoryCount(s, kLondon), 1);
    EXPECT_EQ(s.factoryProduct[kLondon][1], 1);
    // Two stores of 1000 units each.
    EXPECT_EQ(storeCapacity(s, kLondon, kRawMaterialStore), 2000);
    EXPECT_EQ(s.ownedFacilities[kFrankfurt][kPurchasingOffice], 1);
    // Only the office bought in Frankfurt is invoiced; the three rentals add nothing to the list.
    ASSERT_EQ(s.payableCount, 1);
    EXPECT_NEAR(s.payables[1].amount, 300000.0, 1e-6);
    // A purchase is owed until its invoice is paid, so the capital has not moved yet.
    EXPECT_EQ(s.capital, capital);
}

}  // namespace
