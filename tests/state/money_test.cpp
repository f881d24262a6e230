/*
 * Checks amounts in ECU and local currency, their text with the unit behind, and the numbering and
 * ordering of goods. Locations and goods are counted from 1, and so are the entries of an order
 * list, whose count tells how many are in use.
 */
#include "state/money.h"

#include <gtest/gtest.h>

#include "state/goods.h"
#include "support/test_game.h"

namespace {

TEST(Money, EcuLocationsNeedNoConversionForeignOnesUseTheDaysRate) {
    GameState s = newGameState(7);
    s.exchangeRate[4] = 1.226;  // New York
    EXPECT_DOUBLE_EQ(toLocal(s, 1, 1000.0), 1000.0);
    EXPECT_DOUBLE_EQ(toEcu(s, 2, 1000.0), 1000.0);
    // Local is ECU times the rate of the location, 1000 * 1.226 = 1226, and the way back divides
    // by it.
    EXPECT_DOUBLE_EQ(toLocal(s, 4, 1000.0), 1226.0);
    EXPECT_DOUBLE_EQ(toEcu(s, 4, 1226.0), 1000.0);
}

TEST(Money, AnAmountIsFollowedByTheUnitOfItsLocation) {
    GameState s = newGameState(7);
    EXPECT_EQ(unitText(s, 1), " ECU");
    EXPECT_EQ(unitText(s, 2), " ECU");
    EXPECT_EQ(unitText(s, 4), " $");
    // The width covers the number alone: 18 cells, then the unit.
    EXPECT_EQ(moneyText(s, 4, 1226.0, 18), "           1226.00 $");
    EXPECT_EQ(moneyText(s, 1, -5.5, 8), "   -5.50 ECU");
    EXPECT_EQ(ecuText(1000000.0, 13), "   1000000.00 ECU");
}

TEST(Money, EcuAmountsCarryTheOneUnitAndAFittedOneKeepsItsField) {
    // 10000000.00 would take 11 cells, so the fitted text drops a decimal; 123456789012 has 12
    // digits even without decimals and goes to powers of ten.
    const struct {
        ScreenText shown;
        const char* expected;
    } cases[] = {
        {ecuText(1226.5, 0), "1226.50 ECU"},
        {ecuText(-3, 8), "   -3.00 ECU"},
        {fittedEcuText(10000000.0, 10), "10000000.0 ECU"},
        {fittedEcuText(12.5, 10), "     12.50 ECU"},
        {fittedEcuText(123456789012.0, 10), "1.2346E+11 ECU"},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8FromCp437(c.shown), c.expected);
}

TEST(Goods, SaleableGoodsAreProductsThenTradeGoods) {
    GameState s = newGameState(7);
    for (int g = 1; g <= kGoods; ++g) {
        const SaleableItem item = saleableItem(g);
        EXPECT_EQ(saleableGoodsOf(item.cls, item.item), g);
        EXPECT_EQ(itemName(s, item.cls, item.item), s.goodsName[g]);
    }
    // Raw materials have no number among the saleable goods, which 0 stands for.
    EXPECT_EQ(saleableGoodsOf(GoodsClass::RawMaterial, 1), 0);
    for (GoodsClass cls : kGoodsClasses) EXPECT_EQ(goodsClassOfKind(goodsKindOf(cls)), cls);
}

TEST(Goods, APurchaseOrderGoesAfterEveryOrderDueOnOrBeforeItsDay) {
    GameState s = newGameState(7);
    auto order = [](int day, int quantity) {
        PurchaseOrder o;
        o.item = 1;
        o.location = 1;
        o.deliveryDay = static_cast<DayNumber>(day);
        o.quantity = static_cast<int16_t>(quantity);
        return o;
    };
    // The quantity only marks the order of insertion: days 10, 12, 10, 5 must end up as 4, 1, 3,
    // 2.
    ASSERT_TRUE(insertPurchaseOrder(s, GoodsClass::RawMaterial, order(10, 1)));
    ASSERT_TRUE(insertPurchaseOrder(s, GoodsClass::RawMaterial, order(12, 2)));
    ASSERT_TRUE(insertPurchaseOrder(s, GoodsClass::RawMaterial, order(10, 3)));  // same day
    ASSERT_TRUE(insertPurchaseOrder(s, GoodsClass::RawMaterial, order(5, 4)));   // earliest
    ASSERT_EQ(s.rawOrderCount, 4);
    EXPECT_EQ(s.rawOrders[1].quantity, 4);
    EXPECT_EQ(s.rawOrders[2].quantity, 1);
    EXPECT_EQ(s.rawOrders[3].quantity, 3);
    EXPECT_EQ(s.rawOrders[4].quantity, 2);
    EXPECT_EQ(s.tradeOrderCount, 0);

    // Only the count is set to full; a refused order must leave the state as it was, with nothing
    // shifted.
    s.tradeOrderCount = kTradeOrderCapacity;
    const GameState full = s;
    EXPECT_FALSE(insertPurchaseOrder(s, GoodsClass::TradeGood, order(1, 1)));
    EXPECT_EQ(s, full);
}

}  // namespace
