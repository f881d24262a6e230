#include <gtest/gtest.h>

#include "game.h"
#include "menus/menu_tree.h"
#include "sim/day_step.h"
#include "support/menu_run.h"
#include "support/plant_fixtures.h"
#include "support/test_game.h"

namespace {

constexpr int kStahl = 1;
constexpr int kElektronik = 2;
constexpr int kWaschmaschinen = 1;

// From the subject menus as the player goes: a factory at Frankfurt is staffed through
// PE10, equipped through EI23 and planned through PR10; the next day it produces.
TEST(PlantPath, StaffEquipPlanAndTheNextDayProduces) {
    TestGame t;
    GameState& s = t.state();
    s.showMessages = 0;
    s.rentedFacilities[kFrankfurt][kRawMaterialStore] = 1;
    s.rentedFacilities[kFrankfurt][kFinishedGoodsStore] = 1;
    addFactory(s, kFrankfurt, kWaschmaschinen);
    const double capital = s.capital;

    // PE00: "PE10 Arbeiter einstellen", STANDORT Frankfurt, Werk 1, 25 workers.
    t.keys({Key::Return});
    t.scan({Key::Down});
    t.keys({Key::Return, Key::Return});
    t.type("25");
    t.keys({Key::Return, Key::Escape});
    menuCodeTarget("pe00")(t.game());
    EXPECT_EQ(s.factoryWorkers[kFrankfurt][1], 25);
    EXPECT_DOUBLE_EQ(s.capital, capital - 12500.0);

    // EI20: "EI23 Maschinen", STANDORT Frankfurt, Werk 1, 20 machines on invoice.
    t.scan({Key::Down, Key::Down});
    t.keys({Key::Return});
    t.scan({Key::Down});
    t.keys({Key::Return, Key::Return});
    t.type("20");
    t.keys({Key::Return, Key::Escape});
    menuCodeTarget("ei20")(t.game());
    EXPECT_EQ(s.factoryMachines[kFrankfurt][1], 20);
    ASSERT_EQ(s.payableCount, 1);
    EXPECT_NEAR(s.payables[1].amount, 20 * 80000.0, 1e-6);
    EXPECT_DOUBLE_EQ(s.capital, capital - 12500.0);

    s.rawStock[kFrankfurt][kStahl] = 500;
    s.rawStock[kFrankfurt][kElektronik] = 300;

    // PR00: "PR10 Produktionsmenge", STANDORT Frankfurt, Werk 1, 200 a day.
    t.keys({Key::Return});
    t.scan({Key::Down});
    t.keys({Key::Return, Key::Return});
    t.type("200");
    t.keys({Key::Return, Key::Escape});
    menuCodeTarget("pr00")(t.game());
    EXPECT_EQ(s.factoryDailyOutput[kFrankfurt][1], 200);

    runDayStep(t.game());
    EXPECT_EQ(s.productStock[kFrankfurt][kWaschmaschinen], 200);
    EXPECT_EQ(s.rawStock[kFrankfurt][kStahl], 100);
    EXPECT_EQ(s.rawStock[kFrankfurt][kElektronik], 100);

    // PR20 shows the factory as it now stands.
    t.scan({Key::Down});
    t.keys({Key::Return, Key::Space});
    EXPECT_TRUE(runsOutOfKeys([&] { menuCodeTarget("pr00")(t.game()); }));
    EXPECT_EQ(t.screen().text(6, 10, 69),
              "Frankfurt   Waschmaschinen     200               25                20");
}

}  // namespace
