/*
 * Checks the ordering of machines for a factory, first through the rules and then through the
 * screen. An accepted order raises the machine count at once and adds one supplier invoice, while
 * the capital stays as it is. A refused order must leave the whole state alone, which is checked
 * against a copy made just before the call. The screen tests queue their keys first and then open
 * machineOrder, either to the end or up to the point where the keys run out.
 */
#include "purchasing/machine_orders.h"

#include <gtest/gtest.h>

#include "purchasing/machine_rules.h"
#include "support/menu_run.h"
#include "support/plant_fixtures.h"
#include "support/records.h"
#include "support/test_game.h"

namespace {

// --- Rules -----------------------------------------------------------------------

TEST(MachineRules, MachinesStandAtOnceAndAreInvoicedInTheLocationsCurrency) {
    // An order and the invoice total expected for it, in the currency of the location.
    struct Case {
        const char* what;
        int location;
        int product;
        int count;
        double amount;
    };
    // The amount is count times ECU price times exchange rate: 3 * 100000 * 1.226 = 367800 for New
    // York, and 2 * 80000 = 160000 for London, where the ECU price stands unchanged.
    const Case cases[] = {
        {"3 for New York computers at 1.226 $", kNewYork, 2, 3, 367800.00},
        {"London invoices the ECU price", kLondon, 1, 2, 160000.00},
        {"Frankfurt invoices the ECU price", kFrankfurt, 4, 5, 200000.00},
        {"Moskau in roubles", kMoskau, 3, 1, 150000000.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState s = newGameState(3);
        s.dayNumber = 40;
        // Another factory takes slot 1 first, so the order goes to slot 2. An order that used the
        // wrong slot or the price of the wrong product would show.
        addFactory(s, c.location, 4);
        const int f = addFactory(s, c.location, c.product, 0, 2);
        const double capital = s.capital;
        ASSERT_EQ(orderMachines(s, c.location, f, c.count), MachineRefusal::None);
        // New machines are added to the 2 already there, and the neighbour in slot 1 gets none.
        EXPECT_EQ(s.factoryMachines[c.location][f], 2 + c.count);
        EXPECT_EQ(s.factoryMachines[c.location][1], 0);
        ASSERT_EQ(s.payableCount, 1);
        expectSupplierInvoice(s.payables[1], kPayableMachines, 40, c.location, c.amount, 2.0);
        EXPECT_DOUBLE_EQ(s.capital, capital);  // paid when the invoice is paid
    }
}

// Ordering nothing is accepted, not refused, but must not leave an invoice over 0 behind.
TEST(MachineRules, NoMachinesBookNothing) {
    GameState s = newGameState(3);
    addFactory(s, kNewYork, 2);
    const GameState before = s;
    EXPECT_EQ(orderMachines(s, kNewYork, 1, 0), MachineRefusal::None);
    EXPECT_EQ(s, before);
}

TEST(MachineRules, RefusalsInstallAndBookNothing) {
    struct Case {
        const char* what;
        bool full;
        int slot;
        int count;
        MachineRefusal refusal;
    };
    // The rows also fix the order of the checks: with a full invoice list and an empty slot, the
    // full list is reported. The factory has 10 machines, so ordering 32758 would give 32768, one
    // more than the field holds.
    const Case cases[] = {
        {"invoices full", true, 1, 3, MachineRefusal::PayablesFull},
        {"invoices full comes first", true, 2, 3, MachineRefusal::PayablesFull},
        {"a slot without a building", false, 2, 3, MachineRefusal::NoSuchFactory},
        {"past the 16-bit field", false, 1, 32768 - 10, MachineRefusal::TooManyMachines},
        {"a negative count", false, 1, -2, MachineRefusal::NegativeCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState s = newGameState(3);
        addFactory(s, kNewYork, 2, 0, 10);
        // The list is filled before the copy is made, so the comparison below covers the invoices
        // as well.
        if (c.full) fillPayables(s);
        const GameState before = s;
        EXPECT_EQ(orderMachines(s, kNewYork, c.slot, c.count), c.refusal);
        EXPECT_EQ(s, before);
    }
}

TEST(MachineRules, TheLastFreeInvoiceSlotIsUsed) {
    GameState s = newGameState(3);
    addFactory(s, kLondon, 1);
    fillPayables(s);
    // Taking one record out of the full list leaves exactly one free slot, and the order must be
    // able to use it.
    removeRecord(s.payables, s.payableCount, 1);
    EXPECT_TRUE(payableSlotFree(s));
    EXPECT_EQ(orderMachines(s, kLondon, 1, 1), MachineRefusal::None);
    EXPECT_EQ(s.payableCount, kPayableCapacity);
    EXPECT_FALSE(payableSlotFree(s));
}

// --- EI23 ------------------------------------------------------------------------

TEST(MachineOrder, ThreeMachinesForTheNewYorkComputerFactory) {
    // The run stops with the 3 typed but not confirmed, so both machine counts on the screen are
    // still the old ones.
    TestGame t;
    addFactory(t.state(), kNewYork, 1, 0, 4);
    addFactory(t.state(), kNewYork, 2, 0, 1);
    t.scan({Key::Down});
    t.keys({Key::Return});
    t.type("3");
    EXPECT_TRUE(runsOutOfKeys([&] { machineOrder(t.game(), kNewYork); }));
    {
        const ScreenView v = t.screen();
        EXPECT_EQ(v.centredRow(4), "--- Maschinen in New York bestellen ---");
        EXPECT_EQ(v.text(16, 9, 22), "Werk 1: Waschmaschinen");
        EXPECT_EQ(v.text(45, 9, 5), "    4");
        EXPECT_EQ(v.text(45, 10, 5), "    1");
        EXPECT_EQ(v.centredRow(25), "Wieviel Maschinen wollen Sie für dieses Werk bestellen?");
        EXPECT_EQ(v.text(55, 10, 1), "3");
    }

    // The same order again, this time confirmed. Werk 2 goes from 1 to 4 machines, while Werk 1
    // had 4 from the start and keeps them.
    TestGame u;
    addFactory(u.state(), kNewYork, 1, 0, 4);
    addFactory(u.state(), kNewYork, 2, 0, 1);
    u.scan({Key::Down});
    u.keys({Key::Return});
    u.type("3");
    u.keys({Key::Return});
    machineOrder(u.game(), kNewYork);
    EXPECT_EQ(u.state().factoryMachines[kNewYork][2], 4);
    EXPECT_EQ(u.state().factoryMachines[kNewYork][1], 4);
    ASSERT_EQ(u.state().payableCount, 1);
    EXPECT_NEAR(u.state().payables[1].amount, 367800.00, 1e-6);
    // The currency is stored as the number of the location.
    EXPECT_EQ(u.state().payables[1].currency, kNewYork);
}

TEST(MachineOrder, ZeroMachinesBookNothing) {
    TestGame t;
    addFactory(t.state(), kFrankfurt, 1, 0, 4);
    const GameState before = drawnState(t);
    t.keys({Key::Return});
    t.type("0");
    t.keys({Key::Return});
    machineOrder(t.game(), kFrankfurt);
    EXPECT_EQ(t.state(), before);
    // A typed 0 is a valid answer and ends the screen without a beep.
    EXPECT_EQ(beepCount(t), 0);
}

TEST(MachineOrder, AFullInvoiceListIsRefusedBeforeAFactoryIsChosen) {
    TestGame t;
    addFactory(t.state(), kFrankfurt, 1, 0, 4);
    fillPayables(t.state());
    const GameState before = drawnState(t);
    // One key is enough, because the message only waits to be dismissed. If a chooser followed, it
    // would find no key left.
    t.keys({Key::Space});
    machineOrder(t.game(), kFrankfurt);  // returns: no chooser, no prompt
    EXPECT_EQ(t.screen().centredRow(12), "Die Liste der Kreditorenrechnungen ist voll!!!");
    // Where the chooser would have its first line there is still the background pattern.
    EXPECT_EQ(t.screen().text(16, 9, 6), "░░░░░░");
    EXPECT_EQ(beepCount(t), 1);
    EXPECT_EQ(t.state(), before);
}

TEST(MachineOrder, MoreThanTheFieldHoldsBeepsAndIsAskedAgain) {
    TestGame t;
    addFactory(t.state(), kLondon, 1, 0, 32760);
    t.keys({Key::Return});
    // 32760 + 8 = 32768 is one too many, while 7 just reaches 32767. After the beep only the
    // number is asked for again, so the 7 follows without choosing the factory a second time.
    t.type("8");
    t.keys({Key::Return});
    t.type("7");
    t.keys({Key::Return});
    machineOrder(t.game(), kLondon);
    EXPECT_EQ(beepCount(t), 1);
    EXPECT_EQ(t.state().factoryMachines[kLondon][1], 32767);
    // The refused attempt left no invoice: there is one, over 7 machines.
    EXPECT_EQ(t.state().payableCount, 1);
    EXPECT_NEAR(t.state().payables[1].amount, 7 * 80000.0, 1e-6);
}

}  // namespace
