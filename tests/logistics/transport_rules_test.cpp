/*
 * Exercises the transport rules on bare GameState values, without a screen or keys. Most cases
 * start from stockedLondon, change a field or two, call dispatchTransport and read back the stock,
 * capital, month's transport cost and new record. They also fix the limits around a dispatch: a
 * quantity must fit both the origin's stock and the record, the goods need a store of their own
 * class at the origin, and a refused dispatch leaves the whole state equal to what it was.
 */
#include "logistics/transport_rules.h"

#include <gtest/gtest.h>

#include "support/records.h"
#include "support/test_game.h"

namespace {

// A new game with a raw-material store at London holding 500 Stahl.
GameState stockedLondon() {
    GameState s = newGameState(3);
    // Arrival days are counted from here: a dispatch with an eight-day trip must land on day 48.
    s.dayNumber = 40;
    s.rentedFacilities[kLondon][kRawMaterialStore] = 1;
    s.rawStock[kLondon][1] = 500;
    return s;
}

// The figures follow the distance: 6196 km cost 0.40 a km by express (2478.40) and 0.30 otherwise
// (1858.80). Whole thousands of km give the normal days, so 16983 km take 16, and express covers
// twice as much a day, so 8. Less than a day still counts as one, which is why the 640 km to
// Frankfurt take one day either way and express is merely dearer there.
TEST(TransportRules, ExpressIsTheFasterAndDearerWayOnEveryRoute) {
    struct Case {
        int from, to;
        bool express;
        int days;
        double freight;
    };
    const Case cases[] = {
        {kFrankfurt, kNewYork, true, 3, 2478.40}, {kFrankfurt, kNewYork, false, 6, 1858.80},
        {kLondon, kSydney, true, 8, 6793.20},     {kLondon, kSydney, false, 16, 5094.90},
        {kLondon, kFrankfurt, true, 1, 256.00},   {kLondon, kFrankfurt, false, 1, 192.00},
        {kSydney, kLondon, false, 16, 5094.90},  // the table is symmetric
    };
    const GameState s = newGameState(3);
    for (const Case& c : cases) {
        const TransportRoute route{c.from, c.to, c.express};
        EXPECT_EQ(transportDays(s, route), c.days) << c.from << "->" << c.to << " " << c.express;
        EXPECT_NEAR(transportFreight(s, route), c.freight, 1e-9)
            << c.from << "->" << c.to << " " << c.express;
    }
}

TEST(TransportRules, DispatchMovesTheGoodsOutAndBooksFreightAndArrival) {
    GameState s = stockedLondon();
    // The raw-material store from stockedLondon does not serve trade goods; without this second
    // store the dispatch would be refused.
    s.rentedFacilities[kLondon][kTradeGoodsStore] = 1;
    s.tradeStock[kLondon][2] = 80;
    // A cost already booked shows that the freight is added to the month's figure and does not
    // replace it.
    s.monthTransportCost = 100;
    const double capital = s.capital;
    ASSERT_EQ(dispatchTransport(s, GoodsClass::TradeGood, 2, 30, {kLondon, kSydney, true}),
              TransportRefusal::None);
    EXPECT_EQ(s.tradeStock[kLondon][2], 50);
    EXPECT_NEAR(s.capital, capital - 6793.20, 1e-6);
    EXPECT_NEAR(s.monthTransportCost, 100 + 6793.20, 1e-6);
    ASSERT_EQ(s.transportCount, 1);
    const Transport& t = s.transports[1];
    EXPECT_EQ(t.destination, kSydney);
    EXPECT_EQ(t.goodsKind, kTransportTrade);
    EXPECT_EQ(t.item, 2);
    EXPECT_EQ(t.quantity, 30);
    EXPECT_EQ(t.arrivalDay, 48);
}

// Freight depends on the route alone: 5561 km at 0.30 come to 1668.30 for one unit and for 10000.
// Sending the entire stock is allowed and leaves zero.
TEST(TransportRules, OneUnitCostsAsMuchAsTenThousand) {
    GameState one = stockedLondon();
    GameState many = stockedLondon();
    many.rawStock[kLondon][1] = 10000;
    const TransportRoute route{kLondon, kNewYork, false};
    ASSERT_EQ(dispatchTransport(one, GoodsClass::RawMaterial, 1, 1, route), TransportRefusal::None);
    ASSERT_EQ(dispatchTransport(many, GoodsClass::RawMaterial, 1, 10000, route),
              TransportRefusal::None);
    EXPECT_DOUBLE_EQ(one.capital, many.capital);
    EXPECT_DOUBLE_EQ(one.monthTransportCost, 5561 * 0.3);
    EXPECT_EQ(many.rawStock[kLondon][1], 0);
}

// The store check looks at the origin only. The assertion on facilityCount keeps the premise true
// should a new game ever start with a store in Frankfurt.
TEST(TransportRules, ADestinationWithoutAnyStoreIsAccepted) {
    GameState s = stockedLondon();
    ASSERT_EQ(facilityCount(s, kFrankfurt, kRawMaterialStore), 0);
    EXPECT_EQ(transportRefusal(s, GoodsClass::RawMaterial, {kLondon, kFrankfurt, false}),
              TransportRefusal::None);
    EXPECT_EQ(dispatchTransport(s, GoodsClass::RawMaterial, 1, 10, {kLondon, kFrankfurt, false}),
              TransportRefusal::None);
    EXPECT_EQ(s.transportCount, 1);
}

TEST(TransportRules, AnOwnedStoreCountsLikeARentedOne) {
    GameState s = newGameState(3);
    s.ownedFacilities[kNewYork][kFinishedGoodsStore] = 1;
    // One unit is needed, as a store with nothing of the class in it is refused as well.
    s.productStock[kNewYork][4] = 1;
    EXPECT_EQ(transportRefusal(s, GoodsClass::Product, {kNewYork, kLondon, true}),
              TransportRefusal::None);
}

TEST(TransportRules, ArrivalNeverPassesTheCalendarsLastDay) {
    GameState s = stockedLondon();
    // Sixteen days from here would overrun the calendar by 14, so the arrival is held at the last
    // day.
    s.dayNumber = kLastDayNumber - 2;
    ASSERT_EQ(dispatchTransport(s, GoodsClass::RawMaterial, 1, 1, {kLondon, kSydney, false}),
              TransportRefusal::None);
    EXPECT_EQ(s.transports[1].arrivalDay, kLastDayNumber);
}

TEST(TransportRules, ARefusalChangesNothing) {
    struct Case {
        const char* what;
        void (*prepare)(GameState&);
        GoodsClass cls;
        int item;
        int64_t quantity;
        TransportRoute route;
        TransportRefusal refusal;
    };
    // Some rows also pin the order of the checks. The trade-goods row has neither store nor stock
    // and must report the store; the empty store with quantity 0 must report the stock, not the
    // quantity. The last row asks for item 2 while Stahl is still there, so the emptiness check
    // covers the class and not the single item, and the item's own lack shows up as AboveStock.
    const Case cases[] = {
        {"same place",
         [](GameState&) {},
         GoodsClass::RawMaterial,
         1,
         10,
         {kLondon, kLondon, false},
         TransportRefusal::SameLocation},
        {"no store of the class",
         [](GameState&) {},
         GoodsClass::TradeGood,
         1,
         10,
         {kLondon, kFrankfurt, false},
         TransportRefusal::NoStoreAtOrigin},
        {"goods without a store",
         [](GameState& s) { s.rentedFacilities[kLondon][kRawMaterialStore] = 0; },
         GoodsClass::RawMaterial,
         1,
         10,
         {kLondon, kFrankfurt, false},
         TransportRefusal::NoStoreAtOrigin},
        {"empty store",
         [](GameState& s) { s.rawStock[kLondon][1] = 0; },
         GoodsClass::RawMaterial,
         1,
         0,
         {kLondon, kFrankfurt, false},
         TransportRefusal::NothingInStore},
        {"full list",
         [](GameState& s) {
             // Appending until appendRecord refuses fills the list whatever its capacity is.
             while (appendRecord(s.transports, s.transportCount,
                                 makeTransport(kTransportRaw, 1, kFrankfurt, 1, 50))) {
             }
         },
         GoodsClass::RawMaterial,
         1,
         10,
         {kLondon, kFrankfurt, true},
         TransportRefusal::ListFull},
        {"nothing",
         [](GameState&) {},
         GoodsClass::RawMaterial,
         1,
         0,
         {kLondon, kFrankfurt, false},
         TransportRefusal::QuantityOutOfRange},
        {"too many for the record",
         [](GameState& s) { s.rawStock[kLondon][1] = 40000; },
         GoodsClass::RawMaterial,
         1,
         32768,
         {kLondon, kFrankfurt, false},
         TransportRefusal::QuantityOutOfRange},
        {"more than in store",
         [](GameState&) {},
         GoodsClass::RawMaterial,
         1,
         501,
         {kLondon, kFrankfurt, false},
         TransportRefusal::AboveStock},
        {"an item not in store",
         [](GameState&) {},
         GoodsClass::RawMaterial,
         2,
         1,
         {kLondon, kFrankfurt, false},
         TransportRefusal::AboveStock},
    };
    for (const Case& c : cases) {
        GameState s = stockedLondon();
        c.prepare(s);
        // Copied after prepare, so the comparison covers just what the dispatch itself might have
        // touched.
        const GameState before = s;
        EXPECT_EQ(dispatchTransport(s, c.cls, c.item, c.quantity, c.route), c.refusal) << c.what;
        EXPECT_TRUE(s == before) << c.what;
    }
}

// The transport prompt takes its bounds from here: the origin's stock of the item.
TEST(TransportRules, BoundsAreTheOriginsStockAndTheField) {
    GameState s = stockedLondon();
    s.rawStock[kLondon][3] = 777;
    s.rawStock[kFrankfurt][3] = 12;
    // Stock and largest are separate limits: 777 follows the origin, 32767 stays the same however
    // little is in store. A caller has to apply both.
    const TransportQuantityBounds b =
        transportQuantityBounds(s, GoodsClass::RawMaterial, 3, {kLondon, kFrankfurt, false});
    EXPECT_EQ(b.least, 1);
    EXPECT_EQ(b.stock, 777);
    EXPECT_EQ(b.largest, 32767);
    EXPECT_EQ(
        transportQuantityBounds(s, GoodsClass::RawMaterial, 3, {kFrankfurt, kLondon, false}).stock,
        12);
}

// The upper edge is inclusive: 32767 goes out and 7233 stay behind, while one unit more is refused
// in the table above.
TEST(TransportRules, TheLargestQuantityTheRecordHoldsIsSent) {
    GameState s = stockedLondon();
    s.rawStock[kLondon][1] = 40000;
    ASSERT_EQ(dispatchTransport(s, GoodsClass::RawMaterial, 1, 32767, {kLondon, kFrankfurt, false}),
              TransportRefusal::None);
    EXPECT_EQ(s.transports[1].quantity, 32767);
    EXPECT_EQ(s.rawStock[kLondon][1], 40000 - 32767);
}

}  // namespace
