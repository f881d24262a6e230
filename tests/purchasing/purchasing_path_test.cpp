// A stretch of a game through the purchasing screens: two orders placed through the
// menus, one cancelled, the other delivered by the day step into the store and the
// supplier invoices.
#include <gtest/gtest.h>

#include "menus/menu_tree.h"
#include "purchasing/open_orders.h"
#include "sim/day_step.h"
#include "state/supplier_offers.h"
#include "support/test_game.h"

namespace {

constexpr int kMilch = 7, kZucker = 8;

TEST(PurchasingPath, OrderedGoodsArriveAndACancelledOrderCostsItsFee) {
    TestGame t;
    GameState& s = t.state();
    s.showMessages = 0;
    s.rentedFacilities[kFrankfurt][kPurchasingOffice] = 1;
    s.rentedFacilities[kFrankfurt][kRawMaterialStore] = 1;
    s.supplierRawSupply[kFrankfurt][kMilch] = 5000;   // 20.00 ECU, 10 days
    s.supplierRawSupply[kFrankfurt][kZucker] = 5000;  // 40.00 ECU, 15 days
    recomputeSupplierOffers(s);

    // EI21: Milch at Frankfurt, 500 units; then Zucker, 100 units; then back.
    for (int i = 0; i < 6; ++i) t.scan({Key::Down});
    t.keys({Key::Return});
    t.scan({Key::Down});
    t.keys({Key::Return});
    t.type("500");
    t.keys({Key::Return, 'J'});
    t.scan({Key::Up, Key::Up});  // the menu is back on Stahl: Up wraps to DIREKTWAHL
    t.keys({Key::Return});
    t.scan({Key::Down});
    t.keys({Key::Return});
    t.type("100");
    t.keys({Key::Return, 'J', Key::Escape});
    menuCodeTarget("ei21")(t.game());
    EXPECT_EQ(t.console().pendingKeys(), 0u);
    ASSERT_EQ(s.rawOrderCount, 2);
    EXPECT_EQ(s.rawOrders[1].item, kMilch);
    EXPECT_EQ(s.rawOrders[1].deliveryDay, 11);
    EXPECT_DOUBLE_EQ(s.rawOrders[1].invoiceTotalLocal, 11400.0);
    EXPECT_EQ(s.rawOrders[2].item, kZucker);
    EXPECT_EQ(s.supplierRawSupply[kFrankfurt][kMilch], 4500);
    EXPECT_EQ(s.supplierRawSupply[kFrankfurt][kZucker], 4900);
    EXPECT_DOUBLE_EQ(s.capital, 1000000.0);  // nothing is paid when ordering

    // EI31: the Zucker order, for a tenth of its 4560.00 ECU.
    t.scan({Key::Down});
    t.keys({Key::Return});
    orderCancellation(t.game(), GoodsClass::RawMaterial);
    ASSERT_EQ(s.rawOrderCount, 1);
    EXPECT_EQ(s.rawOrders[1].item, kMilch);
    EXPECT_DOUBLE_EQ(s.capital, 1000000.0 - 456.0);
    EXPECT_DOUBLE_EQ(s.monthCancellationCost, 456.0);

    // F1 until the delivery day.
    while (s.dayNumber < 10) {
        runDayStep(t.game());
        EXPECT_EQ(s.rawStock[kFrankfurt][kMilch], 0) << s.dayNumber;
    }
    runDayStep(t.game());
    ASSERT_EQ(s.dayNumber, 11);
    EXPECT_EQ(s.rawStock[kFrankfurt][kMilch], 500);
    EXPECT_EQ(s.rawOrderCount, 0);
    ASSERT_EQ(s.payableCount, 1);
    const Payable& p = s.payables[1];
    EXPECT_EQ(p.kind, kPayableRawMaterials);
    EXPECT_EQ(p.currency, kFrankfurt);
    EXPECT_DOUBLE_EQ(p.amount, 11400.0);
    EXPECT_EQ(p.invoiceDay, 11);
}

}  // namespace
