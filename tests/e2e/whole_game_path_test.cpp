// Whole stretches of a game as a player goes them, from the main menu through the
// game's own screens only: the facilities are rented, the staff hired, the machines and
// the goods ordered, and F1 moves the days on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "menus/main_menu.h"
#include "state/calendar.h"
#include "support/menu_run.h"
#include "support/test_game.h"

namespace {

constexpr int kStahl = 1, kElektronik = 2, kMilch = 7, kZucker = 8;
constexpr int kWaschmaschinen = 1;

// A player at the main menu: queues the keys of one step, then lets the main menu run
// them until it waits for the next key.
class Player {
  public:
    explicit Player(TestGame& t) : t_(t) {}

    void down(int times) {
        for (int i = 0; i < times; ++i) t_.ext(Key::Down);
    }
    void enter() { t_.keys({Key::Return}); }
    void escape() { t_.keys({Key::Escape}); }
    void line(const std::string& text) {
        t_.type(text);
        enter();
    }
    // The main menu's last entry, DIREKTWAHL, then the code.
    void direct(const std::string& code) {
        t_.ext(Key::End);
        enter();
        line(code);
    }
    // Entry `entry` (from 1) of the menu on the screen.
    void choose(int entry) {
        down(entry - 1);
        enter();
    }
    // F1 in the main menu: one day on. A month's turn shows its six report pages.
    void nextDay() {
        t_.ext(Key::F1);
        if (dateOfDay(t_.state().dayNumber + 1).day == 1)
            for (int page = 0; page < 6; ++page) t_.keys({Key::Space});
    }
    // Plays the queued keys in the main menu; it must end back there, every key used.
    void play() {
        ASSERT_TRUE(runsOutOfKeys([&] { mainMenu(t_.game()); }));
        ASSERT_EQ(t_.console().pendingKeys(), 0u);
        ASSERT_EQ(selectedMainMenuItem(t_.screen()), 1) << t_.screen().row(6);
    }

    // SY50: news messages off, so the days run without waiting for Space.
    void switchMessagesOff() {
        direct("sy50");
        enter();
        escape();
        play();
    }
    // AN10 (rent) or AN30 (buy), one kind at one location: how many, or for a production
    // building its product.
    void acquire(const std::string& code, int kind, int location, int quantityOrProduct) {
        direct(code);
        choose(kind);
        choose(location);
        if (kind == kProductionBuilding)
            choose(quantityOrProduct);
        else if (kind != kSalesOffice)
            line(std::to_string(quantityOrProduct));
        escape();
        play();
    }
    // PE10, EI23 and PR10 all choose a location, then the factory, then read a number.
    void factoryFigure(const std::string& code, int location, int factory, int figure) {
        direct(code);
        choose(location);
        choose(factory);
        line(std::to_string(figure));
        play();
    }
    // EI21: the raw material, its supplier's location, the quantity, J on the form.
    void orderRaw(int item, int location, int quantity) {
        direct("ei21");
        choose(item);
        choose(location);
        line(std::to_string(quantity));
        t_.keys({'J'});
        escape();
        play();
    }

  private:
    TestGame& t_;
};

// A washing-machine factory in Frankfurt is rented with its office and raw-material
// store, a finished-goods store is bought, and the factory is staffed, equipped, planned
// and fed with ordered Stahl and Elektronik; on the day the last of them arrives, it
// produces.
TEST(WholeGamePath, AFactoryRentedStaffedAndSuppliedThroughTheMenusProduces) {
    TestGame t;
    GameState& s = t.state();
    Player p(t);
    ASSERT_NO_FATAL_FAILURE(p.switchMessagesOff());
    EXPECT_EQ(s.showMessages, 0);
    const double capital = s.capital;

    ASSERT_NO_FATAL_FAILURE(p.acquire("an10", kPurchasingOffice, kFrankfurt, 1));
    ASSERT_NO_FATAL_FAILURE(p.acquire("an10", kRawMaterialStore, kFrankfurt, 1));
    ASSERT_NO_FATAL_FAILURE(p.acquire("an10", kProductionBuilding, kFrankfurt, kWaschmaschinen));
    EXPECT_EQ(s.rentedFacilities[kFrankfurt][kPurchasingOffice], 1);
    EXPECT_EQ(s.rentedFacilities[kFrankfurt][kRawMaterialStore], 1);
    ASSERT_EQ(factoryCount(s, kFrankfurt), 1);
    EXPECT_EQ(s.factoryProduct[kFrankfurt][1], kWaschmaschinen);
    EXPECT_EQ(s.payableCount, 0);  // renting is paid by the month, not now
    // The finished-goods store is bought, on invoice.
    ASSERT_NO_FATAL_FAILURE(p.acquire("an30", kFinishedGoodsStore, kFrankfurt, 1));
    EXPECT_EQ(s.ownedFacilities[kFrankfurt][kFinishedGoodsStore], 1);
    ASSERT_EQ(s.payableCount, 1);
    EXPECT_EQ(s.payables[1].kind, kPayableFacility);
    EXPECT_DOUBLE_EQ(s.payables[1].amount, 700000.0);
    EXPECT_DOUBLE_EQ(s.capital, capital);

    ASSERT_NO_FATAL_FAILURE(p.factoryFigure("pe10", kFrankfurt, 1, 20));
    EXPECT_EQ(s.factoryWorkers[kFrankfurt][1], 20);
    EXPECT_DOUBLE_EQ(s.capital, capital - 20 * 500.0);
    EXPECT_DOUBLE_EQ(s.monthOtherPersonnelCost, 20 * 500.0);

    ASSERT_NO_FATAL_FAILURE(p.factoryFigure("ei23", kFrankfurt, 1, 20));
    EXPECT_EQ(s.factoryMachines[kFrankfurt][1], 20);
    ASSERT_EQ(s.payableCount, 2);
    EXPECT_EQ(s.payables[2].kind, kPayableMachines);
    EXPECT_DOUBLE_EQ(s.payables[2].amount, 20 * 80000.0);

    ASSERT_NO_FATAL_FAILURE(p.orderRaw(kStahl, kFrankfurt, 500));
    ASSERT_NO_FATAL_FAILURE(p.orderRaw(kElektronik, kFrankfurt, 300));
    ASSERT_EQ(s.rawOrderCount, 2);
    int lastArrival = 0;
    double invoiced = 0;
    for (int i = 1; i <= 2; ++i) {
        lastArrival = std::max<int>(lastArrival, s.rawOrders[i].deliveryDay);
        invoiced += s.rawOrders[i].invoiceTotalLocal;
    }

    ASSERT_NO_FATAL_FAILURE(p.factoryFigure("pr10", kFrankfurt, 1, 200));
    EXPECT_EQ(s.factoryDailyOutput[kFrankfurt][1], 200);

    // Until both raw materials are in, the factory waits: nothing is made or used.
    while (s.dayNumber < lastArrival - 1) {
        p.nextDay();
        ASSERT_NO_FATAL_FAILURE(p.play()) << dateText(s.dayNumber);
        ASSERT_EQ(s.productStock[kFrankfurt][kWaschmaschinen], 0) << dateText(s.dayNumber);
    }
    EXPECT_EQ(s.rawOrderCount, 1);
    p.nextDay();
    ASSERT_NO_FATAL_FAILURE(p.play());
    ASSERT_EQ(s.dayNumber, lastArrival);
    EXPECT_EQ(s.rawOrderCount, 0);
    EXPECT_EQ(s.productStock[kFrankfurt][kWaschmaschinen], 200);
    EXPECT_EQ(s.rawStock[kFrankfurt][kStahl], 500 - 2 * 200);
    EXPECT_EQ(s.rawStock[kFrankfurt][kElektronik], 300 - 200);
    ASSERT_EQ(s.payableCount, 4);  // the store, the machines and the two deliveries
    EXPECT_NEAR(s.payables[3].amount + s.payables[4].amount, invoiced, 1e-6);

    // What is left makes no second day's output, and nothing is used up for it.
    p.nextDay();
    ASSERT_NO_FATAL_FAILURE(p.play());
    EXPECT_EQ(s.productStock[kFrankfurt][kWaschmaschinen], 200);
    EXPECT_EQ(s.rawStock[kFrankfurt][kStahl], 100);
}

// Purchasing and logistics: an office and stores rented in London,
// two orders placed, one cancelled for its fee, the other delivered with its invoice,
// and part of the goods shipped to a store rented in New York.
TEST(WholeGamePath, OrderedGoodsArriveACancelledOrderCostsItsFeeAndATransportArrives) {
    TestGame t;
    GameState& s = t.state();
    Player p(t);
    ASSERT_NO_FATAL_FAILURE(p.switchMessagesOff());
    const double capital = s.capital;

    ASSERT_NO_FATAL_FAILURE(p.acquire("an10", kPurchasingOffice, kLondon, 1));
    ASSERT_NO_FATAL_FAILURE(p.acquire("an10", kRawMaterialStore, kLondon, 1));
    ASSERT_NO_FATAL_FAILURE(p.acquire("an10", kRawMaterialStore, kNewYork, 1));

    const int milchSupply = s.supplierRawSupply[kLondon][kMilch];
    ASSERT_NO_FATAL_FAILURE(p.orderRaw(kMilch, kLondon, 500));
    ASSERT_NO_FATAL_FAILURE(p.orderRaw(kZucker, kLondon, 100));
    ASSERT_EQ(s.rawOrderCount, 2);
    EXPECT_EQ(s.supplierRawSupply[kLondon][kMilch], milchSupply - 500);
    EXPECT_DOUBLE_EQ(s.capital, capital);  // nothing is paid when ordering

    // EI31: the cursor onto the Zucker order, Return.
    const int zucker = s.rawOrders[1].item == kZucker ? 1 : 2;
    const PurchaseOrder milch = s.rawOrders[3 - zucker];
    ASSERT_EQ(milch.item, kMilch);
    const double fee = s.rawOrders[zucker].invoiceTotalLocal * 0.1;
    p.direct("ei31");
    p.choose(zucker);
    ASSERT_NO_FATAL_FAILURE(p.play());
    ASSERT_EQ(s.rawOrderCount, 1);
    EXPECT_EQ(s.rawOrders[1], milch);
    EXPECT_NEAR(s.capital, capital - fee, 1e-6);
    EXPECT_NEAR(s.monthCancellationCost, fee, 1e-6);

    while (s.dayNumber < milch.deliveryDay) {
        ASSERT_EQ(s.rawStock[kLondon][kMilch], 0) << dateText(s.dayNumber);
        p.nextDay();
        ASSERT_NO_FATAL_FAILURE(p.play());
    }
    EXPECT_EQ(s.rawStock[kLondon][kMilch], 500);
    EXPECT_EQ(s.rawOrderCount, 0);
    ASSERT_EQ(s.payableCount, 1);
    EXPECT_EQ(s.payables[1].kind, kPayableRawMaterials);
    EXPECT_EQ(s.payables[1].currency, kLondon);
    EXPECT_EQ(s.payables[1].invoiceDay, milch.deliveryDay);
    EXPECT_DOUBLE_EQ(s.payables[1].amount, milch.invoiceTotalLocal);

    // TR10: past the distance table; destination New York; F1; Milch, 200 units.
    const double before = s.capital;
    const int sent = s.dayNumber;
    p.direct("tr10");
    t.keys({Key::Space});
    t.ext(Key::End);
    for (int l = kLondon; l < kNewYork; ++l) p.enter();
    t.ext(Key::F1);
    p.down(kMilch - 1);
    p.enter();
    p.line("200");
    ASSERT_NO_FATAL_FAILURE(p.play());
    EXPECT_EQ(s.rawStock[kLondon][kMilch], 300);
    EXPECT_NEAR(s.capital, before - 5561 * 0.3, 1e-6);
    ASSERT_EQ(s.transportCount, 1);
    EXPECT_EQ(s.transports[1].arrivalDay, sent + 5561 / 1000);

    while (s.dayNumber < sent + 5) {
        ASSERT_EQ(s.rawStock[kNewYork][kMilch], 0) << dateText(s.dayNumber);
        p.nextDay();
        ASSERT_NO_FATAL_FAILURE(p.play());
    }
    EXPECT_EQ(s.transportCount, 0);
    EXPECT_EQ(s.rawStock[kNewYork][kMilch], 200);
    EXPECT_EQ(s.rawStock[kLondon][kMilch], 300);
}

}  // namespace
