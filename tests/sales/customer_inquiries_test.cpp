/*
 * Plays customerInquiriesScreen with queued keys and checks the text, colours, beeps and game
 * state it leaves. A test first builds a game, puts inquiries into its state and queues the keys,
 * because the screen runs in one go and is read afterwards. runsOutOfKeys gives true if the screen
 * was still waiting for a key when the queue was empty, and false if it returned by itself. To
 * look at a step halfway, a test therefore stops its keys there, and a second game repeats them
 * with more keys for the next step.
 */
#include "sales/customer_inquiries.h"

#include <gtest/gtest.h>

#include <string>

#include "game.h"
#include "platform/headless_console.h"
#include "sales/sales_screen_support.h"
#include "support/memory_saves.h"
#include "support/menu_run.h"
#include "support/records.h"
#include "support/scripted_rng.h"
#include "support/test_game.h"
#include "text/cp437.h"

namespace {

// The number among all goods, as inquiries and sales prices use it. The supplier and stock tables
// for trade goods count separately: printers are 6 here but 2 there, and Glaswaren are 8 here and
// 4 there.
constexpr int kPrinters = 6;

// A company ready to offer printers from Frankfurt: the market asks 1000 ECU a printer
// and delivers in 30.0 days; the company quotes 1000 ECU, 30 days, 2 % within 10 days.
void prepareSales(GameState& s) {
    // Locations count from 1, so the loop includes kLocations. With the same price and days
    // everywhere, the market average equals each single value and does not depend on how many
    // locations there are.
    for (int l = 1; l <= kLocations; ++l) {
        s.supplierTradePrice[l][2] = 1000;
        // The stored 20 is not the figure the player sees: the market window shows it as 30.00
        // days. The offers of 30 and 31 days further down lie on either side of that figure, so
        // changing this value would upset them.
        s.supplierTradeDays[l][2] = 20;
    }
    s.rentedFacilities[2][kSalesOffice] = 1;
    s.salesPrice[kPrinters] = 1000;
    s.paymentTermDays = 30;
    s.skontoRate = 2;
    s.skontoDays = 10;
}

// Frankfurt asks for 4000 printers, London for 2700 Waschmaschinen, Moskau for 7499 Glaswaren.
void addThreeInquiries(GameState& s) {
    // Arguments are location, goods and quantity. The order of the calls is the order on the
    // screen: Frankfurt on row 9, London on row 10, Moskau on row 11.
    addInquiry(s, 2, kPrinters, 4000);
    addInquiry(s, 1, 1, 2700);
    addInquiry(s, 8, 8, 7499);
}

// The line under the cursor is the one written in Normal.
int cursorRow(const ScreenView& v) {
    // Gives 0 if no row is in Normal and -1 if more than one is, so a comparison with a real row
    // also proves that a single line is marked. With rows 9 and 11 marked, found becomes 9, then
    // -1, and stays -1.
    int found = 0;
    for (int y = 9; y <= 20; ++y)
        if (v.role(16, y) == Role::Normal) found = found == 0 ? y : -1;
    return found;
}

TEST(InquiryScreen, WithoutInquiriesOnlyTheMessageAndTheSpacePrompt) {
    TestGame t;
    const GameState before = shownState(t);
    t.keys({Key::Return, Key::Space});
    EXPECT_FALSE(runsOutOfKeys([&] { customerInquiriesScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Auftragseingänge bearbeiten ---");
    EXPECT_EQ(v.centredRow(12), "ES SIND KEINE AUFTRAGSEINGÄNGE VORHANDEN!!!");
    // find takes the row first and gives the column, or 0 when the text is absent, while role
    // takes the column first. That is why 12 stands in front in one call and at the end in the
    // other.
    EXPECT_EQ(v.role(v.find(12, "ES SIND"), 12), Role::Alert);
    EXPECT_EQ(v.trimmedRow(25), "Weiter mit [SPACE]!!!");
    EXPECT_EQ(beepCount(t), 1);
    EXPECT_EQ(t.state(), before);
}

TEST(InquiryScreen, ListsTheInquiriesWithACursorThatStopsAtTheEnds) {
    TestGame t;
    addThreeInquiries(t.state());
    // No keys are queued, so the screen draws the list and stops at its first wait. What is read
    // below is the untouched opening view.
    EXPECT_TRUE(runsOutOfKeys([&] { customerInquiriesScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(15, 8, 1), "╒");
    // The bottom border follows the number of inquiries: the entries start on row 9, so three of
    // them fill rows 9 to 11 and the corner is on row 12.
    EXPECT_EQ(v.text(65, 12, 1), "╛");
    EXPECT_EQ(v.text(16, 9, 9), "Frankfurt");
    EXPECT_EQ(v.text(30, 9, 7), "Drucker");
    EXPECT_EQ(v.text(50, 9, 10), "      4000");
    EXPECT_EQ(v.text(16, 10, 6), "London");
    EXPECT_EQ(v.text(30, 10, 14), "Waschmaschinen");
    EXPECT_EQ(v.text(50, 11, 10), "      7499");
    EXPECT_EQ(cursorRow(v), 9);
    EXPECT_EQ(v.role(50, 9), Role::Normal);
    EXPECT_EQ(v.role(50, 10), Role::Highlight);

    // scan queues the cursor keys, while keys queues plain bytes such as Return, Space and
    // letters. The row is where the cursor must stand after the last scan.
    struct Case {
        std::initializer_list<uint8_t> scans;
        int row;
    };
    // Up on the first line stays on 9, and Down on the last stays on 11. The advertising and price
    // lists behave differently: there the cursor wraps around.
    const Case cases[] = {
        {{Key::Up}, 9},
        {{Key::Down}, 10},
        {{Key::End}, 11},
        {{Key::End, Key::Down}, 11},
        {{Key::End, Key::Home}, 9},
    };
    for (const Case& c : cases) {
        TestGame m;
        addThreeInquiries(m.state());
        m.scan(c.scans);
        EXPECT_TRUE(runsOutOfKeys([&] { customerInquiriesScreen(m.game()); }));
        EXPECT_EQ(cursorRow(m.screen()), c.row);
    }
}

TEST(InquiryScreen, ALongListScrollsAboveTheStatusLine) {
    TestGame t;
    // The quantity carries the position, so 2509 on the screen means the ninth inquiry. 1 + i % 8
    // keeps location and goods within 1 to 8: i = 7 gives 8, and i = 8 gives 1 again.
    for (int i = 1; i <= 20; ++i) addInquiry(t.state(), 1 + i % 8, 1 + i % 8, 2500 + i);
    // This game gets nothing but the page header. Its rows 22 to 24 are the pattern for what must
    // remain below the list.
    TestGame empty;
    empty.ui().drawTitledPageHeader("Auftragseingänge bearbeiten"_cp);
    // End goes to inquiry 20. Twelve rows fit, from 9 to 20, so the first one visible is 20 - 12 +
    // 1 = 9.
    t.scan({Key::End});
    EXPECT_TRUE(runsOutOfKeys([&] { customerInquiriesScreen(t.game()); }));
    const ScreenView v = t.screen();
    // Without the limit the corner would be on row 9 + 20 = 29, beyond the 25 rows of the page.
    EXPECT_EQ(v.text(65, 21, 1), "╛");
    EXPECT_EQ(v.text(50, 9, 10), "      2509");  // inquiries 9..20 are shown
    EXPECT_EQ(v.text(50, 20, 10), "      2520");
    EXPECT_EQ(cursorRow(v), 20);
    const ScreenView plain = empty.buffer();
    for (int y = 22; y <= 24; ++y) EXPECT_EQ(v.row(y), plain.row(y)) << y;
}

TEST(InquiryScreen, MarketInformationCostsTenThousandEvenWithoutTheMoney) {
    TestGame t;
    prepareSales(t.state());
    addThreeInquiries(t.state());
    t.state().capital = 5000;
    // Return on the first line leads to the question about market information. With no answer
    // queued, the question is still open when the keys end.
    t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { customerInquiriesScreen(t.game()); }));
    const ScreenView q = t.screen();
    EXPECT_EQ(q.centredRow(12), "Wollen Sie Marktinformationen abrufen [J/N]???");
    EXPECT_EQ(q.text(15, 11, 1), "╒");
    EXPECT_EQ(q.text(65, 13, 1), "╛");

    TestGame j;
    prepareSales(j.state());
    addThreeInquiries(j.state());
    j.state().capital = 5000;
    // Taken before the run and then changed by hand in two fields. The comparison at the end thus
    // also proves that the inquiries, the prices and the rest of the state stay as they were.
    GameState expected = shownState(j);
    expected.capital = -5000;
    expected.marketInfoCosts = 10000;
    // The x is refused with a beep and the question stays open until j. The market window then
    // waits for Space, so the Return and the n after it do nothing and the window is still there
    // to be read.
    j.keys({Key::Return, 'x', 'j', Key::Return, 'n'});
    EXPECT_TRUE(runsOutOfKeys([&] { customerInquiriesScreen(j.game()); }));
    EXPECT_EQ(beepCount(j), 1);  // for the x
    const ScreenView v = j.screen();
    EXPECT_EQ(v.centredRow(11), "--- Marktinformationen ---");
    EXPECT_EQ(v.text(16, 13, 42), "Durchschnittlicher Marktpreis: 1000.00 ECU");
    EXPECT_EQ(v.text(16, 14, 41), "Durchschittliche Lieferzeit  : 30.00 Tage");
    EXPECT_EQ(v.role(47, 13), Role::Highlight);
    // The status line already shows the new balance: 5000 - 10000 = -5000.
    EXPECT_EQ(v.text(33, 23, 17), "     -5000.00 ECU");
    EXPECT_EQ(j.state(), expected);
}

// Prices as large as a save may hold keep inside the window and off the labels
// beside them.
TEST(InquiryScreen, HugePricesStayInsideTheMarketWindowAndBeforeTheDeliveryTime) {
    TestGame t;
    prepareSales(t.state());
    for (int l = 1; l <= kLocations; ++l) t.state().supplierTradePrice[l][2] = 1e30;
    t.state().salesPrice[kPrinters] = 1e30;
    addThreeInquiries(t.state());
    t.keys({Key::Return, 'j'});
    EXPECT_TRUE(runsOutOfKeys([&] { customerInquiriesScreen(t.game()); }));
    // The text is exactly as wide as the window: 31 columns of label, 14 of number and 4 for the
    // unit make 49, from column 16 to 64. One more digit would overwrite the border on 65.
    EXPECT_EQ(t.screen().text(16, 13, 49), "Durchschnittlicher Marktpreis: 1.00000000E+30 ECU");
    EXPECT_EQ(t.screen().text(65, 13, 1), "│");

    // The supplier prices stay normal here and the company's own price is huge, because this part
    // is about the offer form and not the market window.
    TestGame u;
    prepareSales(u.state());
    u.state().salesPrice[kPrinters] = 1e30;
    addThreeInquiries(u.state());
    u.keys({Key::Return, 'N'});
    EXPECT_TRUE(runsOutOfKeys([&] { customerInquiriesScreen(u.game()); }));
    // The form has less room than the market window, so the number is cut to five decimals. Label,
    // number, unit and a space take 7 + 11 + 4 + 1 = 23 columns, which puts LIEFERZEIT on column
    // 44, where it also stands for a small price.
    EXPECT_EQ(u.screen().text(21, 17, 34), "PREIS: 1.00000E+30 ECU LIEFERZEIT:");
}

TEST(InquiryScreen, TheOfferFormShowsTheInquiryAndTheStandingConditions) {
    TestGame t;
    prepareSales(t.state());
    addThreeInquiries(t.state());
    t.keys({Key::Return, 'N'});
    EXPECT_TRUE(runsOutOfKeys([&] { customerInquiriesScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Auftragseingänge bearbeiten ---");
    EXPECT_EQ(v.text(20, 8, 1), "╒");
    EXPECT_EQ(v.text(60, 20, 1), "╛");
    EXPECT_EQ(v.find(9, "--- ANFRAGE ---"), 33);
    EXPECT_EQ(v.find(15, "--- ANGEBOT ---"), 33);
    EXPECT_EQ(v.text(21, 11, 16), "MARKT: Frankfurt");
    // The test game draws the customer at random, so each of Frankfurt's four towns is accepted.
    // The comparison uses seven columns, hence the spaces after the shorter names.
    const std::string customer = v.text(45, 11, 7);
    const bool frankfurtTown = customer == "München" || customer == "Paris  " ||
                               customer == "Hamburg" || customer == "Berlin ";
    EXPECT_TRUE(frankfurtTown) << customer;
    EXPECT_EQ(v.text(38, 11, 7), "KUNDE: ");
    EXPECT_EQ(v.text(21, 12, 13), "WARE: Drucker");
    EXPECT_EQ(v.text(21, 13, 13), "MENGE:   4000");
    EXPECT_EQ(v.role(28, 13), Role::Highlight);
    EXPECT_EQ(v.text(21, 17, 18), "PREIS: 1000.00 ECU");
    EXPECT_EQ(v.role(21, 17), Role::Highlight);
    // The conditions of the offer are written in Normal and their labels in Highlight. The
    // quantity asked for belongs to the inquiry and is in Highlight as well.
    EXPECT_EQ(v.role(28, 17), Role::Normal);
    EXPECT_EQ(v.text(44, 17, 12), "LIEFERZEIT: ");
    EXPECT_EQ(v.text(21, 18, 17), "ZAHLUNGSFRIST: 30");
    EXPECT_EQ(v.role(36, 18), Role::Normal);
    EXPECT_EQ(v.text(21, 19, 12), "SKONTO: 2.00");
    EXPECT_EQ(v.text(44, 19, 7), "BIS: 10");
    EXPECT_EQ(v.role(49, 19), Role::Normal);
    // The delivery time is what the player enters here. Its label starts on column 44 and is 12
    // wide, so the cursor waits on 56.
    EXPECT_EQ(v.cursorX(), 56);
    EXPECT_EQ(v.cursorY(), 17);
    EXPECT_TRUE(v.cursorVisible());
}

TEST(InquiryScreen, TheThreeConditionsAreCheckedInOrderAndTheInquiryStays) {
    struct Case {
        double price;
        int term;
        double rate;
        int days;
        const char* message;
    };
    // Each case also breaks the conditions that come after the one reported. The first has no
    // price, no payment term and no skonto period, yet the price alone is reported, which fixes
    // the order of the checks.
    const Case cases[] = {
        {0, 0, 2, 0, "Sie haben kein Verkaufspreis festgelegt!!!"},
        {1000, 0, 2, 0, "Sie haben keine Zahlungsfrist festgelegt!!!"},
        {1000, 30, 2, 0, "Sie haben keine Skontofrist festgelegt!!!"},
    };
    for (const Case& c : cases) {
        TestGame t;
        GameState& s = t.state();
        prepareSales(s);
        addThreeInquiries(s);
        s.salesPrice[kPrinters] = c.price;
        s.paymentTermDays = static_cast<uint8_t>(c.term);
        s.skontoRate = c.rate;
        s.skontoDays = static_cast<uint8_t>(c.days);
        const GameState before = shownState(t);
        // The Space closes the message and with it the whole screen. The list does not come back,
        // so no further key is needed.
        t.keys({Key::Return, 'n', Key::Space});
        EXPECT_FALSE(runsOutOfKeys([&] { customerInquiriesScreen(t.game()); })) << c.message;
        const ScreenView v = t.screen();
        EXPECT_EQ(v.centredRow(12), c.message);
        EXPECT_EQ(v.role(v.find(12, "Sie"), 12), Role::Alert);
        EXPECT_EQ(v.text(10, 11, 1), "╒");
        EXPECT_EQ(v.text(70, 13, 1), "╛");
        EXPECT_EQ(beepCount(t), 1);
        EXPECT_EQ(t.state(), before);
    }
}

TEST(InquiryScreen, MarketInformationIsNotRefundedWhenNoOfferCanBeMade) {
    TestGame t;
    addThreeInquiries(t.state());  // no sales price
    // The first Space closes the market window and the second the message about the missing price.
    // The fee is booked before the conditions are checked, so it stays spent although no offer
    // follows.
    t.keys({Key::Return, 'J', Key::Space, Key::Space});
    EXPECT_FALSE(runsOutOfKeys([&] { customerInquiriesScreen(t.game()); }));
    EXPECT_EQ(t.screen().centredRow(12), "Sie haben kein Verkaufspreis festgelegt!!!");
    EXPECT_DOUBLE_EQ(t.state().capital, 1000000 - 10000);
    EXPECT_EQ(t.state().inquiryCount, 3);
}

TEST(InquiryScreen, ZeroLeavesWhileAnEmptyEntryOrZerosGoBackToTheList) {
    struct Case {
        const char* entry;
        bool leaves;
    };
    // All three entries amount to zero, but they are told apart by what was typed: a single 0
    // leaves the screen, while nothing or several zeros lead back to the list.
    for (const Case c : {Case{"0", true}, Case{"", false}, Case{"000", false}}) {
        TestGame t;
        prepareSales(t.state());
        addThreeInquiries(t.state());
        // The cursor goes to London's inquiry for goods 1, which prepareSales gives no price.
        // Without one, the message about the missing price would come instead of the form.
        t.state().salesPrice[1] = 1000;
        const GameState before = shownState(t);
        // Starting from the second line makes the return visible: the cursor must be on row 9
        // again afterwards, not still on row 10.
        t.scan({Key::Down});
        t.keys({Key::Return, 'n'});
        t.type(c.entry);
        t.keys({Key::Return});
        EXPECT_EQ(runsOutOfKeys([&] { customerInquiriesScreen(t.game()); }), !c.leaves) << c.entry;
        EXPECT_EQ(t.state(), before) << c.entry;
        if (!c.leaves) {
            const ScreenView v = t.screen();  // the list again, the cursor on the first
            EXPECT_EQ(v.text(16, 9, 9), "Frankfurt");
            EXPECT_EQ(cursorRow(v), 9) << c.entry;
        }
    }
}

TEST(InquiryScreen, AnAcceptedOfferIsRecordedAndTheListComesBackWithoutIt) {
    TestGame t;
    prepareSales(t.state());
    addThreeInquiries(t.state());
    t.keys({Key::Return, 'n'});
    t.type("30");
    t.keys({Key::Return});
    // The keys end at the answer, so the message can be read while the order is already stored and
    // the inquiry already removed.
    EXPECT_TRUE(runsOutOfKeys([&] { customerInquiriesScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(21), "Ihr Angebot wurde angenommen!!!");
    EXPECT_EQ(v.role(v.find(21, "Ihr"), 21), Role::Alert);
    EXPECT_EQ(v.trimmedRow(25), "Weiter mit [SPACE]!!!");
    ASSERT_EQ(t.state().customerOrderCount, 1);
    EXPECT_EQ(t.state().inquiryCount, 2);

    // The same offer again, with a Space to get past the message. Two inquiries are left, so
    // London moves up to row 9 and the border to row 11.
    TestGame back;
    prepareSales(back.state());
    addThreeInquiries(back.state());
    back.keys({Key::Return, 'n'});
    back.type("30");
    back.keys({Key::Return, Key::Space});
    EXPECT_TRUE(runsOutOfKeys([&] { customerInquiriesScreen(back.game()); }));
    const ScreenView list = back.screen();
    EXPECT_EQ(list.text(16, 9, 6), "London");
    EXPECT_EQ(list.text(16, 10, 6), "Moskau");
    EXPECT_EQ(list.text(65, 11, 1), "╛");
    EXPECT_EQ(cursorRow(list), 9);
}

TEST(InquiryScreen, ARejectedOfferIsGoneTooAndRecordsNothing) {
    TestGame t;
    prepareSales(t.state());
    addThreeInquiries(t.state());
    t.keys({Key::Return, 'n'});
    // One day more than in the accepted offer, with all other conditions equal, is enough for a
    // refusal.
    t.type("31");
    t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { customerInquiriesScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(21), "Ihr Angebot wurde abgelehnt");
    EXPECT_EQ(v.role(v.find(21, "Ihr"), 21), Role::Alert);
    EXPECT_EQ(t.state().customerOrderCount, 0);
    EXPECT_EQ(t.state().inquiryCount, 2);
    // Records count from 1. Frankfurt's inquiry was in slot 1, and London's has moved into its
    // place.
    EXPECT_EQ(t.state().inquiries[1].location, 1);
}

TEST(InquiryScreen, ClosesAfterTheLastInquiryIsAnswered) {
    for (const char* delivery : {"30", "31"}) {
        TestGame t;
        prepareSales(t.state());
        addInquiry(t.state(), 2, kPrinters, 4000);
        t.keys({Key::Return, 'n'});
        t.type(delivery);
        t.keys({Key::Return, Key::Space});
        // No key is left after the Space that closes the answer. The screen must therefore return
        // at once and not stop at the message for an empty list, which would wait for another
        // Space.
        EXPECT_FALSE(runsOutOfKeys([&] { customerInquiriesScreen(t.game()); })) << delivery;
        EXPECT_EQ(t.state().inquiryCount, 0);
    }
}

TEST(InquiryScreen, WithAHundredOpenOrdersTheOfferIsNotMadeAndTheInquiryStays) {
    TestGame t;
    GameState& s = t.state();
    prepareSales(s);
    addThreeInquiries(s);
    // appendRecord returns false once the table is full, so the loop needs no count and ends by
    // itself.
    while (appendRecord(s.customerOrders, s.customerOrderCount, CustomerOrder{1, 1, 1, 90, 5, 1}))
        ;
    // Taken after the table is filled, so the comparison covers the orders as well as the inquiry
    // that has to stay.
    const GameState before = shownState(t);
    t.keys({Key::Return, 'n'});
    t.type("30");
    t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { customerInquiriesScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(12), "Die Liste der Kundenaufträge ist voll!!!");
    // 0 means the text was not found: the customer's answer must not appear when the order cannot
    // be stored.
    EXPECT_EQ(v.find(21, "angenommen"), 0);
    EXPECT_EQ(beepCount(t), 1);
    EXPECT_EQ(t.state(), before);

    TestGame again;
    GameState& a = again.state();
    prepareSales(a);
    addThreeInquiries(a);
    while (appendRecord(a.customerOrders, a.customerOrderCount, CustomerOrder{1, 1, 1, 90, 5, 1}))
        ;
    again.keys({Key::Return, 'n'});
    again.type("30");
    again.keys({Key::Return, Key::Space});
    EXPECT_TRUE(runsOutOfKeys([&] { customerInquiriesScreen(again.game()); }));
    EXPECT_EQ(again.screen().text(16, 9, 9), "Frankfurt");  // back at the list, still there
    EXPECT_EQ(cursorRow(again.screen()), 9);
}

// The customer is drawn each time the form opens: the one shown when the offer is
// accepted is the one stored.
TEST(InquiryScreen, TheCustomerStoredIsTheOneShownWhenTheOfferWasAccepted) {
    HeadlessConsole screen;
    // Each opening of the form takes one value. The customer number is the value plus one, so 0
    // becomes customer 1, München.
    ScriptedRng draws{2, 0};  // Hamburg the first time, München the second
    MemorySaves saves;
    Game game(screen, draws, saves);
    game.state = newGameState(7);
    prepareSales(game.state);
    addInquiry(game.state, 2, kPrinters, 4000);
    // The form with Hamburg is gone by the end of the run. The frames have to be kept from the
    // start to be searched afterwards.
    screen.keepFrames(true);
    // No delivery time the first time: back to the list, then the offer.
    for (uint8_t key : {Key::Return, uint8_t{'n'}, Key::Return, Key::Return, uint8_t{'n'}})
        screen.pushByte(key);
    screen.pushText("25");
    // Return ends the entry of 25 days and Space closes the answer. That was the only inquiry, so
    // the screen returns.
    for (uint8_t key : {Key::Return, Key::Space}) screen.pushByte(key);
    EXPECT_FALSE(runsOutOfKeys([&] { customerInquiriesScreen(game); }));
    bool sawHamburg = false;
    for (const TextBuffer& frame : screen.presented())
        sawHamburg = sawHamburg || ScreenView(frame).text(38, 11, 14) == "KUNDE: Hamburg";
    EXPECT_TRUE(sawHamburg);
    EXPECT_EQ(ScreenView(screen.screen()).text(38, 11, 14), "KUNDE: München");
    ASSERT_EQ(game.state.customerOrderCount, 1);
    EXPECT_EQ(game.state.customerOrders[1].customer, 1);
    // A value left over would mean that the form was opened once less than planned, or that it
    // kept its first customer.
    EXPECT_EQ(draws.remaining(), 0u);
}

}  // namespace
