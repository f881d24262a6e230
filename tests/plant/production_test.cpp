/*
 * Checks how a factory's daily output is set, how a day's production is limited, how factories are
 * counted, and what the planning and overview screens show. The rule tests call the functions
 * directly on a fresh GameState and compare fields, or the whole state where nothing may change.
 * The screen tests queue key presses in a TestGame before opening the screen, since the screen
 * reads them as it runs. Where a test wants to look at a screen that is still open, it queues too
 * few keys, expects runsOutOfKeys to be true and then reads the last screen. Locations, factory
 * slots and products are all counted from 1.
 */
#include "plant/production.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plant/production_rules.h"
#include "sim/day_rules.h"
#include "support/menu_run.h"
#include "support/news_log.h"
#include "support/plant_fixtures.h"
#include "support/test_game.h"

namespace {

// --- Rules -----------------------------------------------------------------------

TEST(ProductionRules, TheDailyOutputIsTakenAsPlannedWithinItsField) {
    struct Case {
        int output;
        // The expected answer of setDailyOutput and the output the factory must hold afterwards. A
        // refused value leaves the 25 that addFactory put there.
        ProductionRefusal refusal;
        int stored;
    };
    // Anything up to the field's limit is taken, however few workers there are: the
    // day decides whether it can be made.
    const Case cases[] = {
        {0, ProductionRefusal::None, 0},         {40, ProductionRefusal::None, 40},
        {32767, ProductionRefusal::None, 32767}, {32768, ProductionRefusal::OutOfRange, 25},
        {-1, ProductionRefusal::OutOfRange, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        GameState s = newGameState(3);
        // One worker and one machine could make only 10 a day, yet 40 and 32767 are accepted,
        // which shows that setting the plan does not look at capacity.
        addFactory(s, kFrankfurt, 1, 1, 1, 25);
        const GameState before = s;
        EXPECT_EQ(setDailyOutput(s, kFrankfurt, 1, c.output), c.refusal);
        EXPECT_EQ(s.factoryDailyOutput[kFrankfurt][1], c.stored);
        // Only a refusal can be compared with the whole earlier state; an accepted value changes
        // the output field.
        if (c.refusal != ProductionRefusal::None) {
            EXPECT_EQ(s, before);
        }
    }
}

// Slots are filled from 1 without gaps, so with one factory in Frankfurt slot 2 is the first empty
// one. London has no factory at all, and there even slot 1 is refused.
TEST(ProductionRules, ASlotWithoutABuildingIsRefused) {
    GameState s = newGameState(3);
    addFactory(s, kFrankfurt, 1);
    const GameState before = s;
    EXPECT_EQ(setDailyOutput(s, kFrankfurt, 2, 10), ProductionRefusal::NoSuchFactory);
    EXPECT_EQ(setDailyOutput(s, kLondon, 1, 10), ProductionRefusal::NoSuchFactory);
    EXPECT_EQ(s, before);
}

// The limits of a day's output, as the day step applies them to a planned factory.
TEST(ProductionLimits, TenPerWorkerTenPerMachineAndTwoPlusOneRawUnitsPerProduct) {
    // One planned factory with its stock, and whether the day makes the plan.
    struct Case {
        const char* what;
        int workers, machines, output;
        int first, second;  // raw materials 2p-1 and 2p in store
        bool made;
    };
    // Each failing row breaks exactly one limit and leaves the others met, so a failure points at
    // that limit. In the 201 row, 100 machines would allow 1000 and the stock covers the 402 and
    // 201 units needed, but 20 workers stop at 200.
    const Case cases[] = {
        {"exactly enough of everything", 4, 4, 40, 80, 40, true},
        {"one worker too few", 3, 10, 40, 80, 40, false},
        {"one machine too few", 10, 3, 40, 80, 40, false},
        {"20 workers make at most 200", 20, 100, 201, 1000, 1000, false},
        {"20 workers make 200", 20, 100, 200, 1000, 1000, true},
        {"one unit short of the first raw material", 4, 4, 40, 79, 40, false},
        {"one unit short of the second raw material", 4, 4, 40, 80, 39, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState s = newGameState(3);
        // The store is rented in every case, so the rows differ only in workers, machines, output
        // and raw stock.
        s.rentedFacilities[kLondon][kFinishedGoodsStore] = 1;
        addFactory(s, kLondon, 2, c.workers, c.machines, c.output);  // Computer
        // Product 2 draws on raw materials 3 and 4, from 2 * 2 - 1 and 2 * 2.
        s.rawStock[kLondon][3] = c.first;                            // Platinen
        s.rawStock[kLondon][4] = c.second;                           // Schaltungen
        NewsLog log;
        runProduction(s, log);
        // A plan that can be met is made in full and silently. 40 computers use up 80 and 40 units
        // and leave nothing; 200 computers out of 1000 and 1000 leave 600 and 800.
        if (c.made) {
            EXPECT_EQ(s.productStock[kLondon][2], c.output);
            EXPECT_EQ(s.rawStock[kLondon][3], c.first - 2 * c.output);
            EXPECT_EQ(s.rawStock[kLondon][4], c.second - c.output);
            EXPECT_TRUE(log.texts.empty());
        } else {
            // There is no partial production: 3 workers could make 30 of the planned 40, but the
            // factory makes nothing, uses no raw material and reports one news line for its
            // location.
            EXPECT_EQ(s.productStock[kLondon][2], 0);
            EXPECT_EQ(s.rawStock[kLondon][3], c.first);
            EXPECT_EQ(s.rawStock[kLondon][4], c.second);
            EXPECT_EQ(log.texts,
                      std::vector<std::string>{"TÄGLICHE PRODUKTIONSMENGE IN London ZU HOCH"});
        }
    }
}

// The first Tokio factory has no workers, machines or output and still counts, while the second
// counts once despite its 50 units a day. A location without factories gives 0, and the total runs
// over all locations and products.
TEST(ProductionRules, FactoriesAreCountedPerProductNotPerUnit) {
    GameState s = newGameState(3);
    addFactory(s, kTokio, 2, 0, 0, 0);
    addFactory(s, kTokio, 2, 5, 5, 50);
    addFactory(s, kTokio, 4);
    addFactory(s, kSydney, 2);
    EXPECT_EQ(factoriesMaking(s, kTokio, 2), 2);
    EXPECT_EQ(factoriesMaking(s, kTokio, 4), 1);
    EXPECT_EQ(factoriesMaking(s, kSydney, 2), 1);
    EXPECT_EQ(factoriesMaking(s, kLondon, 2), 0);
    EXPECT_EQ(totalFactories(s), 4);
}

// --- PR10 ------------------------------------------------------------------------

TEST(ProductionPlanning, TheChooserShowsOutputsAndTheEntryBecomesTheNewOne) {
    // This first run stops while the entry is still open, so that the chooser and the typed number
    // can be seen together.
    TestGame t;
    addFactory(t.state(), kTokio, 2, 0, 0, 30);
    addFactory(t.state(), kTokio, 4, 0, 0, 0);
    addFactory(t.state(), kTokio, 1, 0, 0, 7);
    // End jumps to the last of the three factories, which stands in row 11 because the list starts
    // in row 9.
    t.scan({Key::End});
    t.keys({Key::Return});
    t.type("250");
    EXPECT_TRUE(runsOutOfKeys([&] { productionPlanning(t.game(), kTokio); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- STANDORTÜBERSICHT: Tokio ---");
    EXPECT_EQ(v.text(16, 9, 16), "Werk 1: Computer");
    EXPECT_EQ(v.text(45, 9, 5), "   30");
    EXPECT_EQ(v.text(16, 10, 20), "Werk 2: Lebensmittel");
    EXPECT_EQ(v.text(45, 10, 5), "    0");
    // The old output stays in its column while the new number is typed further right at column 55;
    // nothing has been confirmed yet.
    EXPECT_EQ(v.text(45, 11, 5), "    7");
    EXPECT_EQ(v.role(16, 11), Role::Normal);
    EXPECT_EQ(v.centredRow(25), "Wieviel soll in diesem Werk täglich produziert werden?");
    EXPECT_EQ(v.text(55, 11, 3), "250");
    EXPECT_EQ(v.role(55, 11), Role::Secondary);

    // The second run confirms the entry with Return, and productionPlanning then comes back by
    // itself. One Down from the first line selects Werk 2, so Werk 1 must keep its 30.
    TestGame u;
    addFactory(u.state(), kTokio, 2, 0, 0, 30);
    addFactory(u.state(), kTokio, 4, 0, 0, 0);
    u.scan({Key::Down});
    u.keys({Key::Return});
    u.type("250");
    u.keys({Key::Return});
    productionPlanning(u.game(), kTokio);
    EXPECT_EQ(u.state().factoryDailyOutput[kTokio][2], 250);
    EXPECT_EQ(u.state().factoryDailyOutput[kTokio][1], 30);
    EXPECT_EQ(beepCount(u), 0);
}

TEST(ProductionPlanning, AnEmptyEntryStopsTheFactoryAndTooLargeAnEntryIsAskedAgain) {
    TestGame t;
    addFactory(t.state(), kTokio, 2, 0, 0, 30);
    t.keys({Key::Return});
    // One more than the largest output allowed, and still short enough to be typed in full, so it
    // is the range check that turns it down.
    t.type("32768");  // the field takes five digits
    t.keys({Key::Return});
    // Running out of keys here means that the screen asked again after the beep instead of
    // returning. The old output of 30 stays until a valid number is confirmed.
    EXPECT_TRUE(runsOutOfKeys([&] { productionPlanning(t.game(), kTokio); }));
    EXPECT_EQ(beepCount(t), 1);
    EXPECT_EQ(t.state().factoryDailyOutput[kTokio][1], 30);

    TestGame u;
    addFactory(u.state(), kTokio, 2, 0, 0, 30);
    // The first Return picks the only factory, the second confirms the empty field, which is taken
    // as 0.
    u.keys({Key::Return, Key::Return});
    productionPlanning(u.game(), kTokio);
    EXPECT_EQ(u.state().factoryDailyOutput[kTokio][1], 0);
}

// --- PR20 ------------------------------------------------------------------------

TEST(ProductionOverview, PageOneCountsFactoriesPerProductAndLocation) {
    TestGame t;
    addFactory(t.state(), kTokio, 2, 0, 0, 0);
    addFactory(t.state(), kTokio, 2, 10, 10, 100);
    // Built by hand instead of through addFactory: the building is entered as owned and its
    // product is set in slot 1, since the overview has to count owned and rented buildings
    // together.
    t.state().ownedFacilities[kSydney][kProductionBuilding] = 1;  // a bought one counts alike
    t.state().factoryProduct[kSydney][1] = 2;
    // With no key queued, the overview stays on page one.
    EXPECT_TRUE(runsOutOfKeys([&] { productionOverview(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(3, 8, 1), "╒");
    EXPECT_EQ(v.text(27, 9, 50), "LO    FR    IS    NY    BR    SY    TO    MO     Σ");
    EXPECT_EQ(v.text(4, 11, 14), "Waschmaschinen");
    EXPECT_EQ(v.text(4, 12, 8), "Computer");
    EXPECT_EQ(v.text(4, 13, 6), "Waffen");
    EXPECT_EQ(v.text(4, 14, 12), "Lebensmittel");
    // The Computer row: 1 under SY (column 57), 2 under TO (63), 3 in all (75).
    EXPECT_EQ(v.text(57, 12, 2), " 1");
    EXPECT_EQ(v.text(63, 12, 2), " 2");
    EXPECT_EQ(v.text(75, 12, 2), " 3");
    // Counts are right-aligned in two columns, so x + 1 is the units digit. Counts above zero are
    // in the normal colour, zeros in the highlight colour.
    for (int x : {57, 63, 75}) EXPECT_EQ(v.role(x + 1, 12), Role::Normal) << x;
    // The six locations without a computer factory. Location l has its count at column 6 * l + 21,
    // so London (1) is at 27 and Moskau (8) at 69; Sydney (6) and Tokio (7) are at 57 and 63 and
    // were checked above.
    for (int l : {1, 2, 3, 4, 5, 8}) {
        EXPECT_EQ(v.text(6 * l + 21, 12, 2), " 0") << l;
        EXPECT_EQ(v.role(6 * l + 22, 12), Role::Highlight) << l;
    }
    EXPECT_EQ(v.text(75, 11, 2), " 0");
    EXPECT_EQ(v.role(76, 11), Role::Highlight);
    EXPECT_EQ(v.text(4, 17, 73), std::string(73, '-'));
    EXPECT_EQ(v.text(4, 18, 1), "Σ");
    // The bottom row adds up the products of each location. Only computers are made here, so it
    // repeats the Computer row.
    EXPECT_EQ(v.text(57, 18, 2), " 1");
    EXPECT_EQ(v.text(63, 18, 2), " 2");
    EXPECT_EQ(v.text(75, 18, 2), " 3");
    EXPECT_EQ(v.text(27, 18, 2), " 0");
    EXPECT_EQ(v.centredRow(25), "Weiter mit [SPACE]!!!");
}

// Tokio is added first but listed last: the page follows the location numbers, and within a
// location the slots, not the order in which the factories were built.
TEST(ProductionOverview, PageTwoListsEveryFactoryByLocation) {
    TestGame t;
    addFactory(t.state(), kTokio, 2, 12, 3, 30);
    addFactory(t.state(), kLondon, 1, 40, 5, 50);
    addFactory(t.state(), kLondon, 4, 0, 0, 0);
    // One Space leaves page one, and the run then stops on page two.
    t.keys({Key::Space});
    EXPECT_TRUE(runsOutOfKeys([&] { productionOverview(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(3), "---   K A L M E R A N T O   1 9 9 3   ---");
    EXPECT_EQ(v.text(5, 7, 1), "┌");
    EXPECT_EQ(v.text(75, 20, 1), "┘");
    EXPECT_EQ(v.role(5, 7), Role::Secondary);
    EXPECT_EQ(v.text(6, 8, 69),
              "STANDORT    PRODUKT          MENGE         ARBEITER         MASCHINEN");
    EXPECT_EQ(v.role(6, 8), Role::Highlight);
    const std::vector<std::string> expected = {
        "London      Waschmaschinen      50               40                 5",
        "London      Lebensmittel         0                0                 0",
        "Tokio       Computer            30               12                 3",
    };
    EXPECT_EQ(v.block(6, 10, 69, 3), expected);
    // Lines alternate in colour, starting with the secondary one, and the unused rows below stay
    // blank.
    EXPECT_EQ(v.role(6, 10), Role::Secondary);
    EXPECT_EQ(v.role(6, 11), Role::Normal);
    EXPECT_EQ(v.role(6, 12), Role::Secondary);
    EXPECT_EQ(v.text(6, 13, 69), std::string(69, ' '));
    EXPECT_EQ(v.role(6, 13), Role::Normal);  // the inside is black
}

TEST(ProductionOverview, MoreThanTenFactoriesGoOnOnTheNextPage) {
    // Fills locations 1 to 3 with four factories each, where slot f makes product f. The output 10
    // * l + f names the factory: 32 is location 3, slot 2.
    const auto twelveFactories = [](TestGame& t) {
        for (int l = 1; l <= 3; ++l)
            for (int f = 1; f <= 4; ++f) addFactory(t.state(), l, f, f, 0, 10 * l + f);
    };
    TestGame first;
    twelveFactories(first);
    first.keys({Key::Space});
    EXPECT_TRUE(runsOutOfKeys([&] { productionOverview(first.game()); }));
    {
        const ScreenView v = first.screen();
        EXPECT_EQ(v.text(6, 10, 9), "London   ");
        // London and Frankfurt take the first eight lines, so the tenth, in row 19, is Istanbul's
        // second factory.
        EXPECT_EQ(v.text(6, 19, 20), "Istanbul    Computer");  // the tenth factory
        EXPECT_EQ(v.text(35, 19, 5), "   32");
    }
    TestGame second;
    twelveFactories(second);
    // The first Space leaves the count page, the second the full page of ten factories.
    second.keys({Key::Space, Key::Space});
    EXPECT_TRUE(runsOutOfKeys([&] { productionOverview(second.game()); }));
    const ScreenView v = second.screen();
    EXPECT_EQ(v.text(6, 10, 29), "Istanbul    Waffen           ");
    EXPECT_EQ(v.text(35, 10, 5), "   33");
    // The colours start again with the secondary one on each page.
    EXPECT_EQ(v.role(6, 10), Role::Secondary);
    EXPECT_EQ(v.text(6, 11, 24), "Istanbul    Lebensmittel");
    // Only factories 11 and 12 are left, so the third row must be blank and show nothing of the
    // page before. The column headings are drawn again.
    EXPECT_EQ(v.text(6, 12, 69), std::string(69, ' '));
    EXPECT_EQ(v.text(6, 8, 8), "STANDORT");
}

}  // namespace
