#include <gtest/gtest.h>

#include <string>

#include "menus/main_menu.h"
#include "support/menu_run.h"
#include "support/test_game.h"

namespace {

void directSelection(TestGame& t, const char* code) {
    t.ext(Key::End);
    t.keys({Key::Return});
    t.type(code);
    t.keys({Key::Return});
}

// From the main menu: Stahl leaves the London store for New York through TR10, TR20
// shows it under way day after day, and F1 brings it in on its arrival day.
TEST(TransportPath, GoodsShippedThroughTheMenusArriveOnTheirDay) {
    TestGame t;
    auto& s = t.state();
    s.showMessages = 0;
    s.rentedFacilities[kLondon][kRawMaterialStore] = 1;
    s.ownedFacilities[kNewYork][kRawMaterialStore] = 1;
    s.rawStock[kLondon][1] = 500;
    const double capital = s.capital;

    directSelection(t, "tr10");
    t.keys({Key::Space});  // the distance table
    t.ext(Key::End);
    for (int i = 1; i < kNewYork; ++i) t.keys({Key::Return});
    t.ext(Key::F1);
    t.keys({Key::Return});  // Stahl
    t.type("200");
    t.keys({Key::Return});
    ASSERT_TRUE(runsOutOfKeys([&] { mainMenu(t.game()); }));
    EXPECT_EQ(selectedMainMenuItem(t.screen()), 1);  // back in the main menu
    EXPECT_EQ(s.rawStock[kLondon][1], 300);
    EXPECT_NEAR(s.capital, capital - 5561 * 0.3, 1e-6);
    ASSERT_EQ(s.transportCount, 1);
    const int arrival = s.transports[1].arrivalDay;
    EXPECT_EQ(arrival, 1 + 5);  // 5561 km at 1000 km a day

    while (s.dayNumber < arrival) {
        directSelection(t, "tr20");
        ASSERT_TRUE(runsOutOfKeys([&] { mainMenu(t.game()); }));
        EXPECT_EQ(t.screen().text(11, 9, 40), "07.01.1993   200   Stahl        New York")
            << s.dayNumber;
        EXPECT_EQ(s.rawStock[kNewYork][1], 0) << s.dayNumber;
        t.keys({Key::Space});
        t.ext(Key::F1);
        ASSERT_TRUE(runsOutOfKeys([&] { mainMenu(t.game()); }));
    }
    EXPECT_EQ(s.dayNumber, arrival);
    EXPECT_EQ(s.transportCount, 0);
    EXPECT_EQ(s.rawStock[kNewYork][1], 200);
    EXPECT_EQ(s.rawStock[kLondon][1], 300);

    directSelection(t, "tr20");
    ASSERT_TRUE(runsOutOfKeys([&] { mainMenu(t.game()); }));
    EXPECT_EQ(t.screen().text(18, 12, 45), "ES SIND KEINE OFFENEN TRANSPORTE VORHANDEN!!!");
}

}  // namespace
