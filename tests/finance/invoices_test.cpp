/*
 * Runs the supplier and customer invoice screens on scripted keys and compares the resulting text,
 * colours, beeps and game state. A test fills the state, queues keys and then runs the screen
 * inside runsOutOfKeys, which is false when the screen returned by itself and true when it still
 * wanted a key after the last queued one. Keys must therefore be queued before the run, and a
 * screen left open is read as it stood while waiting. Columns and rows count from 1: the frame's
 * top edge is row 8 and the first invoice shown is on row 9.
 */
#include "finance/invoices.h"

#include <gtest/gtest.h>

#include "support/menu_run.h"
#include "support/records.h"
#include "support/test_game.h"

namespace {

// A goods invoice of day 1 with skonto until day 11.
void addInvoice(GameState& s, double amount, int currency = 1, DayNumber dueDay = 31) {
    // Terms count from the invoice day. With day 1, a due day of 31 is passed as a term of 30
    // days, and the 10 skonto days end on day 11. The rate is left to addPayable's default, which
    // the supplier list shows as 3.00 %.
    addPayable(s, kPayableRawMaterials, currency, amount, 1, 10, dueDay - 1);
}

// Day 0 is 01.01.1993, so day 39 prints as 09.02.1993. On day 40 the invoice due on day 39 gets
// the F in column 4, but the one due on day 40 does not: the due day must lie before today. The
// penalty of day 2 with a term of 30 was due on day 32, and its zero skonto days make the skonto
// date equal the invoice date.
TEST(SupplierInvoiceList, OneInvoicePerRowInAFrameWithAlternatingColours) {
    TestGame t;
    t.state().dayNumber = 40;
    addInvoice(t.state(), 10000.0, 1, 39);  // overdue
    addInvoice(t.state(), 1226.5, 4, 40);   // due today
    addPayable(t.state(), kPayablePenalty, 3, 573000.0, 2, 0, 30, 0.0);
    t.keys({Key::Space});
    EXPECT_FALSE(runsOutOfKeys([&] { supplierInvoicesScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Kreditorenrechnungen anzeigen ---");
    // The block begins one column left of the frame, so the overdue marks are compared together
    // with the rows they belong to.
    EXPECT_EQ(v.block(4, 8, 76, 5),
              (std::vector<std::string>{
                  "░┌─────────────────────────────────────────────────────────────────────────┐",
                  "F│02.01.1993 3.00 % Skonto bis 12.01.1993 09.02.1993        10000.00 ECU   │",
                  "░│02.01.1993 3.00 % Skonto bis 12.01.1993 10.02.1993         1226.50 $     │",
                  "F│03.01.1993 0.00 % Skonto bis 03.01.1993 02.02.1993       573000.00 TL    │",
                  "░└─────────────────────────────────────────────────────────────────────────┘",
              }));
    // Odd invoices are Secondary and even ones Normal. The mark in column 4 does not follow this
    // alternation; it has the Alert role and blinks.
    EXPECT_EQ(v.role(6, 9), Role::Secondary);
    EXPECT_EQ(v.role(72, 9), Role::Secondary);
    EXPECT_EQ(v.role(6, 10), Role::Normal);
    EXPECT_EQ(v.role(6, 11), Role::Secondary);
    EXPECT_EQ(v.role(78, 10), Role::Normal);  // the inside is black
    EXPECT_EQ(v.role(4, 9), Role::Alert);
    EXPECT_TRUE(v.blink(4, 9));
    EXPECT_EQ(v.role(5, 8), Role::Secondary);
    EXPECT_EQ(v.text(30, 25, 21), "Weiter mit [SPACE]!!!");
}

// Both supplier screens and the customer list treat an empty table alike: a boxed message around
// row 12, one beep, and a single Space that ends the screen.
TEST(InvoiceLists, AnEmptyTableIsSaidWithABeep) {
    struct Case {
        void (*screen)(Game&);
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {supplierInvoicesScreen, "--- Kreditorenrechnungen anzeigen ---",
         "ES SIND KEINE OFFENEN KREDITORENRECHNUNGEN VORHANDEN!!!"},
        {supplierInvoicePayment, "--- Kreditorenrechungen begleichen ---",
         "ES SIND KEINE OFFENEN KREDITORENRECHNUNGEN VORHANDEN!!!"},
        {customerInvoicesScreen, "--- Debitorenrechnungen anzeigen ---",
         "ES SIND KEINE OFFENEN DEBITORENRECHNUNGEN VORHANDEN!!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TestGame t;
        t.keys({Key::Space});
        EXPECT_FALSE(runsOutOfKeys([&] { c.screen(t.game()); }));
        const ScreenView v = t.screen();
        EXPECT_EQ(v.centredRow(4), c.title);
        EXPECT_EQ(v.text(10, 11, 1), "╒");
        EXPECT_EQ(v.text(70, 13, 1), "╛");
        EXPECT_EQ(v.centredRow(12), c.message);
        // The messages are 55 and 54 characters long, yet both start in column 13. That fits 40
        // minus half the length rounded down, 40 - 27.
        EXPECT_EQ(v.find(12, c.message), 13);
        EXPECT_EQ(v.role(13, 12), Role::Alert);
        EXPECT_EQ(beepCount(t), 1);
    }
}

TEST(CustomerInvoiceList, ShowsReceivablesLikeTheSupplierList) {
    TestGame t;
    // In order: invoice day, due day, last skonto day, currency, amount and rate. Days 5, 35 and
    // 15 print as 06.01., 05.02. and 16.01.1993; the printed row puts the skonto date before the
    // due date, the reverse of the order here.
    Receivable r{5, 35, 15, 8, 90000.0, 2.5};
    appendRecord(t.state().receivables, t.state().receivableCount, r);
    t.keys({Key::Space});
    customerInvoicesScreen(t.game());
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(6, 9, 73),
              "06.01.1993 2.50 % Skonto bis 16.01.1993 05.02.1993        90000.00 Rubel ");
    EXPECT_EQ(v.text(4, 9, 1), "░");
    EXPECT_EQ(v.text(79, 10, 1), "┘");
}

TEST(SupplierInvoiceList, ALongListIsShownPageByPage) {
    TestGame t;
    // An amount of 100 times its number identifies an invoice on the screen, so the checks can
    // tell which one a row holds.
    for (int i = 1; i <= 15; ++i) addInvoice(t.state(), i * 100.0);
    EXPECT_TRUE(runsOutOfKeys([&] { supplierInvoicesScreen(t.game()); }));
    ScreenView v = t.screen();
    EXPECT_EQ(v.text(5, 21, 1), "└");  // twelve invoices fit above the status line
    EXPECT_EQ(v.text(76, 8, 3), "───");
    EXPECT_EQ(v.text(76, 21, 3), "─↓─");  // more follows
    EXPECT_EQ(v.text(64, 9, 12), "  100.00 ECU");
    EXPECT_EQ(v.text(64, 20, 12), " 1200.00 ECU");
    EXPECT_EQ(v.trimmedRow(25), "Weiter mit [SPACE]!!!  ZURÜCK mit [ESCAPE]  Seite 1 von 2");

    TestGame u;
    for (int i = 1; i <= 15; ++i) addInvoice(u.state(), i * 100.0);
    // The first Space turns to page 2; the second is pressed on the last page and therefore leaves
    // the screen.
    u.keys({Key::Space, Key::Space});
    EXPECT_FALSE(runsOutOfKeys([&] { supplierInvoicesScreen(u.game()); }));
    const ScreenView w = u.screen();
    EXPECT_EQ(w.text(64, 9, 12), " 1300.00 ECU");
    EXPECT_EQ(w.text(64, 11, 12), " 1500.00 ECU");
    EXPECT_EQ(w.role(6, 11), Role::Secondary);  // invoice 15 is odd
    // Page 2 has invoices 13 to 15 on rows 9 to 11. The frame keeps its full height, so row 12,
    // which held invoice 4 on page 1, has to be blank now.
    EXPECT_EQ(w.text(6, 12, 73), std::string(73, ' '));
    EXPECT_EQ(w.text(5, 21, 1), "└");
    EXPECT_EQ(w.text(76, 8, 3), "─↑─");
    EXPECT_EQ(w.text(76, 21, 3), "───");
}

TEST(InvoicePaymentScreen, TheArrowStopsAtBothEndsAndEscapeChangesNothing) {
    TestGame t;
    for (double a : {100.0, 200.0, 300.0}) addInvoice(t.state(), a);
    // The copy gives the later games the same three invoices and is what the state is compared
    // with after Escape.
    const GameState before = t.state();
    t.scan({Key::Up});
    EXPECT_TRUE(runsOutOfKeys([&] { supplierInvoicePayment(t.game()); }));
    EXPECT_EQ(t.screen().text(1, 9, 2), "->");
    EXPECT_EQ(t.screen().centredRow(25),
              "Mit [↑] und [↓] zu begleichende Rechnung auswählen oder ZURÜCK mit [ESCAPE]");
    EXPECT_EQ(t.screen().role(1, 9), Role::Normal);

    TestGame u;
    u.state() = before;
    u.scan({Key::End, Key::Down});
    EXPECT_TRUE(runsOutOfKeys([&] { supplierInvoicePayment(u.game()); }));
    EXPECT_EQ(u.screen().text(1, 11, 2), "->");
    EXPECT_EQ(u.screen().text(1, 9, 2), "  ");

    TestGame w;
    w.state() = before;
    w.scan({Key::Down, Key::Home});
    // A letter means nothing to this list and is passed over without a beep; Escape then ends the
    // screen.
    w.keys({'x', Key::Escape});
    EXPECT_FALSE(runsOutOfKeys([&] { supplierInvoicePayment(w.game()); }));
    EXPECT_EQ(w.screen().text(1, 9, 2), "->");
    EXPECT_EQ(beepCount(w), 0);
    EXPECT_TRUE(w.state() == before);
}

// Invoice 2 is paid within its skonto period: 200.00 less 3 % is 194.00. The screen stays open
// because two invoices remain.
TEST(InvoicePaymentScreen, PayingTheChosenInvoiceShowsTheRestAgain) {
    TestGame t;
    for (double a : {100.0, 200.0, 300.0}) addInvoice(t.state(), a);
    t.ext(Key::Down);
    t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { supplierInvoicePayment(t.game()); }));
    ASSERT_EQ(t.state().payableCount, 2);
    // Records are numbered from 1 and stay without gaps, so paying number 2 moves the third
    // invoice into slot 2.
    EXPECT_DOUBLE_EQ(t.state().payables[2].amount, 300.0);
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(1, 9, 2), "->");  // the cursor starts on invoice 1 again
    EXPECT_EQ(v.text(64, 10, 12), "  300.00 ECU");
    EXPECT_EQ(v.text(5, 11, 1), "└");
    EXPECT_EQ(v.text(33, 23, 13), "    999806.00");  // 1000000 - 194
}

// 10000.00 less 3 % skonto is 9700.00, which leaves 990300.00 of the 1000000.00. With nothing left
// to choose, the screen returns without an Escape.
TEST(InvoicePaymentScreen, AfterPayingTheOnlyInvoiceTheScreenCloses) {
    TestGame t;
    addInvoice(t.state(), 10000.0);
    t.keys({Key::Return});
    EXPECT_FALSE(runsOutOfKeys([&] { supplierInvoicePayment(t.game()); }));
    EXPECT_EQ(t.state().payableCount, 0);
    EXPECT_DOUBLE_EQ(t.state().capital, 990300.0);
}

// Even less 3 % skonto, 1940000.00 would be due, more than the starting capital. The reason names
// the money that is short: dollars for an invoice in currency 4, capital for one in currency 1.
TEST(InvoicePaymentScreen, TooLittleMoneyIsRefusedOnRow18AndTheListComesBack) {
    struct Case {
        uint8_t currency;
        const char* reason;
    };
    for (const Case& c :
         {Case{4, "Sie haben nicht genug US Dollar"}, Case{1, "Sie haben nicht genug Kapital"}}) {
        SCOPED_TRACE(c.reason);
        TestGame t;
        addInvoice(t.state(), 2000000.0, c.currency);
        const GameState before = t.state();
        t.keys({Key::Return});
        EXPECT_TRUE(runsOutOfKeys([&] { supplierInvoicePayment(t.game()); }));
        const ScreenView v = t.screen();  // follows what the console shows
        EXPECT_EQ(v.centredRow(18), c.reason);
        EXPECT_EQ(v.role(v.find(18, c.reason), 18), Role::Alert);
        EXPECT_EQ(v.text(30, 25, 21), "Weiter mit [SPACE]!!!");
        EXPECT_EQ(beepCount(t), 1);
        EXPECT_TRUE(t.state() == before);

        t.keys({Key::Space});
        EXPECT_TRUE(runsOutOfKeys([&] { supplierInvoicePayment(t.game()); }));
        // The view is no snapshot, so these checks read the screen as the second run left it.
        // Columns start at 1, so a find result of 0 means the message is no longer on the row.
        EXPECT_EQ(v.text(1, 9, 2), "->");
        EXPECT_EQ(v.find(18, c.reason), 0);
    }
}

// With twelve rows for fifteen invoices, End puts number 15 on row 20 and number 15 - 12 + 1 = 4
// on row 9. Colours and overdue marks must move with the invoice and not stay with the row.
TEST(InvoicePaymentScreen, ALongListScrollsWithTheArrow) {
    TestGame t;
    t.state().dayNumber = 32;
    // On day 32 only invoice 15, due on day 30, is overdue; the others are due on day 40. The F
    // must thus appear on row 20 and not on row 19.
    for (int i = 1; i <= 15; ++i)
        addInvoice(t.state(), i * 100.0, 1, static_cast<DayNumber>(i == 15 ? 30 : 40));
    t.scan({Key::End});
    EXPECT_TRUE(runsOutOfKeys([&] { supplierInvoicePayment(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(1, 20, 2), "->");
    EXPECT_EQ(v.text(64, 20, 12), " 1500.00 ECU");
    EXPECT_EQ(v.text(64, 9, 12), "  400.00 ECU");
    EXPECT_EQ(v.role(6, 9), Role::Normal);  // invoice 4 keeps its colour
    EXPECT_EQ(v.text(4, 20, 1), "F");
    EXPECT_EQ(v.text(4, 19, 1), "░");
    EXPECT_EQ(v.text(5, 21, 1), "└");
    EXPECT_EQ(v.text(76, 8, 3), "─↑─");  // invoices 1 to 3 are above
    EXPECT_EQ(v.text(76, 21, 3), "───");
}

}  // namespace
