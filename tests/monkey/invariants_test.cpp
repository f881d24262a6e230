#include "support/invariants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "state/supplier_offers.h"
#include "support/test_game.h"

namespace {

bool mentions(const std::vector<std::string>& violations, const std::string& what) {
    for (const std::string& v : violations)
        if (v.find(what) != std::string::npos) return true;
    return false;
}

TEST(Invariants, ANewGameKeepsThemAll) {
    EXPECT_EQ(invariantViolations(newGameState(7)), std::vector<std::string>{});
}

// Found by the monkey: a trade supply near 32767 gives more delivery days than the
// 8-bit field holds; the game keeps 127, and so must the check.
TEST(Invariants, AnOfferWhoseDaysOutgrowTheirFieldIsHeldAt127) {
    GameState s = newGameState(7);
    s.supplierTradeSupply[4][4] = INT16_MAX;
    recomputeSupplierOffers(s);
    ASSERT_EQ(s.supplierTradeDays[4][4], 127);
    EXPECT_EQ(invariantViolations(s), std::vector<std::string>{});
}

TEST(Invariants, EachBrokenRuleIsNamed) {
    const struct {
        const char* name;
        void (*breakIt)(GameState&);
        const char* named;
    } cases[] = {
        {"an offer not recomputed", [](GameState& s) { s.supplierRawSupply[2][3] = 1; },
         "supplierRawPrice[2][3]"},
        {"capital no number",
         [](GameState& s) { s.capital = std::numeric_limits<double>::quiet_NaN(); }, "capital"},
        {"a negative stock", [](GameState& s) { s.rawStock[1][1] = -1; }, "rawStock[1][1]"},
        {"orders out of day order",
         [](GameState& s) {
             s.rawOrderCount = 2;
             for (int i = 1; i <= 2; ++i) {
                 s.rawOrders[i].item = 1;
                 s.rawOrders[i].location = 1;
                 s.rawOrders[i].quantity = 10;
             }
             s.rawOrders[1].deliveryDay = 9;
             s.rawOrders[2].deliveryDay = 5;
         },
         "nicht nach Liefertag sortiert"},
        {"a record above the count", [](GameState& s) { s.transports[3].quantity = 5; },
         "transport: Platz 3"},
        {"a payable dated before the game",
         [](GameState& s) {
             s.payableCount = 1;
             s.payables[1].kind = 1;
             s.payables[1].currency = 1;
             s.payables[1].invoiceDay = 1;
             s.payables[1].skontoDay = 1;
             s.payables[1].dueDay = 0;
         },
         "payables[1]"},
    };
    for (const auto& c : cases) {
        GameState s = newGameState(7);
        c.breakIt(s);
        EXPECT_TRUE(mentions(invariantViolations(s), c.named)) << c.name;
    }
}

}  // namespace
