/*
 * Tests two checkers of the game state: invariantViolations judges a single state, flowViolations
 * compares the states before and after a step. Both return a list of messages that is empty when
 * nothing is broken, so a test expects either an empty list or a message holding a given fragment.
 * The first tests damage a new game directly. The flow tests go through checkFlowCases, which
 * starts each case from tradingState(), applies prepare, copies the state, applies step and
 * compares the two, so what prepare does is in both states and is not judged.
 */
#include "support/invariants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "finance/finance_rules.h"
#include "logistics/transport_rules.h"
#include "purchasing/purchase_rules.h"
#include "sales/sales_rules.h"
#include "sim/day_rules.h"
#include "state/calendar.h"
#include "state/supplier_offers.h"
#include "support/news_log.h"
#include "support/records.h"
#include "support/scripted_rng.h"
#include "support/test_game.h"

namespace {

// Matches a fragment in any position of the list, so a case still passes when its damage breaks
// further rules as well.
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
    // The offer is derived from the supply, so a supply written by hand needs this call; "an offer
    // not recomputed" below shows the violation that a raw-material supply gives without it.
    recomputeSupplierOffers(s);
    // Proves that the cap was reached; otherwise the empty list below would say nothing about it.
    ASSERT_EQ(s.supplierTradeDays[4][4], 127);
    EXPECT_EQ(invariantViolations(s), std::vector<std::string>{});
}

TEST(Invariants, EachBrokenRuleIsNamed) {
    // The lambdas capture nothing, which is what lets them convert to plain function pointers; a
    // case cannot use a local variable of the test.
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
             // Records count from 1, so two orders fill slots 1 and 2. Day 9 standing before day 5
             // breaks the ascending order.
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
             // The due day alone drops to 0, while the invoice day and the skonto day stay at 1.
             s.payables[1].dueDay = 0;
         },
         "payables[1]"},
        {"credit below zero", [](GameState& s) { s.bankCredit = -0.01; }, "bankCredit"},
        {"a receivable's skonto after its due day",
         [](GameState& s) { addReceivable(s, 1, 100.0, 5, 20, 10, 2.0); },
         "receivables[1]: Skontotag"},
    };
    for (const auto& c : cases) {
        // Each case damages a fresh game, so no violation is carried over into the next one.
        GameState s = newGameState(7);
        c.breakIt(s);
        EXPECT_TRUE(mentions(invariantViolations(s), c.named)) << c.name;
    }
}

// --- The conservation laws between two states --------------------------------------

constexpr int kStahl = 1;

// Day 40 of a game with a raw-material store and a purchasing office at London, 500
// Stahl in it and an order of 50 Stahl due on day 45.
GameState tradingState() {
    GameState s = newGameState(7);
    s.dayNumber = 40;
    // The date is derived from the day number and has to be recomputed after every change to it,
    // here and in nextDay().
    computeDate(s, s.dayNumber);
    s.rentedFacilities[kLondon][kRawMaterialStore] = 1;
    s.rentedFacilities[kLondon][kPurchasingOffice] = 1;
    s.rentedFacilities[kLondon][kTradeGoodsStore] = 1;
    s.rawStock[kLondon][kStahl] = 500;
    s.tradeStock[kLondon][2] = 30;
    PurchaseOrder o;
    o.item = kStahl;
    o.location = kLondon;
    o.quantity = 50;
    o.deliveryDay = 45;
    o.unitPriceLocal = 1000;
    // 50 x 1000 = 50000, plus 14 percent gives 57000.
    o.invoiceTotalLocal = 57000;
    // EXPECT, because ASSERT returns without a value and cannot be used in a function that returns
    // a GameState.
    EXPECT_TRUE(insertPurchaseOrder(s, GoodsClass::RawMaterial, o));
    return s;
}

// The next day as far as the conservation laws see it: the calendar moved.
void nextDay(GameState& s, int days = 1) {
    // The sum is an int and is narrowed back to the field's type. From day 40, a step of 5 lands
    // on day 45, when the order of tradingState() is due.
    s.dayNumber = static_cast<DayNumber>(s.dayNumber + days);
    computeDate(s, s.dayNumber);
}

// What a case puts into the state before the step, and the step itself.
struct FlowCase {
    const char* what;
    void (*prepare)(GameState&);
    void (*step)(GameState&);
    const char* named = nullptr;  // the violation expected; none when null
};

// The prepare of cases that start from tradingState() as it is; checkFlowCases calls the pointer
// without testing it for null.
void nothing(GameState&) {}

void checkFlowCases(std::initializer_list<FlowCase> cases) {
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameState s = tradingState();
        c.prepare(s);
        // Copied after prepare and before step, so that only the step can cause a violation.
        const GameState before = s;
        c.step(s);
        // A step that did nothing would pass every case that expects no violation. When this
        // fails, it leaves the function and skips the remaining cases.
        ASSERT_FALSE(s == before);
        const std::vector<std::string> v = flowViolations(before, s);
        if (c.named)
            EXPECT_TRUE(mentions(v, c.named)) << ::testing::PrintToString(v);
        else
            EXPECT_EQ(v, std::vector<std::string>{});
    }
}

TEST(FlowLaws, WhatTheGameDoesKeepsThemAll) {
    checkFlowCases({
        {"a transport sent", nothing,
         [](GameState& s) {
             // An ASSERT in a lambda leaves only the lambda; checkFlowCases goes on and compares
             // the states as they are then.
             ASSERT_EQ(dispatchTransport(s, GoodsClass::RawMaterial, kStahl, 200,
                                         {kLondon, kFrankfurt, false}),
                       TransportRefusal::None);
         }},
        {"an emergency sale", nothing,
         [](GameState& s) {
             ASSERT_EQ(sellInEmergency(s, kLondon, kProducts + 2, 10), EmergencySaleRefusal::None);
         }},
        {"an order cancelled", nothing,
         [](GameState& s) {
             ASSERT_EQ(cancelPurchaseOrder(s, GoodsClass::RawMaterial, 1), CancelRefusal::None);
         }},
        {"an order placed", nothing,
         [](GameState& s) {
             ASSERT_EQ(placePurchaseOrder(s, GoodsClass::RawMaterial, kLondon, 2, 10),
                       OrderRefusal::None);
         }},
        {"credit taken", nothing,
         [](GameState& s) { ASSERT_EQ(takeCredit(s, 5000), CreditRefusal::None); }},
        {"currency bought and sold", nothing,
         [](GameState& s) {
             // Both deals fall into one step, so the laws see only their net effect.
             buyCurrency(s, 4, 10000);
             ASSERT_EQ(sellCurrency(s, 4, 2500), CurrencySaleRefusal::None);
         }},
        {"the order delivered when due", nothing,
         [](GameState& s) {
             nextDay(s, 5);
             NewsLog news;
             receivePurchaseOrders(s, GoodsClass::RawMaterial, news);
         }},
        {"a customer pays on its due day",
         [](GameState& s) { addReceivable(s, kLondon, 11400.0, 20, 10, 21, 2.0); },
         [](GameState& s) {
             // Day 41 is the due day: invoice day 20 plus a term of 21 days.
             nextDay(s);
             ScriptedRng rng({1});
             NewsLog news;
             settleReceivables(s, rng, news);
         }},
    });
}

TEST(FlowLaws, EachBrokenLawIsNamed) {
    checkFlowCases({
        {"a transport whose goods never left their store", nothing,
         [](GameState& s) { addTransport(s, kTransportRaw, kStahl, kFrankfurt, 200, 44); },
         "Rohstoff 1: 200 Einheiten mehr"},
        {"goods gone from a store without a sale", nothing,
         [](GameState& s) { s.tradeStock[kLondon][2] -= 5; }, "Handelsware 2: 5 Einheiten"},
        {"more delivered than was ordered", nothing,
         [](GameState& s) {
             // On day 45 the order of 50 may arrive and leave the list, but 60 units turn up in
             // the store, so 50 are explained and 10 are not.
             nextDay(s, 5);
             removeRecord(s.rawOrders, s.rawOrderCount, 1);
             s.rawStock[kLondon][kStahl] += 60;
         },
         "Rohstoff 1: 60 Einheiten mehr, erklärbar sind 50"},
        {"an order lost between two keys", nothing,
         [](GameState& s) { removeRecord(s.rawOrders, s.rawOrderCount, 1); }, "ohne Storno"},
        {"an order lost over a day before it was due", nothing,
         [](GameState& s) {
             nextDay(s);
             removeRecord(s.rawOrders, s.rawOrderCount, 1);
         },
         "noch nicht fällige Bestellung"},
        {"a transport lost before it arrived",
         [](GameState& s) { addTransport(s, kTransportRaw, kStahl, kFrankfurt, 100, 60); },
         [](GameState& s) {
             // The 100 units leave the transport and appear in the store, so the total is
             // unchanged; only the rule about the transport itself can notice.
             removeRecord(s.transports, s.transportCount, 1);
             s.rawStock[kFrankfurt][kStahl] += 100;
         },
         "transports[1]: verschwunden"},
        {"money from nowhere between two keys", nothing, [](GameState& s) { s.capital += 1000; },
         "Geld aus dem Nichts: 1000"},
        {"money from nowhere on a day", nothing,
         [](GameState& s) {
             // The same 1000 as in the case before, but with the day moved, which gives a
             // different message.
             nextDay(s);
             s.capital += 1000;
         },
         "Geld aus dem Nichts an einem Tag"},
    });
}

}  // namespace
