// Every list that is shown page by page, filled to capacity: the help line names
// the page and the number of pages, Space turns the page and Escape leaves at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "finance/invoices.h"
#include "logistics/transports.h"
#include "plant/production.h"
#include "purchasing/open_orders.h"
#include "sales/open_customer_orders.h"
#include "support/menu_run.h"
#include "support/plant_fixtures.h"
#include "support/records.h"
#include "support/test_game.h"

namespace {

// One paged screen under test: `fill` puts the records in the state, `open` runs the screen until
// it returns or asks for a key that isn't there, and `pages` is the count the help line must show.
// It depends on the capacities `fill` uses, so a changed capacity or page size needs a new number
// here.
struct PagedList {
    const char* screen;
    std::function<void(GameState&)> fill;
    std::function<void(Game&)> open;
    int pages;
    // Spaces before the list's first page (pages of the screen that come before it).
    int spacesBefore = 0;
};

// The `ASSERT_TRUE` returns from this helper alone, not from the calling test, and needs the
// helper to return void. A refused record therefore ends the filling and fails the test, while the
// screen is still opened.
void fillOrders(GameState& s, GoodsClass kind) {
    for (int i = 1; i <= kRawOrderCapacity; ++i) {
        PurchaseOrder o;
        o.location = 1;
        o.item = 1;
        o.quantity = 10;
        o.deliveryDay = static_cast<DayNumber>(10 + i);
        o.invoiceTotalLocal = 1000.0;
        auto& orders = kind == GoodsClass::RawMaterial ? s.rawOrders : s.tradeOrders;
        auto& count = kind == GoodsClass::RawMaterial ? s.rawOrderCount : s.tradeOrderCount;
        ASSERT_TRUE(appendRecord(orders, count, o));
    }
}

// Built once, on the first call, and shared by the tests through the reference. The entries hold
// only functions and expected numbers; the records go into the `TestGame` of the caller, so no
// test sees another's data.
const std::vector<PagedList>& pagedLists() {
    static const std::vector<PagedList> all = {
        {"EI41 Offene Rohstoffbestellungen",
         [](GameState& s) { fillOrders(s, GoodsClass::RawMaterial); },
         [](Game& g) { openOrderList(g, GoodsClass::RawMaterial); }, 42},
        {"EI42 Offene Handelswarenbestellungen",
         [](GameState& s) { fillOrders(s, GoodsClass::TradeGood); },
         [](Game& g) { openOrderList(g, GoodsClass::TradeGood); }, 42},
        {"TR20 Offene Transporte",
         [](GameState& s) {
             for (int i = 1; i <= kTransportCapacity; ++i) addTransport(s, 1, 1, 2, 10, 30);
         },
         openTransportsList, 9},
        {"VE30 Offene Aufträge",
         [](GameState& s) {
             for (int i = 1; i <= kCustomerOrderCapacity; ++i) addCustomerOrder(s, 1, 1, 1);
         },
         openCustomerOrdersScreen, 9},
        {"FI11 Kreditorenrechnungen", fillPayables, supplierInvoicesScreen, 9},
        {"FI13 Debitorenrechnungen",
         [](GameState& s) {
             for (int i = 1; i <= kReceivableCapacity; ++i)
                 addReceivable(s, 1, 100.0, 1, 10, 30, 2.0);
         },
         customerInvoicesScreen, 5},
        {"PR20 Produktionsübersicht",
         [](GameState& s) {
             // `f % 4 + 1` runs through 2, 3, 4, 1, so neighbouring slots get different values,
             // all from 1 to 4.
             for (int l = 1; l <= kLocations; ++l)
                 for (int f = 1; f <= kFactorySlots; ++f) addFactory(s, l, f % 4 + 1);
         },
         productionOverview, 4, 1},
    };
    return all;
}

// Only queues the keys; they are read once the screen is opened, so this has to come before
// `open`.
void pressSpaces(TestGame& t, int n) {
    for (int i = 0; i < n; ++i) t.keys({Key::Space});
}

TEST(PagedLists, TheHelpLineNamesThePageAndTheNumberOfPages) {
    for (const PagedList& list : pagedLists()) {
        SCOPED_TRACE(list.screen);
        for (const int page : {1, 3, list.pages}) {
            TestGame t;
            list.fill(t.state());
            // Page 1 is there without a key, so page n takes n - 1 Spaces after the pages before
            // the list. Page 3 of PR20 takes 1 + 3 - 1 = 3.
            pressSpaces(t, list.spacesBefore + page - 1);
            // Running out of keys is the wanted end: the screen stands on the page and asks for
            // the next key, with its help line still shown.
            EXPECT_TRUE(runsOutOfKeys([&] { list.open(t.game()); }));
            EXPECT_EQ(t.screen().trimmedRow(25),
                      "Weiter mit [SPACE]!!!  ZURÜCK mit [ESCAPE]  Seite " + std::to_string(page) +
                          " von " + std::to_string(list.pages));
        }
    }
}

TEST(PagedLists, EscapeLeavesOnAnyPageAndSpaceOnTheLastOne) {
    for (const PagedList& list : pagedLists()) {
        SCOPED_TRACE(list.screen);
        for (const int page : {1, 2, list.pages}) {
            TestGame t;
            list.fill(t.state());
            // A copy taken after filling, so the comparison below proves that turning pages and
            // leaving change nothing in the game.
            const GameState before = t.state();
            pressSpaces(t, list.spacesBefore + page - 1);
            t.keys({Key::Escape});
            EXPECT_FALSE(runsOutOfKeys([&] { list.open(t.game()); })) << "page " << page;
            EXPECT_EQ(t.state(), before);
        }
        TestGame t;
        list.fill(t.state());
        // One Space more than it takes to reach the last page: with 42 pages, 41 turn and the 42nd
        // leaves. No key left over shows that the list didn't end early.
        pressSpaces(t, list.spacesBefore + list.pages);
        EXPECT_FALSE(runsOutOfKeys([&] { list.open(t.game()); }));
        EXPECT_EQ(t.console().pendingKeys(), 0u);
    }
}

// A list that fits on one page keeps the plain pause: only Space ends it.
TEST(PagedLists, AListOfOnePageWaitsForSpaceAlone) {
    TestGame t;
    addTransport(t.state(), 1, 1, 2, 10, 30);
    // Both keys are read and ignored, so the screen still waits when they are used up.
    t.keys({Key::Escape, 'x'});
    EXPECT_TRUE(runsOutOfKeys([&] { openTransportsList(t.game()); }));
    EXPECT_EQ(t.screen().trimmedRow(25), "Weiter mit [SPACE]!!!");
    TestGame u;
    addTransport(u.state(), 1, 1, 2, 10, 30);
    u.keys({Key::Escape, Key::Space});
    EXPECT_FALSE(runsOutOfKeys([&] { openTransportsList(u.game()); }));
}

}  // namespace
