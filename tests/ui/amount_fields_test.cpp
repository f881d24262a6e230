// Amounts as large as a save may hold stay inside the fields the screens give
// them: the same screen with ordinary amounts and with extreme ones differs only
// inside those fields, so no frame, label or neighbouring column is overwritten.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "finance/bank_credit.h"
#include "finance/currencies.h"
#include "finance/invoices.h"
#include "finance/shares.h"
#include "plant/facilities.h"
#include "purchasing/open_orders.h"
#include "purchasing/price_lists.h"
#include "purchasing/purchase_orders.h"
#include "sales/open_customer_orders.h"
#include "sales/sales_conditions.h"
#include "state/domains.h"
#include "support/menu_run.h"
#include "support/records.h"
#include "support/test_game.h"

namespace {

// A field of `width` cells from (x, y).
struct Span {
    int x, y, width;
    // The right end is exclusive: {30, 12, 15} covers columns 30 to 44 of row 12.
    bool holds(int cx, int cy) const { return cy == y && cx >= x && cx < x + width; }
};

// One screen to be drawn twice, with ordinary and with extreme amounts. `fields` works both ways:
// cells outside it must stay the same, and each span in it must show a different text. A change in
// `put` that reaches another place on the screen therefore needs its own span.
struct Case {
    const char* screen;
    // Puts the amounts into a new game: ordinary ones, or the largest a save may hold.
    std::function<void(GameState&, bool extreme)> put;
    // Opens the screen directly, without the menus and with no key waiting.
    std::function<void(Game&)> open;
    std::vector<Span> fields;
};

constexpr double kHuge = kMoneyLimit;  // 1e30: 31 digits before the point

PurchaseOrder rawOrder(double total) {
    PurchaseOrder o;
    o.location = 4;
    o.item = 1;
    o.quantity = 100;
    o.deliveryDay = 20;
    // Kept in step with the quantity of 100: a total of 1425 gives a unit price of 14.25.
    o.unitPriceLocal = total / 100;
    o.invoiceTotalLocal = total;
    return o;
}

const std::vector<Case>& cases() {
    // Built on the first call and shared from then on, so callers may keep references to the
    // cases.
    static const std::vector<Case> all = {
        {"FI34 Devisenbestand",
         [](GameState& s, bool x) {
             // In these lambdas x is the flag for extreme amounts, not a column. The holding and
             // the rate belong to different currencies, so the huge holding is still converted at
             // an ordinary rate.
             s.currencyHolding[4] = x ? kHuge : 1226.0;
             s.exchangeRate[5] = x ? 1e12 : 4000.0;
         },
         currencyHoldingsScreen,
         {{30, 12, 15}, {45, 13, 10}, {59, 12, 11}, {59, 18, 10}}},
        {"FI22 Kredit tilgen",
         [](GameState& s, bool x) { s.bankCredit = x ? kHuge : 5000.0; },
         repayCreditScreen,
         {{39, 12, 16}, {61, 23, 10}}},
        {"FI21 Kredit aufnehmen",
         [](GameState& s, bool x) {
             // Debt and limit rise together, so the debt does not exceed the limit in either
             // variant.
             s.bankCredit = x ? kHuge : 5000.0;
             s.creditLimit = x ? kHuge : 1e7;
         },
         takeCreditScreen,
         {{34, 12, 21}, {39, 13, 16}, {61, 23, 10}}},
        {"FI31 Aktienbestand",
         [](GameState& s, bool x) { s.sharePrice[1] = x ? kHuge : 123.45; },
         shareHoldingsScreen,
         {{60, 6, 8}}},
        {"FI32 Aktien kaufen",
         [](GameState& s, bool x) { s.sharePrice[1] = x ? kHuge : 123.45; },
         buySharesScreen,
         {{40, 6, 10}}},
        {"FI11 Kreditorenrechnungen",
         [](GameState& s, bool x) { addPayable(s, 1, 4, x ? kHuge : 1226.0, 1); },
         supplierInvoicesScreen,
         {{56, 9, 16}}},
        {"VE30 Offene Aufträge",
         [](GameState& s, bool x) { addCustomerOrder(s, 2, 1, 1, 10, 40, x ? kHuge : 100.0); },
         openCustomerOrdersScreen,
         {{60, 9, 10}}},
        {"EI41 Offene Rohstoffbestellungen",
         [](GameState& s, bool x) {
             appendRecord(s.rawOrders, s.rawOrderCount, rawOrder(x ? kHuge : 1425.0));
         },
         [](Game& g) { openOrderList(g, GoodsClass::RawMaterial); },
         {{50, 9, 16}}},
        {"VE22 Verkaufspreise",
         [](GameState& s, bool x) { s.salesPrice[1] = x ? kHuge : 950.0; },
         salesPricesScreen,
         {{35, 9, 10}}},
        {"VE21 Werbung",
         [](GameState& s, bool x) {
             // The office is rented in both variants; only the budget may make the two screens
             // differ.
             s.rentedFacilities[1][kSalesOffice] = 1;
             s.advertisingBudget[1] = x ? 1e12 : 5000.0;
         },
         advertisingScreen,
         {{40, 9, 10}}},
        {"EI51 Rohstoffpreise",
         [](GameState& s, bool x) {
             // Indexes 1 and 8 appear at columns 13 and 69. That is 56 columns for seven steps, or
             // 8 each, exactly the width of a field, so there is no gap to absorb a longer number.
             s.supplierRawPrice[1][1] = x ? kHuge : 977.14;
             s.supplierRawPrice[8][1] = x ? kHuge : 1639.34;
         },
         rawPriceList,
         {{13, 7, 8}, {69, 7, 8}}},
        {"EI53 Maschinenpreise",
         [](GameState& s, bool x) { s.machinePrice[1] = x ? kHuge : 20000.0; },
         machinePriceList,
         {{25, 12, 10}}},
        {"AN20 Kaufen",
         [](GameState& s, bool x) {
             // The base price reaches the rows of all eight locations, which is why rows 9 to 16
             // are listed although the cost factor is raised for location 1 alone.
             s.facilityBasePrice[kRawMaterialStore] = x ? INT32_MAX : 100000;
             s.locationCostFactor[1] = x ? 100.0 : 1.0;  // the highest price of all
         },
         [](Game& g) { facilityPurchase(g, kRawMaterialStore); },
         {{61, 9, 10},
          {61, 10, 10},
          {61, 11, 10},
          {61, 12, 10},
          {61, 13, 10},
          {61, 14, 10},
          {61, 15, 10},
          {61, 16, 10}}},
        {"EI21 Bestellmenge",
         [](GameState& s, bool x) {
             // Rented in both variants, as for advertising, so that the price is the one
             // difference.
             s.rentedFacilities[1][kPurchasingOffice] = 1;
             s.supplierRawPrice[1][1] = x ? kHuge : 977.14;
         },
         [](Game& g) { purchaseOrderDialog(g, GoodsClass::RawMaterial, 1, 1); },
         {{38, 14, 15}}},
        {"EI21 Lieferanten",
         [](GameState& s, bool x) { s.supplierRawPrice[1][1] = x ? kHuge : 977.14; },
         [](Game& g) { orderLocationChooser(g, GoodsClass::RawMaterial, 1); },
         {{65, 9, 9}}},
    };
    return all;
}

TextBuffer firstWaitOf(const Case& c, bool extreme) {
    // A fresh game with the default seed for each run: the two screens start from equal states,
    // and what differs comes from `put`.
    TestGame t;
    c.put(t.state(), extreme);
    // No keys are queued, so the screen draws itself and stops at its first wait, which is the
    // picture to compare.
    EXPECT_TRUE(runsOutOfKeys([&] { c.open(t.game()); }));
    return t.console().screen();
}

// Compares the two pictures cell by cell outside the fields, then text by text inside them. The
// second half matters as much as the first: a screen that ignored the amount would pass the first
// check without testing anything.
TEST(AmountFields, HugeAmountsChangeNothingButTheirOwnFields) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.screen);
        const TextBuffer ordinary = firstWaitOf(c, false);
        const TextBuffer extreme = firstWaitOf(c, true);
        const ScreenView shown(extreme);
        int outside = 0;
        for (int y = 1; y <= 25; ++y) {
            for (int x = 1; x <= 80; ++x) {
                bool inField = false;
                // One hit is enough, as a cell may lie in any of the case's spans.
                for (const Span& f : c.fields) inField = inField || f.holds(x, y);
                const Cell a = ordinary.at(x, y);
                const Cell b = extreme.at(x, y);
                // The attribute counts too, so a label that keeps its letters but changes colour
                // is reported.
                if (!inField && (a.ch != b.ch || a.attr != b.attr)) {
                    // The count goes on past 5 while the single reports stop, since one shifted
                    // row could produce dozens.
                    if (++outside <= 5) ADD_FAILURE() << "changed at (" << x << ", " << y << ")";
                }
            }
        }
        if (outside > 0) {
            // The extreme screen is printed whole, because positions alone do not show what ran
            // over.
            std::string rows;
            for (int y = 1; y <= 25; ++y) rows += shown.row(y) + "\n";
            ADD_FAILURE() << outside << " cells changed outside the fields:\n" << rows;
        }
        // Each field shows the extreme value itself.
        for (const Span& f : c.fields)
            EXPECT_NE(shown.text(f.x, f.y, f.width), ScreenView(ordinary).text(f.x, f.y, f.width))
                << "field at (" << f.x << ", " << f.y << ")";
    }
}

TEST(AmountFields, TheLargestAmountsReadInPowersOfTen) {
    {
        TestGame t;
        t.state().currencyHolding[4] = kHuge;
        EXPECT_TRUE(runsOutOfKeys([&] { currencyHoldingsScreen(t.game()); }));
        const ScreenView v = t.screen();
        // The number fills its 15 cells exactly: nine decimals and the four characters of the
        // exponent.
        EXPECT_EQ(v.text(30, 12, 15), "1.000000000E+30");
        // 1E+30 / 1.226 is 8.15661E+29, with five decimals because this field has 11 cells.
        EXPECT_EQ(v.text(59, 12, 11), "8.15661E+29");  // at 1.226 US Dollar per ECU
        // Column 70 is the first one after the field (59 + 11), so the frame must still stand
        // there.
        EXPECT_EQ(v.text(70, 12, 1), "│");
    }
    {
        TestGame t;
        t.state().bankCredit = kHuge;
        EXPECT_TRUE(runsOutOfKeys([&] { repayCreditScreen(t.game()); }));
        const ScreenView v = t.screen();
        // The label takes 18 cells, so the amount starts at column 39 and has 16 cells, the same
        // span as in the case list. ECU still follows it.
        EXPECT_EQ(v.text(21, 12, 38), "LAUFENDER KREDIT: 1.0000000000E+30 ECU");
        EXPECT_EQ(v.text(60, 12, 1), "│");
    }
    {
        // Here the next location's entry would hide what does not fit, and the price
        // would read as its first eight digits.
        TestGame t;
        t.state().supplierRawPrice[1][1] = kHuge;
        EXPECT_TRUE(runsOutOfKeys([&] { rawPriceList(t.game()); }));
        // Eight cells leave room for two decimals, and the exponent stays visible.
        EXPECT_EQ(t.screen().text(13, 7, 8), "1.00E+30");
    }
}

}  // namespace
