#include "sim/screen_news.h"

#include <gtest/gtest.h>

#include "platform/key_codes.h"
#include "support/test_game.h"
#include "text/screen_text.h"

namespace {

// Messages that follow each other stand one over the other: the menu is put back
// once, after the last Space, not under every message while the tones play.
TEST(ScreenNews, ConsecutiveMessagesPutTheMenuBackOnce) {
    TestGame t;
    t.state().mainMenuActive = 1;
    t.state().showMessages = 1;
    int redraws = 0;
    t.ui().redrawMainMenu = [&] {
        ++redraws;
        EXPECT_EQ(t.console().pendingKeys(), 0u);
    };
    t.keys({Key::Space, Key::Space, Key::Space});
    ScreenNews news(t.game());
    news.tell("Erste"_cp);
    news.tell("Zweite"_cp);
    news.tellBuilt([] { return "Dritte"_cp; });
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(t.buffer().centredRow(12), "Dritte");
    news.finish();
    EXPECT_EQ(redraws, 1);
    news.finish();
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(t.toneHz(), (std::vector<int>{500, 1000, 0, 500, 1000, 0, 500, 1000, 0}));
}

TEST(ScreenNews, SwitchedOffNoTextIsBuiltAndNothingRedrawn) {
    TestGame t;
    t.state().mainMenuActive = 1;
    t.state().showMessages = 0;
    int redraws = 0;
    t.ui().redrawMainMenu = [&] { ++redraws; };
    ScreenNews news(t.game());
    bool built = false;
    news.tellBuilt([&] {
        built = true;
        return "Nachricht"_cp;
    });
    news.tell("Nachricht"_cp);
    news.finish();
    EXPECT_FALSE(built);
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(t.console().tones().empty());
}

}  // namespace
