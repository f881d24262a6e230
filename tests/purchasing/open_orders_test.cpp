/*
 * Checks the book of open purchase orders, first through the cancellation rules on a bare game
 * state, then through the two screens that list and cancel orders. The screen tests queue keys in
 * a TestGame before they open a screen: runsOutOfKeys holds when the screen still wanted a key, so
 * its last picture can be read, while a plain call has to return on the queued keys. Orders are
 * numbered from 1, and the expected rows, fees and shifted records all follow from that numbering.
 */
#include "purchasing/open_orders.h"

#include <gtest/gtest.h>

#include <string>

#include "purchasing/purchase_rules.h"
#include "state/calendar.h"
#include "support/menu_run.h"
#include "support/records.h"
#include "support/test_game.h"

namespace {

// --- Rules ---------------------------------------------------------------------------

TEST(CancellationRules, TheFeeIsATenthOfTheTotalInEcu) {
    struct Case {
        const char* what;
        PurchaseOrder o;
        double fee;
    };
    // The order's total is in the supplier's currency, so it is divided by the exchange rate
    // before the tenth is taken: Istanbul's 5730000 / 5730 = 1000 ECU gives a fee of 100. Each
    // case gets a new state, so capital and monthly cost show one fee alone.
    for (const Case& c :
         {Case{"London", makePurchaseOrder(kLondon, 1, 1000, 40, 1425000.0), 142500.0},
          Case{"Istanbul", makePurchaseOrder(kIstanbul, 1, 10, 40, 5730000.0), 100.0},
          Case{"Frankfurt", makePurchaseOrder(kFrankfurt, 2, 5, 40, 3000.0), 300.0}}) {
        GameState s = newGameState(3);
        ASSERT_DOUBLE_EQ(s.exchangeRate[kIstanbul], 5730.0);
        insertPurchaseOrder(s, GoodsClass::RawMaterial, c.o);
        EXPECT_DOUBLE_EQ(cancellationFee(s, c.o), c.fee) << c.what;
        ASSERT_EQ(cancelPurchaseOrder(s, GoodsClass::RawMaterial, 1), CancelRefusal::None);
        EXPECT_DOUBLE_EQ(s.capital, 1000000.0 - c.fee) << c.what;
        EXPECT_DOUBLE_EQ(s.monthCancellationCost, c.fee) << c.what;
        EXPECT_EQ(s.rawOrderCount, 0);
    }
}

TEST(CancellationRules, TwoCancellationsAddBothFeesAndLaterOrdersMoveUp) {
    GameState s = newGameState(3);
    // A cost already on the books tells adding a fee apart from overwriting the sum.
    s.monthCancellationCost = 10.0;
    const int32_t supply = s.supplierRawSupply[kLondon][1];
    insertPurchaseOrder(s, GoodsClass::RawMaterial,
                        makePurchaseOrder(kLondon, 1, 1000, 20, 1425000.0));
    insertPurchaseOrder(s, GoodsClass::RawMaterial,
                        makePurchaseOrder(kIstanbul, 2, 10, 30, 5730000.0));
    insertPurchaseOrder(s, GoodsClass::RawMaterial, makePurchaseOrder(kNewYork, 3, 7, 40, 700.0));
    // Copies, because the first cancellation moves both records down one place and the originals
    // can no longer be compared.
    const PurchaseOrder second = s.rawOrders[2], third = s.rawOrders[3];
    ASSERT_EQ(cancelPurchaseOrder(s, GoodsClass::RawMaterial, 1), CancelRefusal::None);
    ASSERT_EQ(s.rawOrderCount, 2);
    EXPECT_EQ(s.rawOrders[1], second);
    EXPECT_EQ(s.rawOrders[2], third);
    // The place freed at the end must be blank again, not a second copy of the third order.
    EXPECT_EQ(s.rawOrders[3], PurchaseOrder{});
    ASSERT_EQ(cancelPurchaseOrder(s, GoodsClass::RawMaterial, 1), CancelRefusal::None);
    EXPECT_DOUBLE_EQ(s.monthCancellationCost, 10.0 + 142500.0 + 100.0);
    EXPECT_DOUBLE_EQ(s.capital, 1000000.0 - 142600.0);
    EXPECT_EQ(s.rawOrders[1], third);
    EXPECT_EQ(s.supplierRawSupply[kLondon][1], supply);  // nothing goes back to the supplier
}

TEST(CancellationRules, NoSuchOrderChangesNothing) {
    GameState s = newGameState(3);
    insertPurchaseOrder(s, GoodsClass::TradeGood, makePurchaseOrder(kLondon, 1, 5, 20, 100.0));
    const GameState before = s;
    // With one order in the book these are the number below the first, the one past the last, and
    // a negative one.
    for (int index : {0, 2, -1}) {
        EXPECT_EQ(cancelPurchaseOrder(s, GoodsClass::TradeGood, index), CancelRefusal::NoSuchOrder);
        EXPECT_TRUE(s == before) << index;
    }
    // Each kind has its own book: order 1 exists among the trade goods but not among the raw
    // materials.
    EXPECT_EQ(cancelPurchaseOrder(s, GoodsClass::RawMaterial, 1), CancelRefusal::NoSuchOrder);
    EXPECT_TRUE(s == before);
}

// --- Screens ---------------------------------------------------------------------------

struct EmptyCase {
    GoodsClass kind;
    void (*open)(Game&, GoodsClass);
    const char* title;
    const char* message;
};

TEST(OpenOrderScreens, WithoutOrdersSayThereAreNone) {
    const char* raw = "ES SIND KEINE OFFENEN ROHSTOFFBESTELLUNGEN VORHANDEN!!!";
    const char* trade = "ES SIND KEINE OFFENEN HANDELSWARENBESTELLUNGEN VORHANDEN!!!";
    for (const EmptyCase& c :
         {EmptyCase{GoodsClass::RawMaterial, openOrderList, "Offene Rohstoffbestellungen", raw},
          EmptyCase{GoodsClass::TradeGood, openOrderList, "Offene Handelswarenbestellungen", trade},
          EmptyCase{GoodsClass::RawMaterial, orderCancellation, "Rohstoffbestellung stornieren",
                    raw},
          EmptyCase{GoodsClass::TradeGood, orderCancellation, "Offene Handelswarenbestellungen",
                    trade}}) {
        TestGame t;
        const GameState before = t.state();
        // Without a key the message must stay up and wait; the space queued further down then lets
        // the same screen return.
        EXPECT_TRUE(runsOutOfKeys([&] { c.open(t.game(), c.kind); }));
        const ScreenView v = t.screen();
        EXPECT_EQ(v.centredRow(4), std::string("--- ") + c.title + " ---");
        EXPECT_EQ(v.text(10, 11, 1), "╒");
        EXPECT_EQ(v.text(70, 13, 1), "╛");
        // The bytes of the message equal its columns only because it is plain ASCII. The box has
        // 59 columns inside, from 11 to 69: the raw-material text of 55 starts at 11 + 2 = 13, the
        // trade-good text of 59 fills the box from 11.
        const int width = static_cast<int>(std::string(c.message).size());
        EXPECT_EQ(v.text(11 + (59 - width) / 2, 12, width), c.message);
        EXPECT_TRUE(v.blink(11 + (59 - width) / 2, 12));
        EXPECT_EQ(beepCount(t), 1);
        t.keys({' '});
        c.open(t.game(), c.kind);
        EXPECT_TRUE(t.state() == before);
    }
}

// An order line at the columns the layout gives: date, quantity, item, location, total.
struct Line {
    const char* date;
    const char* quantity;  // 5 characters
    const char* item;
    int locationX;
    const char* location;
    const char* total;  // right-aligned in 16 characters from column 50
    const char* unit;
};

void expectLine(const ScreenView& v, int y, const Line& l) {
    const auto width = [](const char* utf8) {
        int n = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the ü of
        // Spülmaschinen counts as one column although it takes two bytes.
        for (const char* p = utf8; *p; ++p) n += (*p & 0xC0) != 0x80;
        return n;
    };
    EXPECT_EQ(v.text(11, y, 11), std::string(l.date) + " ") << y;
    EXPECT_EQ(v.text(22, y, 8), std::string(l.quantity) + "   ") << y;
    EXPECT_EQ(v.text(30, y, width(l.item)), l.item) << y;
    EXPECT_EQ(v.text(l.locationX, y, width(l.location)), l.location) << y;
    // The total's field ends at column 65, so a total of ten characters starts at 56. The unit
    // brings its own leading blank, and one more blank is expected after it.
    const int x = 66 - width(l.total);
    EXPECT_EQ(v.text(x, y, width(l.total) + width(l.unit) + 1), std::string(l.total) + l.unit + " ")
        << y;
}

// Three raw-material orders in delivery-day order, the location names of every length.
void threeOrders(GameState& s) {
    // Delivery day n falls n days after 01.01.1993: day 25 is 26.01., day 40 is 10.02. and day 364
    // is 31.12., the dates the screen tests expect.
    insertPurchaseOrder(s, GoodsClass::RawMaterial,
                        makePurchaseOrder(kFrankfurt, 1, 1000, 25, 1425000.0));
    insertPurchaseOrder(s, GoodsClass::RawMaterial,
                        makePurchaseOrder(kIstanbul, 4, 10, 40, 5730000.0));
    insertPurchaseOrder(s, GoodsClass::RawMaterial,
                        makePurchaseOrder(kNewYork, 7, 250, 364, 3493.1));
}

TEST(OpenOrderList, OneLinePerOrderColoursAlternatingFromSecondary) {
    TestGame t;
    threeOrders(t.state());
    EXPECT_TRUE(runsOutOfKeys([&] { openOrderList(t.game(), GoodsClass::RawMaterial); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Offene Rohstoffbestellungen ---");
    EXPECT_EQ(v.text(10, 8, 1), "┌");
    EXPECT_EQ(v.text(73, 8, 1), "┐");
    // The frame closes right under the last order: three lines from row 9 put the lower edge on
    // row 12.
    EXPECT_EQ(v.text(10, 12, 1), "└");
    EXPECT_EQ(v.text(73, 12, 1), "┘");
    EXPECT_EQ(v.role(10, 8), Role::Secondary);
    // Frankfurt and New York reach into the total's field and keep their last letters.
    expectLine(v, 9, {"26.01.1993", " 1000", "Stahl", 43, "Frankfurt", "1425000.00", " ECU"});
    expectLine(v, 10, {"10.02.1993", "   10", "Schaltungen", 43, "Istanbul", "5730000.00", " TL"});
    expectLine(v, 11, {"31.12.1993", "  250", "Milch", 43, "New York", "3493.10", " $"});
    // Frankfurt covers columns 43 to 51 and the total's field begins at 50. Its ten digits start
    // only at 56, so the blanks before them must not wipe out the last two letters.
    EXPECT_EQ(v.text(30, 9, 26), "Stahl        Frankfurt    ");
    EXPECT_EQ(v.roleOf(11, 9, 55), Role::Secondary);
    EXPECT_EQ(v.roleOf(11, 10, 55), Role::Normal);
    EXPECT_EQ(v.roleOf(11, 11, 55), Role::Secondary);
    EXPECT_EQ(v.text(11, 13, 1), "░");
    EXPECT_EQ(v.centredRow(25), "Weiter mit [SPACE]!!!");
    t.keys({' '});
    openOrderList(t.game(), GoodsClass::RawMaterial);
    EXPECT_EQ(t.console().pendingKeys(), 0u);
}

TEST(OpenOrderList, TradeGoodsPlaceTheLocationOneColumnFurtherRight) {
    TestGame t;
    insertPurchaseOrder(t.state(), GoodsClass::TradeGood,
                        makePurchaseOrder(kLondon, 1, 30, 16, 61560.0));
    EXPECT_TRUE(runsOutOfKeys([&] { openOrderList(t.game(), GoodsClass::TradeGood); }));
    expectLine(t.screen(), 9,
               {"17.01.1993", "   30", "Spülmaschinen", 44, "London", "61560.00", " ECU"});
    EXPECT_EQ(t.screen().text(43, 9, 1), " ");
    EXPECT_EQ(t.screen().centredRow(4), "--- Offene Handelswarenbestellungen ---");
}

void manyOrders(GameState& s, int n) {
    // Quantity i names the order on any screen, since the delivery days rise with it and keep the
    // book in this order. A total of 114 * i makes the fee 11.4 * i.
    for (int i = 1; i <= n; ++i)
        insertPurchaseOrder(s, GoodsClass::RawMaterial,
                            makePurchaseOrder(kLondon, 1 + i % 8, i, 10 + i, 114.0 * i));
}

TEST(OpenOrderList, ALongBookIsShownPageByPageAboveTheStatusLine) {
    TestGame t;
    manyOrders(t.state(), 20);
    EXPECT_TRUE(runsOutOfKeys([&] { openOrderList(t.game(), GoodsClass::RawMaterial); }));
    const ScreenView v = t.screen();    // always the last screen presented
    EXPECT_EQ(v.text(10, 21, 1), "└");  // twelve lines, rows 9 to 20
    EXPECT_EQ(v.text(5, 22, 1), "╒");   // the status line untouched
    EXPECT_EQ(v.text(22, 9, 5), "    1");
    EXPECT_EQ(v.text(22, 20, 5), "   12");
    EXPECT_EQ(v.roleOf(11, 20, 10), Role::Normal);

    // The list starts again at its first page with each call, so one space leads to the second
    // page, where the keys run out.
    t.keys({' '});
    EXPECT_TRUE(runsOutOfKeys([&] { openOrderList(t.game(), GoodsClass::RawMaterial); }));
    EXPECT_EQ(v.text(22, 9, 5), "   13");
    EXPECT_EQ(v.roleOf(11, 9, 10), Role::Secondary);  // order 13 is odd
    EXPECT_EQ(v.text(22, 16, 5), "   20");
    // Eight orders fill rows 9 to 16 of the second page; the row below must be cleared of the
    // first page's order 9.
    EXPECT_EQ(v.text(11, 17, 62), std::string(62, ' '));
    EXPECT_EQ(v.text(5, 22, 1), "╒");

    t.keys({' ', ' '});
    openOrderList(t.game(), GoodsClass::RawMaterial);
    EXPECT_EQ(t.console().pendingKeys(), 0u);
}

TEST(OrderCancellation, StartsOnTheFirstOrderAndCancelsTheOneUnderTheCursor) {
    TestGame t;
    threeOrders(t.state());
    EXPECT_TRUE(runsOutOfKeys([&] { orderCancellation(t.game(), GoodsClass::RawMaterial); }));
    const ScreenView v = t.screen();  // always the last screen presented
    EXPECT_EQ(v.centredRow(4), "--- Rohstoffbestellung stornieren ---");
    EXPECT_EQ(v.centredRow(25),
              "Bestellung wählen mit [↑] und [↓] und [RETURN] oder ZURÜCK mit [ESCAPE]");
    // The line under the cursor is the one in Normal; here the colours do not alternate as they do
    // in the list.
    EXPECT_EQ(v.roleOf(11, 9, 55), Role::Normal);
    EXPECT_EQ(v.roleOf(11, 10, 55), Role::Secondary);
    EXPECT_EQ(v.roleOf(11, 11, 55), Role::Secondary);

    TestGame c;
    threeOrders(c.state());
    const PurchaseOrder first = c.state().rawOrders[1], last = c.state().rawOrders[3];
    // The cursor goes from 1 to 3, stays at 3, then moves to 2, so Return cancels the Istanbul
    // order and costs 100 ECU.
    c.scan({Key::End, Key::Down, Key::Up});  // Down stops at the last order
    c.keys({Key::Return});
    orderCancellation(c.game(), GoodsClass::RawMaterial);
    EXPECT_EQ(beepCount(c), 0);
    EXPECT_EQ(c.screen().roleOf(11, 10, 55), Role::Normal);
    EXPECT_EQ(c.screen().roleOf(11, 11, 55), Role::Secondary);
    const GameState& s = c.state();
    ASSERT_EQ(s.rawOrderCount, 2);
    EXPECT_EQ(s.rawOrders[1], first);
    EXPECT_EQ(s.rawOrders[2], last);
    EXPECT_DOUBLE_EQ(s.capital, 1000000.0 - 100.0);
    EXPECT_DOUBLE_EQ(s.monthCancellationCost, 100.0);
}

TEST(OrderCancellation, AfterTheFirstOfThreeTheOthersAreListedFirstAndSecond) {
    TestGame t;
    threeOrders(t.state());
    t.keys({Key::Return});
    orderCancellation(t.game(), GoodsClass::RawMaterial);
    EXPECT_TRUE(runsOutOfKeys([&] { openOrderList(t.game(), GoodsClass::RawMaterial); }));
    const ScreenView v = t.screen();
    expectLine(v, 9, {"10.02.1993", "   10", "Schaltungen", 43, "Istanbul", "5730000.00", " TL"});
    expectLine(v, 10, {"31.12.1993", "  250", "Milch", 43, "New York", "3493.10", " $"});
    EXPECT_EQ(v.text(10, 11, 1), "└");
    EXPECT_DOUBLE_EQ(t.state().monthCancellationCost, 142500.0);
}

TEST(OrderCancellation, EscapeChangesNothing) {
    TestGame t;
    threeOrders(t.state());
    const GameState before = t.state();
    // Down and Home end on order 1 again, and Up stays there without a beep, which leaves the
    // letter as the only key refused.
    t.scan({Key::Down, Key::Home, Key::Up});
    t.keys({'x', Key::Escape});
    orderCancellation(t.game(), GoodsClass::RawMaterial);
    EXPECT_EQ(beepCount(t), 1);  // the letter
    EXPECT_TRUE(t.state() == before);
}

TEST(OrderCancellation, ALongBookScrollsWithTheCursor) {
    TestGame t;
    manyOrders(t.state(), 20);
    t.scan({Key::End});
    EXPECT_TRUE(runsOutOfKeys([&] { orderCancellation(t.game(), GoodsClass::RawMaterial); }));
    const ScreenView v = t.screen();  // always the last screen presented
    EXPECT_EQ(v.text(10, 21, 1), "└");
    EXPECT_EQ(v.text(5, 22, 1), "╒");
    // With the cursor on order 20 at the bottom, twelve rows show orders 9 to 20.
    EXPECT_EQ(v.text(22, 9, 5), "    9");
    EXPECT_EQ(v.text(22, 20, 5), "   20");
    EXPECT_EQ(v.roleOf(11, 20, 55), Role::Normal);

    // Up on the first order has no effect, so Return cancels order 1 for 114 / 10 = 11.4, and
    // quantity 2 moves into its place.
    t.scan({Key::Up});
    t.keys({Key::Return});
    orderCancellation(t.game(), GoodsClass::RawMaterial);  // a fresh screen: cursor on 1
    ASSERT_EQ(t.state().rawOrderCount, 19);
    EXPECT_EQ(t.state().rawOrders[1].quantity, 2);
    EXPECT_DOUBLE_EQ(t.state().monthCancellationCost, 11.4);

    // Of the 19 orders left, End reaches quantity 20 and Up quantity 19 in place 18. Cancelling
    // that one moves quantity 20 down into place 18 and adds 216.6 to the month's cost.
    t.scan({Key::End, Key::Up});
    t.keys({Key::Return});
    orderCancellation(t.game(), GoodsClass::RawMaterial);
    ASSERT_EQ(t.state().rawOrderCount, 18);
    EXPECT_EQ(t.state().rawOrders[18].quantity, 20);  // the one before the last is gone
    EXPECT_DOUBLE_EQ(t.state().monthCancellationCost, 11.4 + 114.0 * 19 / 10);
}

TEST(OrderCancellation, ShorterNamesScrollOverLongerOnesWithoutRemnants) {
    TestGame t;
    manyOrders(t.state(), 20);
    // Twelve rows ending at order 13 begin with order 2. Platinen is two letters shorter than
    // Elektronik, so the blanks expected after it show that the old name was fully overwritten.
    for (int i = 0; i < 12; ++i) t.scan({Key::Down});  // to order 13: one line scrolled
    EXPECT_TRUE(runsOutOfKeys([&] { orderCancellation(t.game(), GoodsClass::RawMaterial); }));
    const ScreenView v = t.screen();
    // Order 2 where order 1 (Elektronik) stood.
    expectLine(v, 9, {"13.01.1993", "    2", "Platinen    ", 43, "London", "228.00", " ECU"});
    // Order 12 had the cursor in the bottom row before the scroll; now one row higher, it must
    // have lost that colour over its whole width.
    EXPECT_EQ(v.roleOf(11, 20, 62), Role::Normal);
    EXPECT_EQ(v.roleOf(11, 19, 62), Role::Secondary);
}

}  // namespace
