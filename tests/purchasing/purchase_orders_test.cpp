/*
 * Checks ordering from suppliers at two levels: the rules that limit, quote and book an order on a
 * bare GameState, and the screens that lead to them, driven by scripted keys. The screen tests
 * queue keys first and then run the location chooser or the order dialog, which either returns or
 * stops where the queue is empty, and afterwards read the screen, the beeps and the state.
 * Supplier price and delivery time are derived from the supply, so a test that writes a supply
 * must recompute the offers before ordering. Expected figures follow from that: a smaller supply
 * costs more and arrives sooner, and a booked order shrinks the supply for the next one.
 */
#include "purchasing/purchase_orders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "purchasing/purchase_rules.h"
#include "state/calendar.h"
#include "state/supplier_offers.h"
#include "support/menu_run.h"
#include "support/test_game.h"

namespace {

// Item numbers count separately per goods class: 1 is Stahl among the raw materials but
// Spülmaschinen among the trade goods.
constexpr int kStahl = 1, kMilch = 7;

void setRawSupply(GameState& s, int location, int item, int supply) {
    s.supplierRawSupply[location][item] = supply;
    // Without this the price and days belonging to the previous supply would stay in the state and
    // be quoted.
    recomputeSupplierOffers(s);
}

// Makes filler orders that go straight into a book through insertPurchaseOrder, bypassing the
// office, supply and quantity rules. Tests recognise their own order among them by its quantity,
// since the fillers keep the default of 1.
PurchaseOrder dueOn(int day, int quantity = 1) {
    PurchaseOrder o;
    o.item = 2;
    o.location = 3;
    o.quantity = static_cast<int16_t>(quantity);
    o.deliveryDay = static_cast<DayNumber>(day);
    o.unitPriceLocal = 1;
    // Unit price 1 plus 14 % VAT, so a quantity of 10 would give 11.40.
    o.invoiceTotalLocal = quantity * 1.14;
    return o;
}

// --- Rules ---------------------------------------------------------------------------

TEST(OrderRules, OfficesOwnedAndRentedAddUpToTheLimit) {
    struct Case {
        int owned, rented;
        int64_t limit;
    };
    // Each office adds 1000 units, whether owned or rented. The last case has both int8_t counts
    // at their maximum: 127 + 127 = 254 offices give 254000, which a sum kept in eight bits could
    // not hold.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 1000}, Case{0, 1, 1000}, Case{1, 2, 3000},
                          Case{127, 127, 254000}}) {
        GameState s = newGameState(3);
        s.ownedFacilities[kLondon][kPurchasingOffice] = static_cast<int8_t>(c.owned);
        s.rentedFacilities[kLondon][kPurchasingOffice] = static_cast<int8_t>(c.rented);
        EXPECT_EQ(officeOrderLimit(s, kLondon), c.limit) << c.owned << "+" << c.rented;
    }
}

TEST(OrderRules, QuantityMustFitSupplyOfficesAndSixteenBits) {
    struct Case {
        int offices, supply;
        int64_t quantity;
        bool allowed;
    };
    // The smallest of three limits decides. With 5 offices (5000) and a supply of 4200 the supply
    // stops 4201; with 1 office the office stops 1001; with 40 offices and a supply of 40000 only
    // the 16-bit quantity of an order stops 32768. The quantity is passed as 64 bits so that such
    // values reach the check unwrapped.
    const Case cases[] = {
        {1, 4200, 0, false},      {1, 4200, 1, true},        {1, 4200, 1000, true},
        {1, 4200, 1001, false},   {1, 4200, 4201, false},    {5, 4200, 4200, true},
        {5, 4200, 4201, false},   {3, 2500, 2500, true},     {3, 2500, 2501, false},
        {40, 40000, 32767, true}, {40, 40000, 32768, false},
    };
    for (const Case& c : cases) {
        GameState s = newGameState(3);
        s.rentedFacilities[kLondon][kPurchasingOffice] = static_cast<int8_t>(c.offices);
        setRawSupply(s, kLondon, kMilch, c.supply);
        EXPECT_EQ(orderQuantityAllowed(s, GoodsClass::RawMaterial, kLondon, kMilch, c.quantity),
                  c.allowed)
            << c.offices << " offices, supply " << c.supply << ", quantity " << c.quantity;
    }
}

// The order prompt takes its bounds from here, so they are the rule's own figures.
TEST(OrderRules, BoundsAreTheSupplyTheOfficesAndTheField) {
    GameState s = newGameState(3);
    s.rentedFacilities[kLondon][kPurchasingOffice] = 3;
    setRawSupply(s, kLondon, kMilch, 2500);
    // The bounds come back as separate figures, not reduced to their minimum: largest stays 32767
    // although the supply allows only 2500. The dialog needs them apart because it beeps for the
    // supply and the office limit individually.
    const OrderQuantityBounds b = orderQuantityBounds(s, GoodsClass::RawMaterial, kLondon, kMilch);
    EXPECT_EQ(b.least, 1);
    EXPECT_EQ(b.supply, 2500);
    EXPECT_EQ(b.officeLimit, 3000);
    EXPECT_EQ(b.largest, 32767);
}

TEST(OrderRules, QuoteIsInTheSuppliersCurrency) {
    struct Case {
        int location;
        // For New York the ECU price is converted at 1.226 before anything else: 1000.00 becomes
        // 1226.00, ten units 12260.00, 14 % VAT 1716.40, together 13976.40. London and Frankfurt
        // both invoice in ECU, so their figures are equal.
        double unit, value, vat, total;
    };
    // Stahl at a supply of 10000 costs exactly its base price, 1000.00 ECU; 10 units.
    for (const Case& c : {Case{kLondon, 1000.0, 10000.0, 1400.0, 11400.0},
                          Case{kFrankfurt, 1000.0, 10000.0, 1400.0, 11400.0},
                          Case{kNewYork, 1226.0, 12260.0, 1716.4, 13976.4}}) {
        GameState s = newGameState(3);
        setRawSupply(s, c.location, kStahl, 10000);
        const OrderQuote q = quoteOrder(s, GoodsClass::RawMaterial, c.location, kStahl, 10);
        EXPECT_DOUBLE_EQ(q.unitPriceLocal, c.unit) << c.location;
        EXPECT_DOUBLE_EQ(q.valueLocal, c.value) << c.location;
        EXPECT_DOUBLE_EQ(q.vatLocal, c.vat) << c.location;
        EXPECT_DOUBLE_EQ(q.invoiceTotalLocal, c.total) << c.location;
        EXPECT_EQ(q.days, 60);
        EXPECT_EQ(q.deliveryDay, s.dayNumber + 60);
    }
}

TEST(OrderRules, ConfirmedOrderIsBookedAndTakenOutOfTheSupply) {
    GameState s = newGameState(3);
    s.dayNumber = 12;
    s.rentedFacilities[kNewYork][kPurchasingOffice] = 1;
    // A supply of 10000 gives the base price and 60 days, the starting point for the figures
    // below.
    setRawSupply(s, kNewYork, kStahl, 10000);
    ASSERT_EQ(placePurchaseOrder(s, GoodsClass::RawMaterial, kNewYork, kStahl, 1000),
              OrderRefusal::None);
    ASSERT_EQ(s.rawOrderCount, 1);
    // Order books are filled from index 1, so the first order is at 1 and the last at the count.
    const PurchaseOrder& o = s.rawOrders[1];
    EXPECT_EQ(o.item, kStahl);
    EXPECT_EQ(o.location, kNewYork);
    EXPECT_EQ(o.quantity, 1000);
    // Day 12 plus the 60 days offered before the order. Taking the days after the supply had
    // dropped would give 12 + 54 = 66.
    EXPECT_EQ(o.deliveryDay, 72);
    EXPECT_DOUBLE_EQ(o.unitPriceLocal, 1226.0);
    // 1000 units at 1226.00 are 1226000.00, plus 14 % VAT. The order keeps the price quoted before
    // its own quantity raised it.
    EXPECT_DOUBLE_EQ(o.invoiceTotalLocal, 1397640.0);
    EXPECT_EQ(s.supplierRawSupply[kNewYork][kStahl], 9000);
    // The offer table is in ECU while the order is in dollars: 1000.00 * 10000 / 9000 = 1111.11,
    // with no conversion.
    EXPECT_DOUBLE_EQ(s.supplierRawPrice[kNewYork][kStahl], 1111.11);  // offers recomputed
    // Delivery time shrinks in proportion to the supply: 60 * 9000 / 10000 = 54.
    EXPECT_EQ(s.supplierRawDays[kNewYork][kStahl], 54);
    EXPECT_EQ(s.tradeOrderCount, 0);
}

TEST(OrderRules, TheWholeSupplyLeavesOneUnitAtThreeTimesTheBasePriceInThreeDays) {
    struct Case {
        GoodsClass kind;
        int item;
        // Three times the base price, which is 1000.00 for Stahl and 1500.00 for trade good 1.
        double cappedPrice;
    };
    for (const Case& c :
         {Case{GoodsClass::RawMaterial, kStahl, 3000.0}, Case{GoodsClass::TradeGood, 1, 4500.0}}) {
        GameState s = newGameState(3);
        s.ownedFacilities[kLondon][kPurchasingOffice] = 1;
        if (c.kind == GoodsClass::RawMaterial)
            s.supplierRawSupply[kLondon][c.item] = 800;
        else
            s.supplierTradeSupply[kLondon][c.item] = 800;
        // The two branches write different supply tables, so the offers are recomputed here for
        // both instead of through setRawSupply.
        recomputeSupplierOffers(s);
        ASSERT_EQ(placePurchaseOrder(s, c.kind, kLondon, c.item, 800), OrderRefusal::None);
        const SupplierOffer after = supplierOffer(s, c.kind, kLondon, c.item);
        // Taking 800 of 800 would leave zero, by which the price could not be divided; the supply
        // stops at 1. For Stahl the plain proportion would then give 1000.00 * 10000 / 1, so the
        // cap decides the price, and the days stop at 3 instead of rounding down to nothing.
        EXPECT_EQ(after.supply, 1);
        EXPECT_DOUBLE_EQ(after.price, c.cappedPrice);
        EXPECT_EQ(after.days, 3);
        EXPECT_EQ(orderCount(s, c.kind), 1);
    }
}

TEST(OrderRules, NewOrderGoesBehindOrdersDueTheSameDayOrEarlier) {
    struct Case {
        int days;  // from today, day 1
        int position;
    };
    // The book holds days 30, 40, 40, 50 and 60. An order taking 39 days is due on day 40 and goes
    // behind both 40s to position 4; 9 days give day 10 and the front; 29 days tie with the 30 and
    // land behind it; 60 days give day 61 and the end.
    for (const Case& c : {Case{39, 4}, Case{9, 1}, Case{29, 2}, Case{60, 6}}) {
        GameState s = newGameState(3);
        s.rentedFacilities[kLondon][kPurchasingOffice] = 1;
        for (int day : {30, 40, 40, 50, 60})
            insertPurchaseOrder(s, GoodsClass::RawMaterial, dueOn(day));
        // Set directly, without recomputing, because recomputing would replace the chosen days by
        // those that follow from the supply. Placing the order has to use the stored value.
        s.supplierRawDays[kLondon][kStahl] = static_cast<int8_t>(c.days);
        ASSERT_EQ(placePurchaseOrder(s, GoodsClass::RawMaterial, kLondon, kStahl, 7),
                  OrderRefusal::None);
        ASSERT_EQ(s.rawOrderCount, 6);
        EXPECT_EQ(s.rawOrders[c.position].quantity, 7) << c.days;
        EXPECT_EQ(s.rawOrders[c.position].location, kLondon) << c.days;
        for (int i = 2; i <= 6; ++i)
            EXPECT_LE(s.rawOrders[i - 1].deliveryDay, s.rawOrders[i].deliveryDay) << c.days;
    }
}

TEST(OrderRules, RefusalsChangeNothing) {
    GameState ready = newGameState(3);
    ready.rentedFacilities[kLondon][kPurchasingOffice] = 1;
    setRawSupply(ready, kLondon, kStahl, 4200);
    // Copied after the office and the supply are set, so the full trade book is the only
    // difference between the two states.
    GameState full = ready;
    for (int i = 0; i < kTradeOrderCapacity; ++i)
        insertPurchaseOrder(full, GoodsClass::TradeGood, dueOn(5));
    struct Case {
        const char* what;
        // Each case owns its whole starting state, which serves both as the input to copy and as
        // the reference to compare with afterwards.
        GameState state;
        GoodsClass kind;
        int location;
        int64_t quantity;
        OrderRefusal refusal;
    };
    const Case cases[] = {
        {"no office", ready, GoodsClass::RawMaterial, kFrankfurt, 10,
         OrderRefusal::NoPurchasingOffice},
        {"book full", full, GoodsClass::TradeGood, kLondon, 10, OrderRefusal::OrderBookFull},
        {"zero", ready, GoodsClass::RawMaterial, kLondon, 0, OrderRefusal::QuantityOutOfRange},
        {"above the office", ready, GoodsClass::RawMaterial, kLondon, 1001,
         OrderRefusal::QuantityOutOfRange},
    };
    for (const Case& c : cases) {
        GameState s = c.state;
        EXPECT_EQ(placePurchaseOrder(s, c.kind, c.location, 1, c.quantity), c.refusal) << c.what;
        // Compares the complete state, so a refusal that had already lowered a supply, raised a
        // count or recomputed an offer differently would show up.
        EXPECT_TRUE(s == c.state) << c.what;
    }
    // The raw book is not full when the trade book is.
    EXPECT_EQ(orderRefusal(full, GoodsClass::RawMaterial, kLondon), OrderRefusal::None);
}

// --- Location chooser ----------------------------------------------------------------

struct PanelCase {
    GoodsClass kind;
    int item;
    const char* title;
    // Screen columns of the offer panel. It sits beside the menu, so its position depends on the
    // goods class; for trade goods the four columns all lie two further right.
    int nameX, supplyX, priceX, daysX;
};

TEST(OrderLocationChooser, ShowsTheItemsOffersBesideTheLocationMenu) {
    for (const PanelCase& c :
         {PanelCase{GoodsClass::RawMaterial, kStahl, "--- Stahl bestellen ---", 46, 57, 65, 75},
          PanelCase{GoodsClass::TradeGood, 1, "--- Spülmaschinen bestellen ---", 48, 59, 67, 77}}) {
        TestGame t;
        GameState& s = t.state();
        if (c.kind == GoodsClass::RawMaterial)
            s.supplierRawSupply[kNewYork][c.item] = 8000;  // 1250.00 ECU, 48 days
        else
            s.supplierTradeSupply[kNewYork][c.item] = 5000;  // 1800.00 ECU, 25 days
        recomputeSupplierOffers(s);
        // No keys are queued, so the chooser stops at its first wait and the screen is the one a
        // player sees on entering.
        EXPECT_TRUE(runsOutOfKeys([&] { orderLocationChooser(t.game(), c.kind, c.item); }));
        const ScreenView v = t.screen();
        EXPECT_EQ(v.centredRow(3), "---   K A L M E R A N T O   1 9 9 3   ---");
        EXPECT_EQ(v.text(10, 5, 1), "╒");
        EXPECT_EQ(v.find(6, c.title), 12);
        const int london = v.find(8, "London");  // the first entry, selected
        EXPECT_GT(london, 10);
        // "London" is six characters wide, so this keeps the menu entry from touching the panel.
        EXPECT_LT(london, c.nameX - 6);
        EXPECT_EQ(v.role(london, 8), Role::Normal);
        // The heading row is blank above the location names; the headings start only at the supply
        // column.
        EXPECT_EQ(v.text(c.nameX, 7, c.supplyX - c.nameX), std::string(c.supplyX - c.nameX, ' '));
        EXPECT_EQ(v.roleOf(c.nameX, 7, c.supplyX - c.nameX), Role::Normal);
        EXPECT_EQ(v.text(c.nameX + 31, 8, 1), " ");  // the blanked panel is 32 columns wide
        EXPECT_EQ(v.text(c.supplyX, 7, 21), "Menge    Preis   Zeit");
        EXPECT_EQ(v.roleOf(c.supplyX, 7, 21), Role::Secondary);
        EXPECT_EQ(v.text(c.nameX, 12, 8), "New York");
        EXPECT_EQ(v.roleOf(c.nameX, 12, 8), Role::Secondary);
        // The supply tells the two cases apart below: 8000 is the Stahl case, 5000 the trade good.
        // Stahl costs 1000.00 * 10000 / 8000 = 1250.00; the trade good has its base price of
        // 1500.00 at 6000 units, hence 1500.00 * 6000 / 5000 = 1800.00.
        const SupplierOffer ny = supplierOffer(s, c.kind, kNewYork, c.item);
        EXPECT_EQ(v.text(c.supplyX, 12, 5), ny.supply == 8000 ? " 8000" : " 5000");
        EXPECT_EQ(v.text(c.priceX, 12, 7), ny.supply == 8000 ? "1250.00" : "1800.00");
        EXPECT_EQ(v.text(c.daysX, 12, 2), ny.supply == 8000 ? "48" : "25");
        EXPECT_EQ(v.roleOf(c.supplyX, 12, 5), Role::Normal);
        EXPECT_EQ(v.text(c.nameX, 9, 6), "London");
        EXPECT_EQ(v.text(c.nameX, 16, 6), "Moskau");
        EXPECT_EQ(v.text(c.nameX, 17, 1), "░");  // the panel ends on row 16
    }
}

TEST(OrderLocationChooser, WithoutAnOfficeRefusesAndOffersTheLocationsAgain) {
    TestGame t;
    t.state().rentedFacilities[kLondon][kPurchasingOffice] = 1;
    // Taken once the office is set, so the comparison at the end covers just what the chooser
    // itself does.
    const GameState before = t.state();
    t.scan({Key::Down});  // Frankfurt: no office there
    t.keys({Key::Return});
    // The run ends at the wait for the space bar, while the refusal is still on the screen.
    EXPECT_TRUE(runsOutOfKeys([&] { orderLocationChooser(t.game(), GoodsClass::RawMaterial, 2); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(18, 12, 44), "Sie haben kein Einkaufsbüro in Frankfurt !!!");
    EXPECT_TRUE(v.blink(30, 12));
    EXPECT_EQ(v.text(15, 11, 1), "╒");
    EXPECT_EQ(v.text(65, 13, 1), "╛");
    EXPECT_EQ(v.centredRow(25), "Weiter mit [SPACE]!!!");
    EXPECT_EQ(beepCount(t), 1);

    t.keys({' ', Key::Escape});
    orderLocationChooser(t.game(), GoodsClass::RawMaterial, 2);
    EXPECT_EQ(t.screen().find(6, "--- Elektronik bestellen ---"), 12);  // shown again
    EXPECT_TRUE(t.state() == before);
}

TEST(OrderLocationChooser, DirektwahlOpensDirectSelection) {
    TestGame t;
    // DIREKTWAHL is the last menu entry, behind the locations, so End reaches it however many
    // there are.
    t.scan({Key::End});
    t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { orderLocationChooser(t.game(), GoodsClass::TradeGood, 3); }));
    EXPECT_EQ(t.screen().find(12, "--- DIREKTWAHL ---"), 22);
}

// --- Order dialog ----------------------------------------------------------------------

class OrderDialog : public ::testing::Test {
  protected:
    // One rented office in London, Stahl on offer there at 4200 units.
    void SetUp() override {
        s().rentedFacilities[kLondon][kPurchasingOffice] = 1;
        s().companyName = "Kühn KG"_cp;
        setRawSupply(s(), kLondon, kStahl, 4200);
    }
    // Refers into the test's own TestGame, so changes made through it are what the dialog sees.
    GameState& s() { return t.state(); }
    // Returns true when the dialog is still waiting for input after the queued keys are used up,
    // which leaves its screen in place for checking. Keys must therefore be queued beforehand.
    // Tests in which the dialog has to finish call purchaseOrderDialog directly.
    bool open(int location = kLondon, GoodsClass kind = GoodsClass::RawMaterial,
              int item = kStahl) {
        return runsOutOfKeys([&] { purchaseOrderDialog(t.game(), kind, item, location); });
    }
    TestGame t;
};

TEST_F(OrderDialog, OffersTheSupplyAndAsksForTheQuantity) {
    EXPECT_TRUE(open());
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Stahl in London bestellen ---");
    EXPECT_EQ(v.text(20, 12, 1), "╒");
    EXPECT_EQ(v.text(60, 17, 1), "╛");
    EXPECT_EQ(v.text(21, 13, 39), "ANGEBOTSMENGE     PREIS      LIEFERZEIT");
    EXPECT_EQ(v.roleOf(21, 13, 39), Role::Highlight);
    EXPECT_EQ(v.text(25, 14, 5), " 4200");
    // 1000.00 * 10000 / 4200 = 2380.95, and 60 * 4200 / 10000 = 25.2 days, shown as 25.
    EXPECT_EQ(v.text(38, 14, 7), "2380.95");
    EXPECT_EQ(v.text(54, 14, 2), "25");
    EXPECT_EQ(v.roleOf(25, 14, 5), Role::Normal);
    // The prompt names the supply as its upper end, although the single office accepts only 1000.
    // A larger entry is turned down after it is typed.
    EXPECT_EQ(v.text(21, 16, 25), "BESTELLMENGE [0 - 4200]: ");
    EXPECT_EQ(v.roleOf(21, 16, 25), Role::Highlight);
    // Directly behind the prompt: column 21 plus its 25 characters.
    EXPECT_EQ(v.cursorX(), 46);
    EXPECT_EQ(v.cursorY(), 16);
    EXPECT_EQ(v.trimmedRow(25), "");
}

TEST_F(OrderDialog, QuantitiesOutsideTheBoundsBeepOncePerBoundAndAskAgain) {
    struct Case {
        const char* typed;
        // 1001 breaks only the office limit; 4201 breaks the supply as well and beeps twice. "00"
        // and an empty entry fall below the least quantity of 1. 99999 also exceeds 32767, yet
        // beeps just for the supply and the office.
        int beeps;
    };
    // One office and a supply of 4200: 1000 is the most one order takes.
    for (const Case& c :
         {Case{"1001", 1}, Case{"4201", 2}, Case{"00", 1}, Case{"", 1}, Case{"99999", 2}}) {
        // A fresh game per case keeps the beeps and the screen of one entry out of the next.
        TestGame one;
        one.state().rentedFacilities[kLondon][kPurchasingOffice] = 1;
        setRawSupply(one.state(), kLondon, kStahl, 4200);
        one.type(c.typed);
        one.keys({Key::Return});
        EXPECT_TRUE(runsOutOfKeys([&] {
            purchaseOrderDialog(one.game(), GoodsClass::RawMaterial, kStahl, kLondon);
        })) << c.typed;
        EXPECT_EQ(beepCount(one), c.beeps) << c.typed;
        EXPECT_EQ(one.screen().text(21, 16, 25), "BESTELLMENGE [0 - 4200]: ") << c.typed;
        EXPECT_EQ(one.screen().cursorY(), 16) << c.typed;  // asked again, not the form
        EXPECT_EQ(one.state().rawOrderCount, 0);
    }
}

TEST_F(OrderDialog, TheLargestAcceptedQuantityReachesTheForm) {
    struct Case {
        int owned, rented;
        const char* largest;
        // One more than the offices allow. The supply of 4200 lies above both limits, so the
        // offices decide in either case.
        const char* tooMany;
    };
    for (const Case& c : {Case{0, 1, "1000", "1001"}, Case{1, 2, "3000", "3001"}}) {
        TestGame one;
        one.state().ownedFacilities[kLondon][kPurchasingOffice] = static_cast<int8_t>(c.owned);
        one.state().rentedFacilities[kLondon][kPurchasingOffice] = static_cast<int8_t>(c.rented);
        setRawSupply(one.state(), kLondon, kStahl, 4200);
        one.type(c.tooMany);
        one.keys({Key::Return});
        one.type(c.largest);
        one.keys({Key::Return});
        EXPECT_TRUE(runsOutOfKeys(
            [&] { purchaseOrderDialog(one.game(), GoodsClass::RawMaterial, kStahl, kLondon); }));
        // The single beep belongs to the excessive entry; the largest one passes silently.
        EXPECT_EQ(beepCount(one), 1) << c.largest;
        EXPECT_EQ(one.screen().text(21, 12, 17), std::string("MENGE      : ") + c.largest);
    }
}

TEST_F(OrderDialog, QuantitiesTooLargeForTheOrderBookAreRefusedAtThePrompt) {
    // 100 offices allow 100000 and the supply is 40000, which leaves the 16-bit quantity as the
    // only bound that 32768 breaks. That bound gives a beep of its own here.
    s().rentedFacilities[kLondon][kPurchasingOffice] = 100;
    setRawSupply(s(), kLondon, kMilch, 40000);
    t.type("32768");
    t.keys({Key::Return});
    EXPECT_TRUE(open(kLondon, GoodsClass::RawMaterial, kMilch));
    EXPECT_EQ(beepCount(t), 1);
    EXPECT_EQ(t.screen().text(21, 16, 26), "BESTELLMENGE [0 - 40000]: ");
    t.type("32767");
    t.keys({Key::Return, 'j'});
    purchaseOrderDialog(t.game(), GoodsClass::RawMaterial, kMilch, kLondon);  // from the start
    ASSERT_EQ(s().rawOrderCount, 1);
    // The largest value the field holds is stored unchanged and does not turn negative.
    EXPECT_EQ(s().rawOrders[1].quantity, 32767);
}

TEST_F(OrderDialog, ZeroLeavesButDoubleZeroIsAskedAgain) {
    const GameState before = s();
    // The dialog is left by the exact entry "0". "00" has the same value but counts as a quantity
    // below 1, so it beeps and the prompt returns.
    t.type("00");
    t.keys({Key::Return});
    t.type("0");
    t.keys({Key::Return});
    purchaseOrderDialog(t.game(), GoodsClass::RawMaterial, kStahl, kLondon);
    EXPECT_EQ(beepCount(t), 1);
    // An empty queue shows that the second entry was read too, so the dialog did not already leave
    // at "00".
    EXPECT_EQ(t.console().pendingKeys(), 0u);
    EXPECT_TRUE(s() == before);
}

struct FormCase {
    int location;
    const char* unitPrice;  // 18 characters and the unit
    const char* value;
    const char* vat;
    // Three characters narrower because its label is three longer: the total starts at column 37
    // instead of 34, and both number fields end at column 51, which lines up the decimals.
    const char* total;  // 15 characters and the unit
};

TEST_F(OrderDialog, TheFormIsInTheSuppliersCurrency) {
    // Stahl at a supply of 10000 costs 1000.00 ECU; 10 units, VAT 14 %.
    for (const FormCase& c :
         {FormCase{kNewYork, "           1226.00 $", "          12260.00 $", "           1716.40 $",
                   "       13976.40 $"},
          FormCase{kLondon, "           1000.00 ECU", "          10000.00 ECU",
                   "           1400.00 ECU", "       11400.00 ECU"},
          FormCase{kFrankfurt, "           1000.00 ECU", "          10000.00 ECU",
                   "           1400.00 ECU", "       11400.00 ECU"}}) {
        TestGame one;
        GameState& st = one.state();
        st.companyName = "Kühn KG"_cp;
        st.dayNumber = 29;  // 30.01.1993
        st.rentedFacilities[c.location][kPurchasingOffice] = 1;
        setRawSupply(st, c.location, kStahl, 10000);
        one.type("10");
        one.keys({Key::Return});
        EXPECT_TRUE(runsOutOfKeys(
            [&] { purchaseOrderDialog(one.game(), GoodsClass::RawMaterial, kStahl, c.location); }));
        const ScreenView v = one.screen();
        // Names are held in code page 437 while the screen view returns UTF-8, so they are
        // converted before comparing.
        const std::string city = utf8FromCp437(st.locationName[c.location]);
        EXPECT_EQ(v.text(20, 1, 1), "┌");
        EXPECT_EQ(v.text(60, 23, 1), "┘");
        EXPECT_EQ(v.text(50, 2, 10), "30.01.1993");
        EXPECT_EQ(v.text(21, 2, 7), "Kühn KG");
        EXPECT_EQ(v.roleOf(21, 2, 7), Role::Secondary);
        EXPECT_EQ(v.text(21, 3, 11), "Hauptstr. 9");
        EXPECT_EQ(v.text(21, 4, 16), "6000 Frankfurt 1");
        // The supplier line is padded with blanks to 30 columns. The padding is counted with
        // width() of the stored name, because an umlaut takes two bytes in the UTF-8 text but one
        // column on the screen.
        EXPECT_EQ(v.text(21, 6, 30),
                  utf8FromCp437(st.supplierName[c.location]) +
                      std::string(30 - st.supplierName[c.location].width(), ' '));
        EXPECT_EQ(v.text(21, 7, static_cast<int>(city.size())), city);
        EXPECT_EQ(v.text(31, 9, 19), "B E S T E L L U N G");
        EXPECT_EQ(v.roleOf(31, 9, 19), Role::Secondary);
        EXPECT_EQ(v.text(21, 11, 18), "BESTELLWARE: Stahl");
        EXPECT_EQ(v.roleOf(21, 11, 13), Role::Secondary);
        EXPECT_EQ(v.roleOf(34, 11, 5), Role::Normal);
        EXPECT_EQ(v.text(21, 12, 15), "MENGE      : 10");
        EXPECT_EQ(v.text(21, 13, 13), "EINZELPREIS: ");
        // The length differs with the currency: 20 characters with " $" and 22 with " ECU".
        const int n = static_cast<int>(std::string(c.unitPrice).size());
        EXPECT_EQ(v.text(34, 13, n), c.unitPrice) << city;
        EXPECT_EQ(v.roleOf(34, 13, n), Role::Normal);
        EXPECT_EQ(v.text(21, 14, 13), "BESTELLWERT: ");
        EXPECT_EQ(v.text(34, 14, n), c.value) << city;
        EXPECT_EQ(v.text(21, 15, 13), "MWST 14.00%: ");
        EXPECT_EQ(v.text(34, 15, n), c.vat) << city;
        EXPECT_EQ(v.text(21, 16, 16), "RECHNUNGSSUMME: ");
        EXPECT_EQ(v.text(37, 16, n - 3), c.total) << city;
        EXPECT_EQ(v.text(21, 18, 20), "LIEFERZEIT : 60 Tage");
        // Day 29 plus 60 is day 89. Day 0 is 01.01.1993, so the 31 days of January and 28 of
        // February put day 59 on 01.03. and day 89 on 31.03.
        EXPECT_EQ(v.text(21, 19, 23), "LIEFERDATUM: 31.03.1993");
        EXPECT_EQ(v.roleOf(34, 19, 10), Role::Normal);
        EXPECT_EQ(v.text(23, 24, 3), "***");
        EXPECT_EQ(v.roleOf(23, 24, 3), Role::Secondary);
        EXPECT_EQ(v.text(27, 24, 26), "BESTELLDATEN KORREKT [J/N]");
        EXPECT_TRUE(v.blink(27, 24));
        EXPECT_EQ(v.text(54, 24, 3), "***");
        EXPECT_EQ(v.trimmedRow(25), "");
    }
}

TEST_F(OrderDialog, LowerCaseJConfirmsAndOtherKeysBeep) {
    t.type("250");
    // The first Return ends the quantity. At the form 'x' and the second Return are both refused
    // with a beep, so Return does not count as a yes.
    t.keys({Key::Return, 'x', Key::Return, 'j'});
    purchaseOrderDialog(t.game(), GoodsClass::RawMaterial, kStahl, kLondon);
    EXPECT_EQ(beepCount(t), 2);
    ASSERT_EQ(s().rawOrderCount, 1);
    EXPECT_EQ(s().rawOrders[1].quantity, 250);
    EXPECT_EQ(s().rawOrders[1].deliveryDay, 1 + 25);
    EXPECT_DOUBLE_EQ(s().rawOrders[1].unitPriceLocal, 2380.95);
    EXPECT_EQ(s().supplierRawSupply[kLondon][kStahl], 3950);
    // 4200 - 250 leaves 3950 units, and 1000.00 * 10000 / 3950 rounds to 2531.65. The booked order
    // keeps the earlier 2380.95.
    EXPECT_DOUBLE_EQ(s().supplierRawPrice[kLondon][kStahl], 2531.65);
}

TEST_F(OrderDialog, NChangesNothing) {
    const GameState before = s();
    t.type("250");
    t.keys({Key::Return, 'n'});
    purchaseOrderDialog(t.game(), GoodsClass::RawMaterial, kStahl, kLondon);
    // Showing the form must not reserve supply or write a quote into the state; only the
    // confirmation may.
    EXPECT_TRUE(s() == before);
}

TEST_F(OrderDialog, AFullOrderBookIsRefusedBeforeAnythingIsAsked) {
    for (int i = 0; i < kRawOrderCapacity; ++i)
        insertPurchaseOrder(s(), GoodsClass::RawMaterial, dueOn(90));
    const GameState before = s();
    // One key, to dismiss the message. If the dialog went on to ask for a quantity, it would run
    // out of keys instead of returning.
    t.keys({' '});
    purchaseOrderDialog(t.game(), GoodsClass::RawMaterial, kStahl, kLondon);
    EXPECT_EQ(t.screen().centredRow(12), "Die Liste der Rohstoffbestellungen ist voll!!!");
    EXPECT_EQ(beepCount(t), 1);
    EXPECT_EQ(t.console().pendingKeys(), 0u);
    EXPECT_TRUE(s() == before);
}

TEST_F(OrderDialog, TradeGoodsAreOrderedIntoTheirOwnBook) {
    s().supplierTradeSupply[kLondon][2] = 6000;  // Drucker at 1000.00 ECU, 15 days
    recomputeSupplierOffers(s());
    t.type("40");
    t.keys({Key::Return, 'J'});
    purchaseOrderDialog(t.game(), GoodsClass::TradeGood, 2, kLondon);
    // Item 2 is Elektronik among the raw materials, so the name on the form shows that the trade
    // goods were looked up.
    EXPECT_EQ(t.screen().text(21, 11, 20), "BESTELLWARE: Drucker");
    EXPECT_EQ(s().rawOrderCount, 0);
    ASSERT_EQ(s().tradeOrderCount, 1);
    EXPECT_EQ(s().tradeOrders[1].item, 2);
    // 40 units at 1000.00 are 40000.00, plus 14 % VAT.
    EXPECT_DOUBLE_EQ(s().tradeOrders[1].invoiceTotalLocal, 45600.0);
    EXPECT_EQ(s().supplierTradeSupply[kLondon][2], 5960);
}

}  // namespace
