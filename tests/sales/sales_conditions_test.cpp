/*
 * Plays the three screens where the player sets the selling conditions: advertising budgets, sales
 * prices and payment terms. The first two are lists of eight lines in which Return opens a field
 * beside the line, a second Return stores the entry and the cursor moves on, and Escape leaves.
 * The payment terms have no list: three fields are asked in turn, a refused entry is asked again,
 * and the screen returns after the third. Keys are queued before the run, and a test that stops
 * them early reads the screen at that field.
 */
#include "sales/sales_conditions.h"

#include <gtest/gtest.h>

#include <string>

#include "sales/sales_screen_support.h"
#include "support/menu_run.h"
#include "support/test_game.h"

namespace {

// The line under the cursor is the one written in Normal.
int cursorRow(const ScreenView& v) {
    // Gives 0 for no marked row and -1 for several, so a match with a row number also proves that
    // just one line is marked.
    int found = 0;
    for (int y = 9; y <= 16; ++y)
        if (v.role(16, y) == Role::Normal) found = found == 0 ? y : -1;
    return found;
}

TEST(AdvertisingScreen, ListsTheBudgetOfEveryLocation) {
    TestGame t;
    // Location 4 is New York, on row 12. The budget is set directly in the state, as this test is
    // about the display alone.
    t.state().rentedFacilities[4][kSalesOffice] = 1;
    t.state().advertisingBudget[4] = 25000;
    EXPECT_TRUE(runsOutOfKeys([&] { advertisingScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Werbungsausgaben festlegen ---");
    EXPECT_EQ(v.trimmedRow(25), "Mit [↑] und [↓] Standort auswählen oder ZURÜCK mit [ESCAPE]");
    EXPECT_EQ(v.text(15, 8, 1), "╒");
    EXPECT_EQ(v.text(65, 17, 1), "╛");
    EXPECT_EQ(v.text(16, 9, 6), "London");
    EXPECT_EQ(v.text(40, 9, 14), "      0.00 ECU");
    EXPECT_EQ(v.text(16, 12, 8), "New York");
    EXPECT_EQ(v.text(40, 12, 14), "  25000.00 ECU");
    EXPECT_EQ(v.text(16, 16, 6), "Moskau");
    EXPECT_EQ(cursorRow(v), 9);
    EXPECT_EQ(v.role(40, 9), Role::Normal);
    EXPECT_EQ(v.role(40, 12), Role::Highlight);
}

TEST(AdvertisingScreen, WithoutASalesOfficeAnywhereNoBudgetCanBeEntered) {
    TestGame t;
    t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { advertisingScreen(t.game()); }));
    ScreenView v = t.screen();
    // Over the list, without a window of its own.
    EXPECT_EQ(v.find(12, "SIE HABEN KEIN VERTRIEBSBÜRO IN London!!!"), 20);
    // The message starts on column 20 and covers the rest of the line. Of New York, which starts
    // on column 16, the first word is still visible.
    EXPECT_EQ(v.text(16, 12, 3), "New");
    EXPECT_EQ(v.role(v.find(12, "SIE"), 12), Role::Alert);
    EXPECT_TRUE(v.blink(v.find(12, "SIE"), 12));
    EXPECT_EQ(v.trimmedRow(25), "Weiter mit [SPACE]!!!");

    TestGame all;
    const GameState before = shownState(all);
    // One round per location: Return brings the message, the digits and the second Return have no
    // effect while it waits, Space closes it and Down goes to the next line. A budget stored in
    // any round would show in the comparison of the states.
    for (int l = 1; l <= kLocations; ++l) {
        all.keys({Key::Return});
        all.type("5000");  // typed digits are no key of the list
        all.keys({Key::Return, Key::Space});
        all.scan({Key::Down});
    }
    all.keys({Key::Escape});
    EXPECT_FALSE(runsOutOfKeys([&] { advertisingScreen(all.game()); }));
    EXPECT_EQ(all.state(), before);
    // After the message the list is whole again and the help is back.
    const ScreenView after = all.screen();
    EXPECT_EQ(after.text(16, 12, 8), "New York");
    // These columns were under the message, so blanks here prove that the line was drawn again and
    // not just its name.
    EXPECT_EQ(after.text(24, 12, 16), "                ");
    EXPECT_EQ(after.trimmedRow(25), "Mit [↑] und [↓] Standort auswählen oder ZURÜCK mit [ESCAPE]");
}

TEST(AdvertisingScreen, ABudgetIsEnteredBesideItsLocationAndTheCursorMovesOn) {
    TestGame t;
    t.state().ownedFacilities[2][kSalesOffice] = 1;
    t.scan({Key::Down});
    t.keys({Key::Return});
    // No Return follows, so the field is still open at the end, and its place, colour and cursor
    // can be checked.
    t.type("1");
    EXPECT_TRUE(runsOutOfKeys([&] { advertisingScreen(t.game()); }));
    ScreenView v = t.screen();
    EXPECT_EQ(v.text(55, 10, 1), "1");
    EXPECT_EQ(v.role(55, 10), Role::Secondary);
    EXPECT_TRUE(v.cursorVisible());

    // The same entry carried through. The amount now stands in the list, and the cursor has moved
    // from row 10 to row 11.
    TestGame u;
    u.state().ownedFacilities[2][kSalesOffice] = 1;
    u.scan({Key::Down});
    u.keys({Key::Return});
    u.type("25000");
    u.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { advertisingScreen(u.game()); }));
    EXPECT_DOUBLE_EQ(u.state().advertisingBudget[2], 25000.0);
    const ScreenView w = u.screen();
    EXPECT_EQ(w.text(40, 10, 14), "  25000.00 ECU");
    EXPECT_EQ(cursorRow(w), 11);
}

TEST(ConditionLists, TheCursorWrapsAroundAtBothEnds) {
    using ScreenFn = void (*)(Game&);
    // Both lists have eight lines on rows 9 to 16 and share their cursor rules, so one loop covers
    // them. Up from row 9 goes to 16, and Down from row 16 goes to 9.
    for (ScreenFn screen : {ScreenFn{advertisingScreen}, ScreenFn{salesPricesScreen}}) {
        TestGame up;
        up.scan({Key::Up});
        EXPECT_TRUE(runsOutOfKeys([&] { screen(up.game()); }));
        EXPECT_EQ(cursorRow(up.screen()), 16);

        TestGame down;
        down.scan({Key::End, Key::Down});
        EXPECT_TRUE(runsOutOfKeys([&] { screen(down.game()); }));
        EXPECT_EQ(cursorRow(down.screen()), 9);

        TestGame home;
        home.scan({Key::Down, Key::Down, Key::Home});
        EXPECT_TRUE(runsOutOfKeys([&] { screen(home.game()); }));
        EXPECT_EQ(cursorRow(home.screen()), 9);
    }
}

TEST(ConditionLists, AfterTheLastLineTheCursorIsOnTheFirst) {
    TestGame ads;
    // A budget needs a sales office at its location, here the last one in the list. The price list
    // below needs no such preparation.
    ads.state().rentedFacilities[8][kSalesOffice] = 1;
    ads.scan({Key::End});
    ads.keys({Key::Return});
    ads.type("700");
    ads.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { advertisingScreen(ads.game()); }));
    EXPECT_DOUBLE_EQ(ads.state().advertisingBudget[8], 700.0);
    // Moving on after an entry wraps as well: from row 16 the cursor goes to row 9.
    EXPECT_EQ(cursorRow(ads.screen()), 9);

    TestGame prices;
    prices.scan({Key::End});
    prices.keys({Key::Return});
    prices.type("12");
    prices.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { salesPricesScreen(prices.game()); }));
    EXPECT_DOUBLE_EQ(prices.state().salesPrice[8], 12.0);
    EXPECT_EQ(cursorRow(prices.screen()), 9);
}

TEST(SalesPricesScreen, APriceOf40000IsStoredAs40000Point00) {
    TestGame t;
    t.keys({Key::Return});
    t.type("40000");
    t.keys({Key::Return, Key::Escape});
    EXPECT_FALSE(runsOutOfKeys([&] { salesPricesScreen(t.game()); }));
    // Compared exactly, not within a tolerance: the typed whole number must arrive without any
    // rounding.
    EXPECT_EQ(t.state().salesPrice[1], 40000.0);
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Verkaufspreise festlegen ---");
    EXPECT_EQ(v.text(16, 9, 14), "Waschmaschinen");
    EXPECT_EQ(v.text(35, 9, 14), "  40000.00 ECU");
    EXPECT_EQ(v.text(16, 13, 13), "Spülmaschinen");
    EXPECT_EQ(v.text(35, 16, 14), "      0.00 ECU");
    EXPECT_EQ(v.trimmedRow(25), "");
    EXPECT_EQ(cursorRow(v), 10);
}

TEST(SalesPricesScreen, AnEmptyEntryStoresZeroAndTheFieldTakesFiveDigits) {
    TestGame t;
    t.state().salesPrice[1] = 500;
    t.state().salesPrice[2] = 500;
    // The first Return opens the field of goods 1 and the second ends it empty, which stores 0
    // instead of keeping the 500. The cursor moves on, and the third opens the field of goods 2.
    t.keys({Key::Return, Key::Return, Key::Return});
    t.type("1234567");
    t.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { salesPricesScreen(t.game()); }));
    EXPECT_EQ(t.state().salesPrice[1], 0.0);
    // The field is full after five digits, so the 6 and the 7 are dropped and 12345 is stored.
    EXPECT_EQ(t.state().salesPrice[2], 12345.0);
}

// Queues the entries, each ended with Return (nullptr: Return alone).
void enter(TestGame& t, const std::vector<const char*>& entries) {
    // The entries go to the end of the queue in their order, so one call can answer several
    // fields. An entry of nullptr accepts the default shown in the field.
    for (const char* e : entries) {
        if (e) t.type(e);
        t.keys({Key::Return});
    }
}

// Payment terms: the three fields in turn, each with its help on row 25.
TEST(PaymentTermsScreen, AsksForTheThreeFieldsWithTheirHelp) {
    TestGame t;
    EXPECT_TRUE(runsOutOfKeys([&] { paymentTermsScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Zahlungsbedingungen festlegen ---");
    EXPECT_EQ(v.text(10, 10, 1), "╒");
    EXPECT_EQ(v.text(70, 14, 1), "╛");
    EXPECT_EQ(v.text(11, 11, 17), "ZAHLUNGSFRIST: 0 ");
    EXPECT_EQ(v.text(11, 12, 12), "SKONTOSATZ: ");
    EXPECT_EQ(v.text(11, 13, 13), "SKONTOFRIST: ");
    EXPECT_EQ(v.trimmedRow(25),
              "Bitte geben Sie die Zahlungsfrist ein, die Sie Ihren Kunden gewähren wollen");
    // The label with its space is 15 wide and starts on column 11, so the entry begins on 26, over
    // the default 0.
    EXPECT_EQ(v.cursorX(), 26);
    EXPECT_EQ(v.cursorY(), 11);

    TestGame rate;
    rate.state().skontoRate = 2.5;
    rate.type("30");
    rate.keys({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { paymentTermsScreen(rate.game()); }));
    const ScreenView r = rate.screen();
    EXPECT_EQ(r.text(11, 12, 16), "SKONTOSATZ: 2.50");
    EXPECT_EQ(r.trimmedRow(25),
              "Bitte geben Sie den Skontosatz ein, den Sie Ihren Kunden gewähren wollen");

    // The Return alone passes the rate with its default, which brings the third field and its
    // help.
    TestGame days;
    enter(days, {"30", nullptr});
    EXPECT_TRUE(runsOutOfKeys([&] { paymentTermsScreen(days.game()); }));
    EXPECT_EQ(days.screen().trimmedRow(25),
              "Bitte geben Sie die Skontofrist ein, die Sie Ihren Kunden gewähren wollen");
}

TEST(PaymentTermsScreen, APaymentTermOf30AcceptsSkontoPeriodsUpTo29) {
    // The skonto period must be shorter than the payment term. The values cover both ends of the
    // range, 0 and 29, and two in between.
    for (int days : {0, 1, 15, 29}) {
        TestGame t;
        const std::string d = std::to_string(days);
        enter(t, {"30", "2", d.c_str()});
        EXPECT_FALSE(runsOutOfKeys([&] { paymentTermsScreen(t.game()); })) << days;
        EXPECT_EQ(t.state().paymentTermDays, 30);
        EXPECT_EQ(t.state().skontoRate, 2.0);
        EXPECT_EQ(t.state().skontoDays, days);
        EXPECT_EQ(beepCount(t), 0);
    }
    // 30 is the first value refused for a term of 30. It brings a beep, the stored 12 stays, and
    // the field is open again.
    TestGame t;
    t.state().skontoDays = 12;
    enter(t, {"30", "2", "30"});
    EXPECT_TRUE(runsOutOfKeys([&] { paymentTermsScreen(t.game()); }));
    EXPECT_EQ(beepCount(t), 1);
    EXPECT_EQ(t.state().skontoDays, 12);
    // Asked again with the value first shown as the default.
    EXPECT_EQ(t.screen().text(11, 13, 15), "SKONTOFRIST: 12");

    TestGame again;
    // 30 and 99 are refused with a beep each, and 29 is then taken: two beeps in all.
    enter(again, {"30", "2", "30", "99", "29"});
    EXPECT_FALSE(runsOutOfKeys([&] { paymentTermsScreen(again.game()); }));
    EXPECT_EQ(again.state().skontoDays, 29);
    EXPECT_EQ(beepCount(again), 2);
}

TEST(PaymentTermsScreen, WithoutAPaymentTermOnlyNoSkontoPeriodIsPossible) {
    TestGame t;
    // With a term of 0 no period above 0 is possible, so 5 and 1 are each refused with a beep. The
    // Return alone then accepts the default 0 and ends the screen.
    enter(t, {"0", "0", "5", "1", nullptr});
    t.state().skontoDays = 0;
    EXPECT_FALSE(runsOutOfKeys([&] { paymentTermsScreen(t.game()); }));
    EXPECT_EQ(beepCount(t), 2);
    EXPECT_EQ(t.state().paymentTermDays, 0);
    EXPECT_EQ(t.state().skontoDays, 0);
}

TEST(PaymentTermsScreen, ASkontoRateAboveThreeIsAskedForAgainWithoutABeep) {
    TestGame t;
    t.state().skontoRate = 1;
    // A refused rate brings no beep, unlike a refused skonto period. The signs of it are the
    // cursor still on row 12 and the old rate 1.00 shown again.
    enter(t, {"30", "4"});
    EXPECT_TRUE(runsOutOfKeys([&] { paymentTermsScreen(t.game()); }));
    EXPECT_EQ(t.state().skontoRate, 1.0);
    EXPECT_EQ(t.screen().text(11, 12, 16), "SKONTOSATZ: 1.00");
    EXPECT_EQ(t.screen().cursorY(), 12);
    EXPECT_EQ(beepCount(t), 0);

    TestGame again;
    // 3 is the highest rate accepted. The 10 then answers the third field, so the screen returns.
    enter(again, {"30", "4", "3", "10"});
    EXPECT_FALSE(runsOutOfKeys([&] { paymentTermsScreen(again.game()); }));
    EXPECT_EQ(again.state().skontoRate, 3.0);
    EXPECT_EQ(beepCount(again), 0);
}

TEST(PaymentTermsScreen, ReturnOnUntouchedDefaultsKeepsThemEvenAFractionalRate) {
    TestGame t;
    t.state().paymentTermDays = 45;
    t.state().skontoRate = 2.5;
    t.state().skontoDays = 14;
    const GameState before = shownState(t);
    // A Return without typing keeps the stored value here, whereas an empty entry in the price
    // list stores 0. The rate of 2.5 must come through with its fraction.
    enter(t, {nullptr, nullptr, nullptr});
    EXPECT_FALSE(runsOutOfKeys([&] { paymentTermsScreen(t.game()); }));
    EXPECT_EQ(t.state(), before);
    EXPECT_EQ(t.state().skontoRate, 2.5);
}

}  // namespace
