// What every screen that works on a factory says where there is none.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "plant/personnel.h"
#include "plant/production.h"
#include "purchasing/machine_orders.h"
#include "support/menu_run.h"
#include "support/plant_fixtures.h"
#include "support/test_game.h"

namespace {

// Each row starts a new game, runs one screen with a single waiting key and expects title,
// message, one beep and an unchanged state.
TEST(FactoryScreens, WithoutAFactoryTheyBeepSayItInBlinkingAlertAndChangeNothing) {
    struct Case {
        const char* title;
        const char* message;
        int factoryAt;  // a factory elsewhere, or 0 for none at all
        std::function<void(Game&)> screen;
    };
    // A factory in another city must not satisfy the check, so three rows place one elsewhere. The
    // production overview takes no location and complains only when there is no factory at all, so
    // its row has 0.
    const Case cases[] = {
        {"--- Personal in Tokio einstellen ---",
         "SIE HABEN KEINEN PRODUKTIONSSTANDORT IN Tokio !!!", 0,
         [](Game& g) { hireWorkers(g, kTokio); }},
        {"--- Personal in Frankfurt entlassen ---",
         "SIE HABEN KEINEN PRODUKTIONSSTANDORT IN Frankfurt !!!", kTokio,
         [](Game& g) { dismissWorkers(g, kFrankfurt); }},
        {"--- STANDORTÜBERSICHT: Sydney ---", "Sie haben keinen Produktionsstandort in Sydney",
         kTokio, [](Game& g) { productionPlanning(g, kSydney); }},
        {"--- Maschinen in New York bestellen ---",
         "SIE HABEN KEINEN PRODUKTIONSSTANDORT IN New York !!!", 1,
         [](Game& g) { machineOrder(g, kNewYork); }},
        {"--- PRODUKTIONSÜBERSICHT ---", "Sie haben noch keine Fertigungsgebäude!!!", 0,
         [](Game& g) { productionOverview(g); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TestGame t;
        if (c.factoryAt != 0) addFactory(t.state(), c.factoryAt, 2, 30);
        const GameState before = drawnState(t);
        t.keys({Key::Space});
        c.screen(t.game());
        const ScreenView v = t.screen();
        EXPECT_EQ(v.centredRow(4), c.title);
        EXPECT_EQ(v.centredRow(12), c.message);
        // The message is centred, so its starting column depends on its length. It is looked up by
        // the first three letters, and colour and blinking are then checked at that position.
        const int x = v.find(12, std::string(c.message).substr(0, 3));
        EXPECT_EQ(v.role(x, 12), Role::Alert);
        EXPECT_TRUE(v.blink(x, 12));
        EXPECT_EQ(beepCount(t), 1);
        // No key left over means that the screen took the Space; it must not remain for whatever
        // runs next.
        EXPECT_EQ(t.console().pendingKeys(), 0u);  // Space ended it
        EXPECT_EQ(t.state(), before);
    }
}

}  // namespace
