/*
 * Runs the rules for renting, buying and giving up facilities, and for opening and closing
 * factories, on a new game state and compares its fields with amounts worked out by hand. Two
 * counts per location and kind, one owned and one rented, carry the holdings. Buying adds an
 * invoice to the payables and leaves capital alone, while a sale pays out at once, into capital at
 * London and Frankfurt or into the currency holding at New York. Opening and closing a factory
 * also changes the building count and the numbered factory slots, which are kept without gaps. The
 * refusal tests copy the state before the call and compare it as a whole afterwards.
 */
#include "plant/facility_rules.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/plant_fixtures.h"
#include "support/records.h"
#include "support/test_game.h"

namespace {

// The fixed argument gives the tests one common starting point, which the prices and the rate of
// 1.226 in the expected amounts rely on.
GameState startState() {
    return newGameState(11);
}

TEST(FacilityPrices, PriceAndRentOfOneFacilityAtTheDaysBasePrice) {
    struct Case {
        int location, kind;
        double price, rent;
    };
    // The rent is one hundredth of the price in these rows. The price is a base price for the kind
    // times a factor for the location: a purchasing office comes to 360000 in London, 390000 in
    // New York and 210000 in Istanbul, all from a base of 300000.
    const Case cases[] = {
        {kLondon, kRawMaterialStore, 600000.0, 6000.0},  // 500000 x 1.2
        {kNewYork, kProductionBuilding, 1300000.0, 13000.0},
        {kNewYork, kTradeGoodsStore, 780000.0, 7800.0},
        {kIstanbul, kPurchasingOffice, 210000.0, 2100.0},
        {kFrankfurt, kSalesOffice, 400000.0, 4000.0},
    };
    const GameState s = startState();
    for (const Case& c : cases) {
        // Puts location and kind into one number, so that a failure shows which row it belongs to.
        SCOPED_TRACE(c.location * 10 + c.kind);
        EXPECT_DOUBLE_EQ(facilityPrice(s, c.location, c.kind), c.price);
        EXPECT_DOUBLE_EQ(facilityRent(s, c.location, c.kind), c.rent);
    }
    GameState later = startState();
    // The rent is worked out from the base price held in the state, not from the one at the start
    // of the game: 550000 x 1.2 = 660000, and a hundredth of that is 6600.
    later.facilityBasePrice[kRawMaterialStore] = 550000;  // after a month's inflation
    EXPECT_DOUBLE_EQ(facilityRent(later, kLondon, kRawMaterialStore), 6600.0);
}

TEST(FacilityAcquisition, RentingAddsToTheRentedCountAndBooksNothing) {
    GameState s = startState();
    const double capital = s.capital;
    EXPECT_EQ(acquireFacilities(s, Tenure::Rented, kLondon, kRawMaterialStore, 3),
              FacilityRefusal::None);
    EXPECT_EQ(s.rentedFacilities[kLondon][kRawMaterialStore], 3);
    EXPECT_EQ(s.ownedFacilities[kLondon][kRawMaterialStore], 0);
    EXPECT_EQ(s.payableCount, 0);
    EXPECT_EQ(s.capital, capital);
    // A store holds 1000 units, so three rented ones give room for 3000 although none is owned.
    EXPECT_EQ(storeCapacity(s, kLondon, kRawMaterialStore), 3000);
}

TEST(FacilityAcquisition, BuyingBooksOneInvoiceInTheLocationsCurrency) {
    struct Case {
        int location, kind, quantity;
        double amount;
    };
    // New York is billed in dollars at the day's rate, while London and Frankfurt are billed in
    // ECU without conversion. A purchase of several facilities makes one invoice for the total,
    // not one for each.
    const Case cases[] = {
        {kNewYork, kTradeGoodsStore, 2, 1912560.0},  // 2 x 780000 x 1.226 dollars
        {kLondon, kPurchasingOffice, 3, 1080000.0},  // ECU: 3 x 360000
        {kFrankfurt, kFinishedGoodsStore, 1, 700000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        GameState s = startState();
        s.dayNumber = 40;
        s.payableCount = 2;  // earlier invoices stay where they are
        const double capital = s.capital;
        EXPECT_EQ(acquireFacilities(s, Tenure::Owned, c.location, c.kind, c.quantity),
                  FacilityRefusal::None);
        EXPECT_EQ(s.ownedFacilities[c.location][c.kind], c.quantity);
        // Payables are numbered from 1, so with two already booked the new invoice is entry 3. The
        // count has to be right before that entry is read, hence the ASSERT.
        ASSERT_EQ(s.payableCount, 3);
        expectSupplierInvoice(s.payables[3], kPayableFacility, 40, c.location, c.amount, 2.0);
        EXPECT_EQ(s.capital, capital);  // paid later, with the invoice
    }
}

TEST(FacilityAcquisition, ANewProductionBuildingStartsTheNextFactoryEmpty) {
    GameState s = startState();
    // The numbers after the location are product, workers, machines and daily output. Without a
    // tenure the building is rented, so this factory fills slot 1 and leaves the owned count at 0.
    addFactory(s, kTokio, 1, 7, 2, 30);
    // Left over from a factory closed earlier: the new one must not inherit it.
    s.factoryWorkers[kTokio][2] = 99;
    s.factoryDailyOutput[kTokio][2] = 5;
    // Opening takes the building and assigns the product in one call. The new factory goes into
    // the slot after the last one in use, here slot 2, whichever tenure the earlier buildings
    // have.
    EXPECT_EQ(openFactory(s, Tenure::Owned, kTokio, 2), FacilityRefusal::None);
    EXPECT_EQ(s.ownedFacilities[kTokio][kProductionBuilding], 1);
    EXPECT_EQ(factoryCount(s, kTokio), 2);
    EXPECT_EQ(s.factoryProduct[kTokio][2], 2);
    EXPECT_EQ(s.factoryWorkers[kTokio][2], 0);
    EXPECT_EQ(s.factoryMachines[kTokio][2], 0);
    EXPECT_EQ(s.factoryDailyOutput[kTokio][2], 0);
    // The factory already running in slot 1 must keep its workers.
    EXPECT_EQ(s.factoryWorkers[kTokio][1], 7);
    ASSERT_EQ(s.payableCount, 1);
    // The invoice is for the building alone, in local money. The rate is read from the state, and
    // the tolerance allows for rounding in the multiplication.
    EXPECT_NEAR(s.payables[1].amount, 1300000.0 * s.exchangeRate[kTokio], 1e-6);

    // A second state follows the rented path: the slot is filled in the same way, but the rented
    // count rises and no invoice is booked.
    GameState rented = startState();
    EXPECT_EQ(openFactory(rented, Tenure::Rented, kLondon, 4), FacilityRefusal::None);
    EXPECT_EQ(rented.rentedFacilities[kLondon][kProductionBuilding], 1);
    EXPECT_EQ(rented.factoryProduct[kLondon][1], 4);
    EXPECT_EQ(rented.payableCount, 0);
}

// Both places where money could arrive are checked, since a sale at New York would credit the
// dollar holding and leave capital alone.
TEST(FacilityGivingUp, EndingARentalPaysNothingBack) {
    GameState s = startState();
    s.rentedFacilities[kNewYork][kPurchasingOffice] = 4;
    const double capital = s.capital;
    EXPECT_EQ(giveUpFacilities(s, Tenure::Rented, kNewYork, kPurchasingOffice, 3),
              FacilityRefusal::None);
    EXPECT_EQ(s.rentedFacilities[kNewYork][kPurchasingOffice], 1);
    EXPECT_EQ(s.capital, capital);
    EXPECT_EQ(s.currencyHolding[kNewYork], 0);
}

TEST(FacilityGivingUp, SaleProceedsGoToTheLocationsMoney) {
    struct Case {
        int location;
        double capitalGain, holdingGain;
    };
    // A sale brings the full current price. London adds 720000 ECU to capital; New York adds 2 x
    // 390000 x 1.226 = 956280 dollars to the holding and leaves capital as it was.
    const Case cases[] = {
        {kLondon, 2 * 360000.0, 0},
        {kNewYork, 0, 2 * 390000.0 * 1.226},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        GameState s = startState();
        s.ownedFacilities[c.location][kPurchasingOffice] = 2;
        const double capital = s.capital;
        EXPECT_EQ(giveUpFacilities(s, Tenure::Owned, c.location, kPurchasingOffice, 2),
                  FacilityRefusal::None);
        EXPECT_EQ(s.ownedFacilities[c.location][kPurchasingOffice], 0);
        // Both gains are checked in both rows, so money credited to the wrong place, or to both,
        // makes the test fail.
        EXPECT_NEAR(s.capital - capital, c.capitalGain, 1e-6);
        EXPECT_NEAR(s.currencyHolding[c.location], c.holdingGain, 1e-6);
    }
}

// What counts is the room left after the action, at 1000 units a store and within the tenure being
// reduced. With two rented stores and one given up, 1000 remain: 500 + 300 + 200 = 1000 still
// fits, while 500 + 300 + 201 = 1001 is refused. Giving up the one owned trade goods store leaves
// no owned room for 800 units, so three rented ones do not help.
TEST(FacilityGivingUp, StoresGoOnlyWhileTheRemainingOnesOfTheSameTenureHoldTheStock) {
    struct Case {
        const char* what;
        Tenure tenure;
        int kind;
        int owned, rented, quantity;
        FacilityRefusal expected;
        int32_t moreRaw = 0;  // a third raw material on top of the 800
    };
    // 800 units of each kind of goods are in store at London.
    const Case cases[] = {
        {"the owned store does not count for the rented ones", Tenure::Rented, kRawMaterialStore, 1,
         1, 1, FacilityRefusal::StockTooHigh},
        {"nor the rented ones for the owned", Tenure::Owned, kTradeGoodsStore, 1, 3, 1,
         FacilityRefusal::StockTooHigh},
        {"one rented store left holds 800", Tenure::Rented, kFinishedGoodsStore, 0, 2, 1,
         FacilityRefusal::None},
        {"the sum of all items counts, not each item", Tenure::Rented, kRawMaterialStore, 0, 2, 1,
         FacilityRefusal::StockTooHigh, 201},
        {"the store left may be exactly full", Tenure::Rented, kRawMaterialStore, 0, 2, 1,
         FacilityRefusal::None, 200},
        {"offices hold no goods", Tenure::Rented, kPurchasingOffice, 0, 1, 1,
         FacilityRefusal::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState s = startState();
        // The raw materials are spread over several items, so that a rule looking at one item at a
        // time would give a different answer from one that adds them up.
        s.rawStock[kLondon][1] = 500;
        s.rawStock[kLondon][2] = 300;
        s.tradeStock[kLondon][2] = 800;
        s.productStock[kLondon][4] = 800;
        s.rawStock[kLondon][3] = c.moreRaw;
        // The counts are signed bytes, so the int from the table is narrowed explicitly.
        s.ownedFacilities[kLondon][c.kind] = static_cast<int8_t>(c.owned);
        s.rentedFacilities[kLondon][c.kind] = static_cast<int8_t>(c.rented);
        const GameState before = s;
        EXPECT_EQ(giveUpFacilities(s, c.tenure, kLondon, c.kind, c.quantity), c.expected);
        if (c.expected != FacilityRefusal::None) {
            // A refusal must leave the whole state alone, not just the facility count.
            EXPECT_TRUE(s == before);
        } else {
            EXPECT_EQ(heldFacilities(s, c.tenure, kLondon, c.kind),
                      heldFacilities(before, c.tenure, kLondon, c.kind) - c.quantity);
        }
    }
}

TEST(FacilityGivingUp, AQuantityOfZeroIsNoActionAndNotTestedAgainstTheStock) {
    GameState s = startState();
    s.rentedFacilities[kLondon][kRawMaterialStore] = 1;
    s.rawStock[kLondon][1] = 800;
    const GameState before = s;
    EXPECT_EQ(giveUpFacilities(s, Tenure::Rented, kLondon, kRawMaterialStore, 0),
              FacilityRefusal::None);
    // Buying none must not book an invoice for nothing. The comparison of the whole state covers
    // the payables and the earlier call as well.
    EXPECT_EQ(acquireFacilities(s, Tenure::Owned, kLondon, kRawMaterialStore, 0),
              FacilityRefusal::None);
    EXPECT_TRUE(s == before);
}

// Unlike the store rule, this one adds both tenures together: the budget drops to 0 only when no
// sales office is left, owned or rented. Giving up the rented office while an owned one remains
// keeps the 2500.
TEST(FacilityGivingUp, TheLastSalesOfficeAtALocationEndsItsAdvertising) {
    struct Case {
        const char* what;
        Tenure tenure;
        int owned, rented;
        double budgetAfter;
    };
    const Case cases[] = {
        {"the only rented office", Tenure::Rented, 0, 1, 0},
        {"the only owned office", Tenure::Owned, 1, 0, 0},
        {"an owned one remains", Tenure::Rented, 1, 1, 2500},
        {"a second rented one remains", Tenure::Rented, 0, 2, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState s = startState();
        s.ownedFacilities[kIstanbul][kSalesOffice] = static_cast<int8_t>(c.owned);
        s.rentedFacilities[kIstanbul][kSalesOffice] = static_cast<int8_t>(c.rented);
        s.advertisingBudget[kIstanbul] = 2500;
        // A budget at a second location shows that only the place losing its last office is
        // affected.
        s.advertisingBudget[kLondon] = 700;
        EXPECT_EQ(giveUpFacilities(s, c.tenure, kIstanbul, kSalesOffice, 1), FacilityRefusal::None);
        EXPECT_EQ(s.advertisingBudget[kIstanbul], c.budgetAfter);
        EXPECT_EQ(s.advertisingBudget[kLondon], 700);
    }
}

TEST(FactoryClosing, SellingTheFrankfurtComputerFactoryPaysOffItsWorkersFromCapital) {
    GameState s = startState();
    // With Tenure::Owned the building itself is sold, which brings in the 1000000; a rented one
    // would bring nothing.
    addFactory(s, kFrankfurt, 2, 10, 2, 20, Tenure::Owned);
    const double capital = s.capital;
    EXPECT_EQ(closeFactory(s, Tenure::Owned, kFrankfurt, 1), FacilityRefusal::None);
    // 1000000 for the building + 2 x 100000 for the machines - 10 x 500 severance.
    EXPECT_NEAR(s.capital - capital, 1195000.0, 1e-6);
    // The severance of 10 x 500 is taken from capital and also recorded in the month's personnel
    // costs, so both have to be checked.
    EXPECT_NEAR(s.monthOtherPersonnelCost, 5000.0, 1e-9);
    EXPECT_EQ(s.ownedFacilities[kFrankfurt][kProductionBuilding], 0);
    EXPECT_EQ(factoryCount(s, kFrankfurt), 0);
    EXPECT_EQ(s.factoryWorkers[kFrankfurt][1], 0);
    EXPECT_EQ(s.factoryMachines[kFrankfurt][1], 0);
}

TEST(FactoryClosing, EndingARentalAbroadSellsTheMachinesForLocalMoney) {
    GameState s = startState();
    // This factory is rented and takes slot 1; the owned one added next takes slot 2.
    addFactory(s, kNewYork, 3, 4, 3, 0);
    addFactory(s, kNewYork, 1, 0, 0, 0, Tenure::Owned);
    const double capital = s.capital;
    EXPECT_EQ(closeFactory(s, Tenure::Rented, kNewYork, 1), FacilityRefusal::None);
    // Only the machines bring money here, 3 x 50000 x 1.226 = 183900 dollars, because the building
    // was rented.
    EXPECT_NEAR(s.currencyHolding[kNewYork], 3 * 50000.0 * 1.226, 1e-6);
    // Severance of 4 x 500 is paid in ECU from capital even for a factory abroad, and is not set
    // off against the dollars from the machines.
    EXPECT_NEAR(s.capital - capital, -2000.0, 1e-9);
    EXPECT_NEAR(s.monthOtherPersonnelCost, 2000.0, 1e-9);
    // One building goes, exactly once; the owned one is untouched.
    EXPECT_EQ(s.rentedFacilities[kNewYork][kProductionBuilding], 0);
    EXPECT_EQ(s.ownedFacilities[kNewYork][kProductionBuilding], 1);
    // The owned factory, with product 1, has moved from slot 2 to slot 1.
    EXPECT_EQ(s.factoryProduct[kNewYork][1], 1);
}

TEST(FactoryClosing, TheLaterFactoriesMoveUpWithEverythingTheyHold) {
    GameState s = startState();
    // The three factories differ in product, workers, machines and output, so a field left behind
    // in the move shows up.
    addFactory(s, kLondon, 1, 10, 1, 10);
    addFactory(s, kLondon, 2, 20, 2, 20);
    addFactory(s, kLondon, 4, 30, 3, 30, Tenure::Owned);
    EXPECT_EQ(closeFactory(s, Tenure::Rented, kLondon, 1), FacilityRefusal::None);
    ASSERT_EQ(factoryCount(s, kLondon), 2);
    struct Slot {
        int product, workers, machines, output;
    };
    // Closing slot 1 moves slots 2 and 3 down by one. Slot 3 must then be cleared, or the last
    // factory would stand there twice.
    const Slot expected[] = {{2, 20, 2, 20}, {4, 30, 3, 30}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    // Slots count from 1 and the table from 0, hence f - 1 below. The table needs an entry for
    // each slot up to kFactorySlots.
    for (int f = 1; f <= kFactorySlots; ++f) {
        SCOPED_TRACE(f);
        const Slot& e = expected[f - 1];
        EXPECT_EQ(s.factoryProduct[kLondon][f], e.product);
        EXPECT_EQ(s.factoryWorkers[kLondon][f], e.workers);
        EXPECT_EQ(s.factoryMachines[kLondon][f], e.machines);
        EXPECT_EQ(s.factoryDailyOutput[kLondon][f], e.output);
    }
}

TEST(FacilityRefusals, ARefusedActionChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(GameState&)> prepare;
        std::function<FacilityRefusal(GameState&)> act;
        FacilityRefusal expected;
    };
    // Shared by both ways of buying, since opening an owned factory needs a free invoice entry
    // just as buying stores does.
    const auto fullPayables = [](GameState& s) { s.payableCount = kPayableCapacity; };
    // Each row isolates one reason. A count of 127 is the most a signed byte holds, so one more is
    // refused. Holding none of the tenure gives NoneHeld even if the other tenure has some, while
    // asking for 3 of 2 gives MoreThanHeld. In the last row an owned building exists, so the
    // unused slot is what stops the closing.
    const Case cases[] = {
        {"buying stores with the invoice list full", fullPayables,
         [](GameState& s) { return acquireFacilities(s, Tenure::Owned, kLondon, 3, 2); },
         FacilityRefusal::PayablesFull},
        {"buying a production building with the invoice list full", fullPayables,
         [](GameState& s) { return openFactory(s, Tenure::Owned, kNewYork, 2); },
         FacilityRefusal::PayablesFull},
        {"a fifth production building",
         [](GameState& s) {
             for (int i = 0; i < 4; ++i) addFactory(s, kTokio, 1, 1, 1, 1);
         },
         [](GameState& s) { return openFactory(s, Tenure::Owned, kTokio, 2); },
         FacilityRefusal::NoFactorySlot},
        {"a count past 127", [](GameState& s) { s.rentedFacilities[kLondon][kSalesOffice] = 127; },
         [](GameState& s) { return acquireFacilities(s, Tenure::Rented, kLondon, 2, 1); },
         FacilityRefusal::CountFull},
        {"ending a rental where nothing is rented",
         [](GameState& s) { s.ownedFacilities[kLondon][3] = 2; },
         [](GameState& s) { return giveUpFacilities(s, Tenure::Rented, kLondon, 3, 1); },
         FacilityRefusal::NoneHeld},
        {"selling more than is owned", [](GameState& s) { s.ownedFacilities[kLondon][1] = 2; },
         [](GameState& s) { return giveUpFacilities(s, Tenure::Owned, kLondon, 1, 3); },
         FacilityRefusal::MoreThanHeld},
        {"closing a factory of a building rented, not owned",
         [](GameState& s) { addFactory(s, kLondon, 2, 5, 5, 5); },
         [](GameState& s) { return closeFactory(s, Tenure::Owned, kLondon, 1); },
         FacilityRefusal::NoneHeld},
        {"closing a factory slot not in use",
         [](GameState& s) { addFactory(s, kLondon, 2, 5, 5, 5, Tenure::Owned); },
         [](GameState& s) { return closeFactory(s, Tenure::Owned, kLondon, 2); },
         FacilityRefusal::NoSuchFactory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState s = startState();
        c.prepare(s);
        // The copy is taken after the preparation, so that the comparison sees only what the
        // action did.
        const GameState before = s;
        EXPECT_EQ(c.act(s), c.expected);
        EXPECT_TRUE(s == before);
    }
}

// acquisitionRefusal only reports whether an acquisition would be refused. Called with quantity 0,
// it can tell a caller that buying is impossible before a number is known.
TEST(FacilityRefusals, ThePurchaseIsCheckedBeforeAnythingIsAsked) {
    GameState s = startState();
    EXPECT_EQ(acquisitionRefusal(s, Tenure::Owned, kLondon, kRawMaterialStore, 0),
              FacilityRefusal::None);
    // A full invoice list refuses a purchase even at quantity 0.
    s.payableCount = kPayableCapacity;
    EXPECT_EQ(acquisitionRefusal(s, Tenure::Owned, kLondon, kRawMaterialStore, 0),
              FacilityRefusal::PayablesFull);
    // Renting books no invoice and needs no free slot.
    EXPECT_EQ(acquisitionRefusal(s, Tenure::Rented, kLondon, kRawMaterialStore, 5),
              FacilityRefusal::None);
    // The room is what is left up to 127: 127 - 120 = 7. Seven more are accepted and eight, which
    // would make 128, are refused.
    s.rentedFacilities[kLondon][kRawMaterialStore] = 120;
    EXPECT_EQ(facilityRoom(s, Tenure::Rented, kLondon, kRawMaterialStore), 7);
    EXPECT_EQ(acquisitionRefusal(s, Tenure::Rented, kLondon, kRawMaterialStore, 8),
              FacilityRefusal::CountFull);
    EXPECT_EQ(acquisitionRefusal(s, Tenure::Rented, kLondon, kRawMaterialStore, 7),
              FacilityRefusal::None);
}

}  // namespace
